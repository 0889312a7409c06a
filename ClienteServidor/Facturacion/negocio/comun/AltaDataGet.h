// A shared dataset made ready for a new card: reopened empty on the statement and put into insert.
#pragma once

class TIBDataGet;
struct SentenciaSQL;

// What an earlier use left open in its transaction is dropped first.
void PreparaAlta(TIBDataGet& d, const SentenciaSQL& s);
