// The invoicing lists' rows: which documents a mark or a month takes, the row kept across a
// reload, and the touch font on a grid.
#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

class TIBGridGet;
namespace fb {
class DataSet;
}

bool HayFila(const fb::DataSet* d);

// A field of the current row, trimmed; empty without a row or a value.
QString TextoFila(const fb::DataSet* d, const char* Campo);

// The DOCUMENTO of the current row, or of each selected one in the list's order; the dataset is
// left on the row it was on.
std::vector<double> DocumentosElegidos(TIBGridGet* Rejilla, fb::DataSet& d);

// The DOCUMENTO of every row whose date in CampoFecha falls in the month Mes.
std::vector<double> DocumentosDelMes(fb::DataSet& d, const QString& CampoFecha, int Mes);

// A dataset reloaded goes back to the row number it was on, or to its last row.
void VuelveAFila(fb::DataSet& d, int Fila);

// A grid's rows and titles are sized from its font when built: a new font needs them again.
void FuenteRejilla(TIBGridGet* g, int Puntos, std::initializer_list<int> Anchos = {});
