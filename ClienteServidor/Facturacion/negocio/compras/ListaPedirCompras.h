// The listing of a supplier's articles to order, printed from the purchase-order screen: every
// visible, non-obsolete article whose first supplier is the order's, with its stock rebuilt for
// the period, its last net purchase price and the units sold in the order's month, the month
// before, the period and the period before. Values go in as parameters; a failed read throws.
#pragma once

#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace ListaPedirCompras {

// The order the list is drawn for.
struct TPedidoLista {
    qint32 Proveedor = 0;
    QString Nombre;
    QString Fecha;  // day and month ("ddmm")
    QString Periodo;
};

// The refusal without a supplier or while something is typed.
QString TextoNoDisponible();

// The month of the order's date (its characters 3 and 4); 0 when they are no month.
int Mes(const QString& Fecha);
// The month's name upper-cased, a blank and the period ("MARZO 2013"); empty without a month.
QString TextoMes(const QString& Fecha, const QString& Periodo);

// The listing's rows: one per article, with its stock row of the period.
SentenciaSQL Consulta(qint32 Proveedor, const QString& Periodo);

// Where a sales column sums: the month (0: the whole period) of a period.
struct TVentasColumna {
    int Mes = 0;
    QString Periodo;
    bool operator==(const TVentasColumna&) const = default;
};
// The sales column of a title ("Vtas.M", "Vtas.M-1", "Vtas.P", "Vtas.P-1") for an order of month
// Mes in Periodo; nothing for another title, or for a month column when the order has no month.
std::optional<TVentasColumna> ColumnaVentas(const QString& Titulo, int Mes, const QString& Periodo);

// The article's stock once prStockArticulo has rebuilt its row of the period (committed).
double Stock(fb::Attachment& Db, const QString& Articulo, const QString& Periodo);
// The units of the article on sales lines of the column's period and month; nothing when none.
std::optional<double> Ventas(fb::Attachment& Db, const QString& Articulo, const TVentasColumna& Columna);

// The listing ready for its output choice: its own query on Db, the eight columns, the title and
// the conditions, and the cell event that prints the rebuilt stock and the sales.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TPedidoLista& Pedido, const QString& Empresa);

}  // namespace ListaPedirCompras
