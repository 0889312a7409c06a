// What the sales grids (the document screen's and the route sales') delete: the headers or lines
// the user chose, after the same question the grids always asked, deleted by the sales service
// all or none; the dataset is then read again in place. No grid deletes through its dataset.
#pragma once

#include <QList>

class TIBGridGet;
namespace fb {
class DataSet;
}

namespace ventas {

enum class FilasVentas { Cabeceras, Lineas };

// The rows at the bookmarks (headers by Documento, lines by Primario) deleted by the sales
// service, all or none, and the dataset read again: the row after the first one deleted (the last
// row at the end) becomes current. A failure throws with nothing deleted.
void BorraMarcadas(fb::DataSet& Datos, FilasVentas Filas, const QList<int>& Marcas);

// The grid's delete while it browses: the selected rows (the current one without a selection)
// once the user says OK to the question for one or for several, deleted as BorraMarcadas does under
// the shell's runner (a failure shown once). True when they went.
bool BorraElegidas(TIBGridGet& Rejilla, FilasVentas Filas);

}  // namespace ventas
