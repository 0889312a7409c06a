// The plain rules of the actions the sales order screen starts on its current document: where the
// text window lies over the line grid, what the observations window's lines change in the header,
// and the sums of the order's lines that preset the serving window.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace AccionesPedidos {

// A visible column of the line grid: its field and width.
struct ColumnaRejilla {
    QString Campo;
    int Ancho = 0;
};

// The text window over the line grid (its rectangle on screen): 21 below the grid's top, as high
// as the rest of the grid, its left edge on the first "Denominacion" or "Texto" column.
QRect PosicionVentanaTextos(const QRect& Rejilla, const std::vector<ColumnaRejilla>& Columnas);

// The header columns and texts the observations window's lines give: entries 1 to 4 to Obs1 to
// Obs4, and for a repair order entries 5 to 9 to Texto1 to Texto5. A missing entry is empty.
std::vector<std::pair<QString, QString>> CamposObservaciones(const QStringList& Lineas, bool Reparacion);

// The sum of PedidasProveedor of the order's lines; a database error reaches the caller.
double PedidasProveedor(double Documento);

// The number the supplier-order page shows: the order's, or its proforma's when it has none.
QString NumeroPedidoCompra(const QString& Pedido, const QString& Proforma);

}  // namespace AccionesPedidos
