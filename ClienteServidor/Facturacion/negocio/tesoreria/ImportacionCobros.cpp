/*
 * Carries the pending rows of Cobros into Tesoreria inside one transaction. First it deletes the
 * empty bills, then it reads the rows of the date range into memory. For each row, the invoice's
 * earliest open bill is settled, with a copied remainder holding any difference; if the invoice
 * has no open bill but is posted, a collected bill is inserted instead. Every row handled in
 * either way is marked Contabilizado 'Si', while skipped rows stay unmarked and are read again by
 * the next run. Every statement is prepared once before the loop and only rebound per row, and new
 * keys come from generator GETesoreria.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/ImportacionCobros.h"

#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FilasTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// One pending row of Cobros with what its customer and payment method add.
struct TCobro {
    // Key of the Cobros row, used only at the end to mark it as carried.
    fb::Value Primario;
    qint32 Tercero = 0;
    QString Factura, Periodo, Observaciones, Tesoreria, CodigoCuentas, RecibeDocumento, MedioPago;
    double Importe = 0;
    // FechaCobro and FormaPago are kept as raw values because they are bound back unchanged as the
    // dates and payment method of the new or settled bill.
    fb::Value FechaCobro;
    fb::Value FormaPago;
};

// Reads every row not yet marked 'Si' whose FechaCobro lies from d to h, both included, in key
// order. Because the joins with VClientes and FormasPago are inner joins, a row whose customer or
// payment method is missing is never read, so it is neither carried nor counted. The whole result
// is read and the cursor closed before any bill is touched.
std::vector<TCobro> LeeCobros(fb::Transaction& tr, const QDate& d, const QDate& h) {
    fb::Statement q(tr.database(), &tr);
    q.setSql(QStringList{QStringLiteral("select CO.*, VC.CodigoCuentas, VC.Denominacion as NombreCliente,"),
                         QStringLiteral("       FP.RecibeDocumento, FP.MedioPago"),
                         QStringLiteral("  from Cobros CO, VClientes VC, FormasPago FP"),
                         QStringLiteral(" where TrimM( CO.Contabilizado ) <> 'Si'"),
                         QStringLiteral("   and CO.Tercero = VC.Codigo"),
                         QStringLiteral("   and FP.CodigoFormasPago = CO.FormaPago"),
                         QStringLiteral("   and CO.FechaCobro >= :InFechaD"),
                         QStringLiteral("   and CO.FechaCobro <= :InFechaH"), QStringLiteral(" order by CO.Primario")});
    q.param(QStringLiteral("InFechaD")).setValue(fb::Value(d));
    q.param(QStringLiteral("InFechaH")).setValue(fb::Value(h));
    std::vector<TCobro> cobros;
    for (q.execQuery(); !q.eof(); q.next()) {
        TCobro c;
        c.Primario = q.field(QStringLiteral("Primario"));
        c.Tercero = q.field(QStringLiteral("Tercero")).asInteger();
        c.Factura = FilasTesoreria::TextoGuardado(q, "Factura");
        c.Periodo = filas::Texto(q, "Periodo");
        c.Observaciones = FilasTesoreria::TextoGuardado(q, "Observaciones");
        c.Tesoreria = filas::Texto(q, "Tesoreria");
        c.CodigoCuentas = filas::Texto(q, "CodigoCuentas");
        c.RecibeDocumento = FilasTesoreria::TextoGuardado(q, "RecibeDocumento");
        c.MedioPago = FilasTesoreria::TextoGuardado(q, "MedioPago");
        // Importe is read through its stored text and converted with TextoToReal, so any text
        // TextoToReal cannot parse ends up as whatever that function returns for it.
        c.Importe = FuncionesTexto::TextoToReal(FilasTesoreria::TextoGuardado(q, "Importe"));
        c.FechaCobro = q.field(QStringLiteral("FechaCobro"));
        c.FormaPago = q.field(QStringLiteral("FormaPago"));
        cobros.push_back(std::move(c));
    }
    q.close();
    return cobros;
}

// The stored columns of Tesoreria, in their order: a remainder copies every one of them.
QStringList ColumnasTesoreria(fb::Transaction& tr) {
    fb::Statement q(tr.database(), &tr);
    // Computed columns are left out because an insert cannot assign them. Names are trimmed
    // because the system tables pad them with blanks, and they come in stored order.
    q.setSql(QStringList{QStringLiteral("select trim( RF.RDB$FIELD_NAME ) from RDB$RELATION_FIELDS RF"),
                         QStringLiteral("  join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"),
                         QStringLiteral(" where RF.RDB$RELATION_NAME = 'TESORERIA'"),
                         QStringLiteral("   and F.RDB$COMPUTED_BLR is null"),
                         QStringLiteral(" order by RF.RDB$FIELD_POSITION")});
    QStringList columnas;
    for (q.execQuery(); !q.eof(); q.next()) columnas << q.field(0).asString().trimmed();
    q.close();
    return columnas;
}

}  // namespace

// Looks the table up in the system table of columns, upper-casing both sides. It uses a
// transaction of its own that only reads and is never committed, apart from the one TraspasaCobros
// opens afterwards.
bool ImportacionCobros::ExisteCobros() {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Statement q(&m_.DMFactu().DataFactu, &g.transaction());
    q.setSql(QStringList{QStringLiteral("select distinct RDB$RELATION_NAME from RDB$RELATION_FIELDS"),
                         QStringLiteral(" where Upper( RDB$RELATION_NAME ) = Upper( 'Cobros' )")});
    q.execQuery();
    const bool hay = !q.eof();
    q.close();
    return hay;
}

ImportacionCobros::TResultado ImportacionCobros::TraspasaCobros(const QDate& FechaD, const QDate& FechaH) {
    TResultado r;
    // Without the table, the result keeps HayTabla false and every counter at zero, and nothing is
    // deleted.
    if (!ExisteCobros()) return r;
    r.HayTabla = true;

    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    fb::Attachment* db = tr.database();

    // The deletion of bills with Z(Cobro) and Z(Pago) both 0 is part of the same transaction as
    // the import.
    fb::Statement vacios(db, &tr);
    vacios.setSql(QStringList{QStringLiteral("delete from Tesoreria"), QStringLiteral(" where Z(Cobro) = 0"),
                              QStringLiteral("   and Z(Pago) = 0")});
    vacios.execQuery();

    const std::vector<TCobro> cobros = LeeCobros(tr, FechaD, FechaH);
    // With no rows to carry, only the deletion is committed.
    if (cobros.empty()) {
        g.commit();
        return r;
    }

    // The open bill for a row must have the same customer and invoice, a FechaFra in the year
    // given by Periodo, and Z(Cobrado) equal to 0. The order puts the earliest due date first,
    // then the lowest key, and only that first row is used.
    fb::Statement abierto(db, &tr);
    abierto.setSql(
        QStringList{QStringLiteral("select Primario, Cobro from Tesoreria"),
                    QStringLiteral(" where Tercero = :InTercero"), QStringLiteral("   and Factura = :InFactura"),
                    QStringLiteral("   and Extract( Year from FechaFra ) = :InPeriodo"),
                    QStringLiteral("   and Z(Cobrado) = 0"), QStringLiteral(" order by Vencimiento, Primario")});
    abierto.prepare();
    // Whether the sale invoice with that number and period is posted. It is read only when no open
    // bill exists.
    fb::Statement factura(db, &tr);
    factura.setSql(QStringList{QStringLiteral("select TV.Contabilizada from CabVentas CV, TotVentas TV"),
                               QStringLiteral(" where CV.Documento = TV.Documento"),
                               QStringLiteral("   and CV.Factura = :InFactura"),
                               QStringLiteral("   and CV.Periodo = :InPeriodo")});
    factura.prepare();
    // Each run takes the next GETesoreria value. Firebird generators are not rolled back, so
    // numbers taken by an import that fails are not given back.
    fb::Statement clave(db, &tr);
    clave.setSql(QStringLiteral("select Gen_ID( GETesoreria, 1 ) from RDB$DATABASE"));
    clave.prepare();
    fb::Statement nuevo(db, &tr);
    // A bill already collected: Cobro and Cobrado both equal the amount, and the invoice, due and
    // collection dates are all the collection date. Its document is marked not received, it is
    // marked emitted, and it has no remittance date.
    nuevo.setSql(QStringList{
        QStringLiteral("insert into Tesoreria( Primario, Cobro, Cobrado, Factura, Tercero, CodigoCuenta, FechaCP,"),
        QStringLiteral("       FechaFra, Vencimiento, FormaPago, MedioPago, Tesoreria, RecibeDocumento,"),
        QStringLiteral("       RecibidoDocumento, EmitidoRecibido, FechaRemesa )"),
        QStringLiteral("values( :InPrimario, :InCobro, :InCobro, :InFactura, :InTercero, :InCodigoCuenta, :InFecha,"),
        QStringLiteral("       :InFecha, :InFecha, :InFormaPago, :InMedioPago, :InTesoreria, :InRecibeDocumento,"),
        QStringLiteral("       'No', 'Emitido', null )")});
    nuevo.prepare();
    // Settling rewrites Cobro as well, so the bill keeps only what was collected and the
    // difference lives on in the remainder.
    fb::Statement liquida(db, &tr);
    liquida.setSql(
        QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("   set Cobrado = :InCobrado,"),
                    QStringLiteral("       Cobro = :InCobrado,"), QStringLiteral("       FormaPago = :InFormaPago,"),
                    QStringLiteral("       FechaCP = :InFechaCP,"), QStringLiteral("       Tesoreria = :InTesoreria,"),
                    QStringLiteral("       Observaciones = :InObservaciones"),
                    QStringLiteral(" where Primario = :InPrimario")});
    liquida.prepare();
    fb::Statement marca(db, &tr);
    marca.setSql(QStringList{QStringLiteral("update Cobros"), QStringLiteral("   set Contabilizado = 'Si'"),
                             QStringLiteral(" where Primario = :InPrimario")});
    marca.prepare();
    // The remainder is the bill as it was, under a new key and with the amount still owed; it is
    // copied before the bill is settled.
    QStringList columnas = ColumnasTesoreria(tr);
    QStringList valores;
    // Every stored column is copied from the source row except the key and the amount. Example:
    // columns PRIMARIO, COBRO, FACTURA give insert into Tesoreria( PRIMARIO, COBRO, FACTURA )
    // select :InNuevo, :InResto, FACTURA from the bill being settled.
    for (const QString& c : columnas) {
        if (c.compare(QLatin1String("PRIMARIO"), Qt::CaseInsensitive) == 0)
            valores << QStringLiteral(":InNuevo");
        else if (c.compare(QLatin1String("COBRO"), Qt::CaseInsensitive) == 0)
            valores << QStringLiteral(":InResto");
        else
            valores << c;
    }
    fb::Statement resto(db, &tr);
    resto.setSql(QStringList{QStringLiteral("insert into Tesoreria( ") + columnas.join(QStringLiteral(", ")) +
                                 QStringLiteral(" )"),
                             QStringLiteral("select ") + valores.join(QStringLiteral(", ")),
                             QStringLiteral("  from Tesoreria where Primario = :InPrimario")});
    resto.prepare();

    auto nuevaClave = [&clave] {
        clave.execQuery();
        const fb::Value v = clave.field(0);
        clave.close();
        return v;
    };

    for (const TCobro& c : cobros) {
        // Nothing collected: settling with it would leave the bill open and copy it whole.
        if (c.Importe == 0) {
            ++r.Pendientes;
            continue;
        }
        abierto.param(QStringLiteral("InTercero")).setInteger(c.Tercero);
        abierto.param(QStringLiteral("InFactura")).setString(c.Factura);
        // Periodo is compared as an integer year against FechaFra. Here it goes through toInt, so
        // non-numeric text becomes 0, while the invoice check below binds it as text.
        abierto.param(QStringLiteral("InPeriodo")).setInteger(c.Periodo.toInt());
        abierto.execQuery();
        const bool hayAbierto = !abierto.eof();
        const fb::Value primario = hayAbierto ? abierto.field(0) : fb::Value();
        const double cobro = hayAbierto ? abierto.field(1).asDouble() : 0;
        abierto.close();

        if (!hayAbierto) {
            factura.param(QStringLiteral("InFactura")).setString(c.Factura);
            factura.param(QStringLiteral("InPeriodo")).setString(c.Periodo);
            factura.execQuery();
            // An invoice with no row counts as not posted, so its collection stays pending.
            const bool contabilizada = !factura.eof() && factura.field(0).asString().trimmed() == QLatin1String("Si");
            factura.close();
            if (!contabilizada) {
                ++r.Pendientes;  // looked at again by the next run
                continue;
            }
            // A new key is taken only when a bill is actually inserted.
            nuevo.param(QStringLiteral("InPrimario")).setValue(nuevaClave());
            nuevo.param(QStringLiteral("InCobro")).setDouble(c.Importe);
            nuevo.param(QStringLiteral("InFactura")).setString(c.Factura);
            nuevo.param(QStringLiteral("InTercero")).setInteger(c.Tercero);
            nuevo.param(QStringLiteral("InCodigoCuenta")).setString(c.CodigoCuentas);
            nuevo.param(QStringLiteral("InFecha")).setValue(c.FechaCobro);
            nuevo.param(QStringLiteral("InFormaPago")).setValue(c.FormaPago);
            nuevo.param(QStringLiteral("InMedioPago")).setString(c.MedioPago);
            nuevo.param(QStringLiteral("InTesoreria")).setString(c.Tesoreria);
            nuevo.param(QStringLiteral("InRecibeDocumento")).setString(c.RecibeDocumento);
            nuevo.execQuery();
            ++r.Creados;
        } else {
            // The difference is rounded to cents so float noise does not create a remainder.
            // Example: an open bill of 100.00 collected at 60.00 gives a remainder of 40.00, with
            // the bill settled at 60.00. Collected at 100.00, the difference is 0 and the bill is
            // only settled. Any nonzero result, negative included, is copied into a remainder.
            const double diferencia = FuncionesTexto::Redondea(cobro - c.Importe, 2);
            if (diferencia != 0) {
                resto.param(QStringLiteral("InNuevo")).setValue(nuevaClave());
                resto.param(QStringLiteral("InResto")).setDouble(diferencia);
                resto.param(QStringLiteral("InPrimario")).setValue(primario);
                resto.execQuery();
                ++r.Restos;
            }
            liquida.param(QStringLiteral("InCobrado")).setDouble(c.Importe);
            liquida.param(QStringLiteral("InFormaPago")).setValue(c.FormaPago);
            liquida.param(QStringLiteral("InFechaCP")).setValue(c.FechaCobro);
            liquida.param(QStringLiteral("InTesoreria")).setString(c.Tesoreria);
            liquida.param(QStringLiteral("InObservaciones")).setString(c.Observaciones);
            liquida.param(QStringLiteral("InPrimario")).setValue(primario);
            liquida.execQuery();
            ++r.Liquidados;
        }
        // Reached only after a bill was settled or created, so the continue branches above leave
        // their rows unmarked.
        marca.param(QStringLiteral("InPrimario")).setValue(c.Primario);
        marca.execQuery();
    }
    // The deletion, the bills and the marks are all committed together here.
    g.commit();
    return r;
}
