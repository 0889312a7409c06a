// The follow-up work of a purchase line saved, each switched on by a purchase option, run in the
// line's own writing transaction so that the line and what it brings are kept or lost together.
// Inside the purchase documents service only.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"

class TProcedimiento;
namespace fb {
class Transaction;
}

namespace AccionesLineaCompras {

// What the actions need besides the line: the key procedure of new lines and the line rule.
struct TEntorno {
    const TProcedimiento* NuevaLinea = nullptr;
    std::function<void(TLineaCompras&)> Calcula;
    QString ArticuloCostes;  // the article of the cost-centre lines
};

// Whether the article is a product with a bill of materials.
bool EsProducto(fb::Transaction& t, const QString& Articulo);
// One line per component of the product, its units per product times the whole units bought.
std::vector<double> DesglosaEscandallo(fb::Transaction& t, const TLineaCompras& Linea, const TEntorno& e);
// The sale price kept as the special price of the article and size (customer 1).
void GrabaPrecioTalla(fb::Transaction& t, const TLineaCompras& Linea);
// The sale price into the article's first rate.
void GrabaPrecioVenta(fb::Transaction& t, const TLineaCompras& Linea);
// The line spread over the cost centres of its account: the first centre's share stays on the line
// (rewritten in place), every later share a new line of one unit; 0 % and 100 % shares are left.
std::vector<double> DesglosaCentrosCoste(fb::Transaction& t, TLineaCompras& Linea, const TEntorno& e);
// A new piece number when the article keeps a stock of pieces (StockPiezas "Si"), else 0.
qint32 NumeroPieza(fb::Transaction& t, const QString& Articulo, const TProcedimiento& NuevoNumeroPieza);
// The article's lot, and whether it has expiry dates.
QString LoteArticulo(fb::Transaction& t, const QString& Articulo);
bool Caduca(fb::Transaction& t, const QString& Articulo);
// A company item of user SYSDBA, empty when absent.
QString Item(fb::Transaction& t, const QString& Codigo);

}  // namespace AccionesLineaCompras
