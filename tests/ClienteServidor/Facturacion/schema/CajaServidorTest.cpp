// The till's day on a copy of the company template: the key of the cash counts and the day's
// invoices, tickets and collections of one till, as the daily closing lists them.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;

// A sales header with its document total; columns and values as given.
void Cabecera(EmpresaContable& e, int documento, const QString& columnas, const QString& valores, double total) {
    e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, %1 ) values( %2, '2026', %3 )")
                  .arg(columnas)
                  .arg(documento)
                  .arg(valores));
    e.ejecuta(QStringLiteral("update TotVentas set Totales = %1 where Documento = %2").arg(total).arg(documento));
}

void Factura(EmpresaContable& e, int documento, const QString& factura, const QString& fecha, int formaPago,
             const QString& caja, double total) {
    Cabecera(e, documento, "Factura, FechaFra, FormaPago, Caja",
             QStringLiteral("'%1', '%2', %3, %4").arg(factura, fecha).arg(formaPago).arg(caja), total);
}

void Bill(EmpresaContable& e, int primario, const QString& medio, const QString& tipoCobro, int caja) {
    e.ejecuta(QStringLiteral("insert into Tesoreria( Primario, Factura, FechaFra, FechaCP, Cobrado, MedioPago, TipoCobro, Caja )"
                             " values( %1, '0000%1', '2026-03-01', '2026-04-10', 15, '%2', '%3', %4 )")
                  .arg(primario)
                  .arg(medio, tipoCobro)
                  .arg(caja));
}

void Recibo(EmpresaContable& e, int primario, const QString& factura, const QString& emitido, const QString& fechaCP) {
    e.ejecuta(QStringLiteral("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe, FechaFra,"
                             " FechaCP, MedioPago ) values( %1, '%2', '%3', 1, 12, '2026-04-01', '%4', 'Efectivo' )")
                  .arg(primario)
                  .arg(emitido, factura, fechaCP));
}

}  // namespace

TEST(EmpresaCaja, LaClaveDelArqueoSaleDeSuGenerador) {
    EmpresaContable e;
    const double primera = e.num("execute procedure PrNuevoCaja");
    EXPECT_EQ(e.num("execute procedure PrNuevoCaja"), primera + 1);
    EXPECT_EQ(e.num("select gen_id( GeCaja, 0 ) from rdb$database"), primera + 1);
}

TEST(EmpresaCaja, ResumenDelDiaDeUnaCajaPorGrupos) {
    EmpresaContable e;
    e.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 2, 'Tarjeta', 'Tarjeta Credito' )");
    e.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 3, 'Banco', 'Transferencia' )");
    e.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 4, 'Mixto', 'Pago mixto' )");

    // One invoice of two delivery notes, paid in cash (one of them stamped late in the day).
    Factura(e, 1, "000001", "2026-04-10", 1, "1", 10);
    Factura(e, 2, "000001", "2026-04-10 18:30", 1, "1", 20);
    Factura(e, 3, "000002", "2026-04-10", 3, "1", 40);   // by transfer: only to invoicing
    Factura(e, 4, "000004", "2026-04-10", 1, "2", 70);   // another till
    Factura(e, 5, "000005", "2026-04-10", 1, "null", 80);  // till 0
    Factura(e, 6, "000006", "2026-04-10", 99, "1", 90);  // no such payment method
    Factura(e, 7, "000007", "2026-04-01", 4, "1", 100);  // mixed, another day
    Cabecera(e, 8, "Ticket, FechaTic, FormaPago, Caja", "'T00001', '2026-04-10', 2, 1", 5);
    // A ticket of the day invoiced the next day: only the invoice, on its own day.
    Cabecera(e, 9, "Ticket, FechaTic, Factura, FechaFra, FormaPago, Caja",
             "'T00002', '2026-04-10', '000003', '2026-04-11', 1, 1", 6);

    Bill(e, 10, "Efectivo", "MA", 1);
    Bill(e, 11, "Efectivo", "MA", 2);        // collected at another till
    Bill(e, 12, "Efectivo", "BA", 1);        // not at the till
    Bill(e, 13, "Transferencia", "MA", 1);   // not cash
    Recibo(e, 1, "000007", "Emitido", "2026-04-10 10:30");
    Recibo(e, 2, "000001", "Emitido", "2026-04-10");   // its invoice is not mixed
    Recibo(e, 3, "000007", "Recibido", "2026-04-10");  // a supplier's invoice of the same number
    Recibo(e, 4, "000099", "Emitido", "2026-04-10");   // no header of this till and year
    Recibo(e, 5, "000007", "Emitido", "2026-04-11");   // another day

    QStringList filas;
    for (const QStringList& f : e.filas("select * from prResumenCaja( '2026-04-10', 1 )")) filas << f.join('|');
    EXPECT_EQ(filas, (QStringList{
                         "000001|10/04/2026|30|A Facturacion|F|A Facturacion",
                         "000002|10/04/2026|40|A Facturacion|F|A Facturacion",
                         "T00001|10/04/2026|5|A Facturacion|T|A Facturacion",
                         "000001|10/04/2026|30|Ventas|F|Efectivo",
                         "T00001|10/04/2026|5|Ventas|T|Tarjeta Credito",
                         "000010|01/03/2026|15|Tesoreria|F|Efectivo",
                         "000007|01/04/2026|12|Mixto|F|Efectivo",
                     }));
    // The till 0 holds the headers with no till.
    EXPECT_EQ(e.filas("select ExDocumento from prResumenCaja( '2026-04-10', 0 ) where ExTipo = 'A Facturacion'").size(), 1u);
}
