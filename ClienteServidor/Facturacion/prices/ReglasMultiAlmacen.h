// The save of one article's warehouse row: the initial units and the replenishment limits of the
// working period's row, and the article's totals summed again from its warehouses.
#pragma once

#include <QString>

namespace fb {
class Attachment;
}

namespace ReglasMultiAlmacen {

struct Valores {
    double Iniciales = 0, Maximos = 0, Minimos = 0, Limite = 0;
};

// In one transaction: the row of that article, warehouse and period takes the values, and
// PrActualizaDesdeMultiAlmacen sums the period's warehouses into the article and its stock. A
// failure, or a row that is not there, rolls everything back, is shown and gives false.
bool Procesa(fb::Attachment& db, const QString& articulo, qint32 almacen, const QString& periodo, const Valores& v);

extern const QString ErrorGrabando;  // "Error Grabando Multi Almacen ..."

}  // namespace ReglasMultiAlmacen
