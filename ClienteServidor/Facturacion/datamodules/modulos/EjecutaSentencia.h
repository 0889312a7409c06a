// A built statement run once inside the caller's transaction, for the writes that return nothing.
#pragma once

struct SentenciaSQL;
namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// A failure throws; the caller's transaction decides what stays.
void EjecutaSentencia(fb::Attachment& Db, fb::Transaction& Tr, const SentenciaSQL& Sentencia);
