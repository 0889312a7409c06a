// A screen's list read on a sentence the service builds, so that the screen names neither the
// sentence's statement nor the list's transaction: reopening ends what the transaction held (rolled
// back, or committed where the screen kept what its transaction had), and letting go rolls back.
#pragma once

struct SentenciaSQL;
class TIBDataGet;
namespace fb {
class DataSet;
}

namespace negocio {

enum class FinLista { Deshaz, Confirma };

// Closed, its transaction ended as `fin` says, the sentence assigned and the list opened on a new
// read. A failure throws; the list stays closed.
void ReabreLista(TIBDataGet& lista, const SentenciaSQL& sentencia, FinLista fin = FinLista::Deshaz);
// The same sentence read again: closed, what its transaction held rolled back, opened.
void RefrescaLista(fb::DataSet& lista);
// The list closed and its read rolled back; a failure of that is logged, never thrown.
void CierraLista(fb::DataSet& lista) noexcept;
// What the list's transaction holds committed, when active (the read of a list about to reopen).
void ConfirmaLista(fb::DataSet& lista);

}  // namespace negocio
