// Work over many lines of the sales document screen's lines dataset, each all or none in the sales
// service's line transaction: clipboard rows pasted as new lines, and one discount for every line.
#pragma once

#include <QString>
#include <QStringList>

class TDMFactu;
namespace fb {
class DataSet;
}

namespace ventas {

// Clipboard rows appended as new lines of the lines' current header: every field as copied but the
// new key, the header's Documento and `periodo`; the amounts worked out again. Rows of another
// layout (another count of fields) are refused before anything is written. All or none; the
// number of lines added.
int PegaFilas(TDMFactu& f, fb::DataSet& lineas, const QStringList& filas, const QString& periodo);

// Every line of the document takes that discount, its amounts worked out again; all or none.
void DescuentoTodasLineas(TDMFactu& f, fb::DataSet& lineas, double descuento);

}  // namespace ventas
