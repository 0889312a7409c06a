/*
 * Fills a company copy with one sales order that is ready to serve. SetUp loads the VAT types,
 * then adds two customer accounts (customer 1 with a 5% commercial discount), four stock articles,
 * 100 units of stock for AZ01 and TUBO, the order header under kPedido, and three order lines
 * written through one local lambda. Foto reads counts, stock and order-line states into a single
 * text. A test takes it before a run and compares it afterwards, so any write the run leaves
 * behind shows up as a difference.
 */
#include "tests/ClienteServidor/Facturacion/orders/ServirPedidoPrueba.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

namespace pruebas {

void ConPedidoServir::SetUp() {
    ConModulosEmpresa::SetUp();
    // VAT types are loaded before any insert, and the article and line inserts below read
    // TAp().Iva1 only after that.
    DMFactu().CargaTiposIva();
    const QString p = TAp().Periodo;
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, DtoComercial )"
                    " values( '430000001', 1, 'CLI', 'Distribuciones Norte SL', 5 )");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                    " values( '430000002', 2, 'CLI', 'Reformas Ribera SL' )");
    for (const char* a : {"AZ01", "TUBO", "TUBOVIEJO", "$1"})
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, TipoIva, Iva )"
                                " values( '%1', 'Articulo %1', '%2', 'Si', '1', %3 )")
                            .arg(QLatin1String(a), p)
                            .arg(TAp().Iva1));
    // Only AZ01 and TUBO are given 100 units. The serving tests then check AZ01's remaining stock
    // against this figure: a complete serving leaves 90.
    empresa.ejecuta("update Stocks set UnidadesA = 100 where CodigoStocks in ( 'AZ01', 'TUBO' )");
    empresa.ejecuta(QString("insert into CabPedidosVentas( Documento, Pedido, SuPedido, Cliente, Codigo, Denominacion,"
                            " FormaPago, Almacen, Obs1 ) values( %1, 'A00001', 'SU-77', '430000001', 1,"
                            " 'Distribuciones Norte SL', 0, 1, 'Entregar por la mañana' )")
                        .arg(kPedido, 0, 'f', 0));
    // Builds the line amount as units × price × (100 − discount) / 100, so AZ01 gives 10 × 10 × 90
    // / 100 = 90. Unidades and TotalUnidades both receive the units argument. An empty partida is
    // written as SQL null, and any other partida as a quoted code.
    const auto linea = [&](int primario, const char* articulo, const char* partida, const char* nombre,
                           double unidades, double servidas, double precio, double descuento) {
        const double importe = unidades * precio * (100 - descuento) / 100;
        empresa.ejecuta(QString("insert into LinPedidosVentas( Primario, Documento, Articulo, Partida, Denominacion,"
                                " Unidades, TotalUnidades, Servidas, Precio, Descuento, Importe, Iva, TipoIva,"
                                " PrecioCompra ) values( %1, %2, '%3', %4, '%5', %6, %6, %7, %8, %9, %10, %11, '1', 2 )")
                            .arg(primario)
                            .arg(kPedido, 0, 'f', 0)
                            .arg(QLatin1String(articulo))
                            .arg(*partida ? QString("'%1'").arg(QLatin1String(partida)) : QString("null"))
                            .arg(QLatin1String(nombre))
                            .arg(unidades)
                            .arg(servidas)
                            .arg(precio)
                            .arg(descuento)
                            .arg(importe)
                            .arg(TAp().Iva1));
    };
    // AZ01 is 10 units at 10 with a 10% discount, and 4 of those units are already marked served.
    // TUBOVIEJO carries partida TUBO. $1 is a text line with every figure at zero.
    linea(900101, "AZ01", "", "Azulejo blanco", 10, 4, 10, 10);
    linea(900102, "TUBOVIEJO", "TUBO", "Tubo de cobre", 5, 0, 3, 0);
    linea(900103, "$1", "", "Montaje incluido", 0, 0, 0, 0);
}

// Joins eight query results with '|': counts of note headers, note lines, note totals, account
// numbers and cash customers; total stock; each order line as units/served/ordered/amount; and the
// order's pending flag. A null Pedidas prints as '-'.
QString ConPedidoServir::Foto() {
    QStringList partes;
    for (const char* sql :
         {"select count(*) from CabVentas", "select count(*) from LinVentas", "select count(*) from TotVentas",
          "select count(*) from NumerosCuentas", "select count(*) from Contado",
          "select cast( sum( UnidadesA ) as integer ) from Stocks",
          "select list( cast( Unidades as integer ) || '/' || cast( Servidas as integer ) || '/' ||"
          " coalesce( cast( Pedidas as integer ), '-' ) || '/' || cast( Importe as integer ), ' ' )"
          " from LinPedidosVentas",
          "select coalesce( Pendiente, 0 ) from CabPedidosVentas"})
        partes << Texto(QString::fromLatin1(sql));
    return partes.join(QLatin1Char('|'));
}

}  // namespace pruebas
