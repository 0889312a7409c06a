/*
 * Seeds a company copy with a purchase order that is ready to be received, and helps check what a
 * receipt run changes. SetUp inserts a supplier account, three articles of the current period, the
 * order header, its three lines and an empty receipt header. Foto reads the row counts, the
 * quantities of each order line and the pending total as one text. Comparing that text before and
 * after a run shows whether anything was written. RechazaLineaDe installs a trigger, so a test can
 * make the insert of one article's receipt line fail.
 */
#include "tests/ClienteServidor/Facturacion/orders/RecepcionCompraPrueba.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

namespace pruebas {

void ConPedidoCompra::SetUp() {
    // The base fixture's setup runs before any insert here.
    ConModulosEmpresa::SetUp();
    DMFactu().CargaTiposIva();
    // The period is read once so the articles and the receipt header carry the same value.
    const QString p = TAp().Periodo;
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, DtoComercial,"
                    " RecEquivalencia ) values( '400000001', 1, 'PRO', 'Ceramicas Levante SA', 3, 1 )");
    // Each code fills %1 twice, so AZ01 gets the description 'Articulo AZ01'.
    for (const char* a : {"AZ01", "AZ02", "CJ03"})
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, TipoIva, Iva )"
                                " values( '%1', 'Articulo %1', '%2', 'Si', '1', %3 )")
                            .arg(QLatin1String(a), p)
                            .arg(TAp().Iva1));
    // kPedido is a double; printing it with format 'f' and 0 decimals writes 700001 as a plain
    // integer, with no decimals or exponent.
    empresa.ejecuta(QString("insert into CabPedidosCompras( Documento, Pedido, Proveedor, Codigo, Denominacion,"
                            " TantoProntoPago, Portes, Almacen, FormaPago, FechaEntrega )"
                            " values( %1, 'C00001', '400000001', 1, 'Ceramicas Levante SA', 2, 15, 1, 3, '20/03/26' )")
                        .arg(kPedido, 0, 'f', 0));
    // %5 appears twice in the statement, so TotalUnidades is always inserted equal to Unidades.
    const auto linea = [&](int primario, const char* articulo, const char* factor, double unidades, double servidas,
                           double precio, double descuento, double piezas, double metros, double unidadesB) {
        empresa.ejecuta(QString("insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, Factor,"
                                " Unidades, TotalUnidades, Servidas, Precio, Descuento, Piezas, MetrosCuadrados,"
                                " UnidadesB, Iva, TipoIva, Ubicacion ) values( %1, %2, '%3', 'Articulo %3', '%4', %5, %5,"
                                " %6, %7, %8, %9, %10, %11, %12, '1', 'P-1' )")
                            .arg(primario)
                            .arg(kPedido, 0, 'f', 0)
                            .arg(QLatin1String(articulo), QLatin1String(factor))
                            .arg(unidades)
                            .arg(servidas)
                            .arg(precio)
                            .arg(descuento)
                            .arg(piezas)
                            .arg(metros)
                            .arg(unidadesB)
                            .arg(TAp().Iva1));
    };
    // AZ01 has 10 units with 4 served, which leaves 6 to receive.
    linea(700101, "AZ01", "Mts.", 10, 4, 10, 10, 40, 10, 2);
    // AZ02 has nothing served, so all 5 units are still open.
    linea(700102, "AZ02", "Pzs.", 5, 0, 3, 0, 5, 0, 1);
    // CJ03 has all 8 of its 8 units served.
    linea(700103, "CJ03", "Cjs.", 8, 8, 2, 0, 0, 0, 4);
    // The receipt header is inserted with no lines, so LinCompras starts empty.
    empresa.ejecuta(QString("insert into CabCompras( Documento, Albaran, Proveedor, Codigo, Periodo )"
                            " values( %1, 'R00001', '400000001', 1, '%2' )")
                        .arg(kRecepcion, 0, 'f', 0)
                        .arg(p));
}

// Six queries are joined with '|'. The list() query writes one
// Unidades/Servidas/TotalUnidades/Importe group per order line, cast to integers. coalesce turns a
// null Pendiente into 0, so a null and a zero read the same.
QString ConPedidoCompra::Foto() {
    QStringList partes;
    for (const char* sql :
         {"select count(*) from CabCompras", "select count(*) from LinCompras", "select count(*) from Traspases",
          "select count(*) from NumerosCuentas",
          "select list( cast( Unidades as integer ) || '/' || cast( Servidas as integer ) || '/' ||"
          " cast( TotalUnidades as integer ) || '/' || cast( Importe as integer ), ' ' ) from LinPedidosCompras",
          "select coalesce( Pendiente, 0 ) from CabPedidosCompras"})
        partes << Texto(QString::fromLatin1(sql));
    return partes.join(QLatin1Char('|'));
}

// The before-insert trigger raises EPruebaRecibir only when the new line's Articulo matches. Any
// receipt that inserts that article's line then fails inside the database.
void ConPedidoCompra::RechazaLineaDe(const char* Articulo) {
    empresa.ejecuta("create exception EPruebaRecibir 'Fallo de prueba al recibir'");
    empresa.ejecuta(QString("create trigger TPruebaRecibir for LinCompras before insert as begin"
                            " if (new.Articulo = '%1') then exception EPruebaRecibir; end")
                        .arg(QLatin1String(Articulo)));
}

}  // namespace pruebas
