/*
 * Writes and reads the counter-collection state of sales documents in TotVentas, CabVentas and
 * Tesoreria. Each write opens a TransactionGuard on base_, finds the period's header Documento
 * numbers for the given invoice or delivery-note number through Documentos, runs one prepared
 * statement per document and commits only after the loop. A throw before the commit leaves nothing
 * written. Reads use a guard that is never committed. CobraMostrador reads the payment medium
 * first, then runs stored procedures, may add a split payment to dm.ListaCobros and passes the
 * same transaction to procesos.RegeneraRecibosFactura before it commits.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/CobrosVentas.h"

#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The headers of the period that carry the number in that column.
std::vector<double> Documentos(fb::Transaction& t, CobrosVentas::Numero c, const QString& Numero,
                               const QString& Periodo) {
    // Runs on the caller's transaction, so the headers it finds are the ones the caller's later
    // updates touch. Every matching Documento is copied into memory and the statement is closed,
    // so the caller loops over a plain vector while it runs its own statements.
    fb::Statement s(t.database(), &t);
    // Only the where column depends on c: Factura filters on Factura, and any other value filters
    // on Albaran. Both the number and the period are bound as text.
    s.setSql(QStringList{QStringLiteral("select Documento from CabVentas"),
                         c == CobrosVentas::Numero::Factura ? QStringLiteral(" where Factura = :InNumero ")
                                                            : QStringLiteral(" where Albaran = :InNumero "),
                         QStringLiteral("   and Periodo = :InPeriodo ")});
    s.param(QStringLiteral("InNumero")).setString(Numero);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    std::vector<double> documentos;
    // No matching header gives an empty vector. The callers' loops then run nothing, but they
    // still commit.
    for (; !s.eof(); s.next()) documentos.push_back(s.field(0).asDouble());
    s.close();
    return documentos;
}

// Returns the first column of the first row, trimmed, or a null QString when there is no row. It
// takes the caller's guard instead of opening one, so CobraMostrador can look up a method inside
// the transaction it will commit.
QString Primero(fb::TransactionGuard& g, const QStringList& sql, const QString& parametro, const fb::Value& valor) {
    fb::Statement s(g.transaction().database(), &g.transaction());
    s.setSql(sql);
    s.param(parametro).setValue(valor);
    s.execQuery();
    const QString r = s.eof() ? QString() : s.field(0).asString().trimmed();
    s.close();
    return r;
}

}  // namespace

// Builds one UPDATE for the mode. An invoice sets or clears only Cobrada. A delivery note sets or
// clears CobradoAlbaran, and on marking also writes FechaCobroAlbaran from Fecha.
void CobrosVentas::Marca(Numero c, const QString& Numero, const QString& Periodo, bool Marcar, const QDate& Fecha) {
    const bool factura = c == Numero::Factura;
    fb::TransactionGuard g(base_);
    fb::Statement u(&base_, &g.transaction());
    QStringList sql{QStringLiteral("update TotVentas")};
    if (factura)
        sql << (Marcar ? QStringLiteral("   set Cobrada = 'Si'") : QStringLiteral("   set Cobrada = Null"));
    else if (Marcar)
        sql << QStringLiteral("   set CobradoAlbaran = 'Si',")
            << QStringLiteral("       FechaCobroAlbaran = :InFechaCobroAlbaran");
    else
        sql << QStringLiteral("   set CobradoAlbaran = Null, FechaCobroAlbaran = null");
    sql << QStringLiteral(" where Documento = :InDocumento");
    u.setSql(sql);
    // The same prepared update runs once per header and is closed after each run before the next
    // Documento is bound.
    for (double documento : Documentos(g.transaction(), c, Numero, Periodo)) {
        u.param(QStringLiteral("InDocumento")).setDouble(documento);
        // Fecha is bound only when a delivery note is marked, because only that SQL text has the
        // :InFechaCobroAlbaran parameter.
        if (!factura && Marcar) u.param(QStringLiteral("InFechaCobroAlbaran")).setValue(fb::Value(Fecha));
        u.execQuery();
        u.close();
    }
    // Committed only after every header is updated, so all of the invoice's or note's headers
    // change together.
    g.commit();
}

// Each invoice header gets two updates. TotVentas loses Cobrado and FechaCobro, and CabVentas
// loses ACuenta. Each where clause skips rows that are already clear, so those rows are not
// rewritten.
void CobrosVentas::CancelaCobro(const QString& Factura, const QString& Periodo) {
    fb::TransactionGuard g(base_);
    fb::Statement tot(&base_, &g.transaction());
    tot.setSql(QStringList{QStringLiteral("update TotVentas"), QStringLiteral("   set Cobrado = 0, FechaCobro = null"),
                           QStringLiteral(" where Documento = :InDocumento"),
                           QStringLiteral("   and (    Cobrado <> 0 "),
                           QStringLiteral("         or FechaCobro is not null ) ")});
    fb::Statement cab(&base_, &g.transaction());
    cab.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral("   set ACuenta = 0"),
                           QStringLiteral(" where Documento = :InDocumento"),
                           QStringLiteral("   and Z( ACuenta ) <> 0")});
    for (double documento : Documentos(g.transaction(), Numero::Factura, Factura, Periodo)) {
        // For each document, tot runs before cab, both on the guard's transaction.
        for (fb::Statement* s : {&tot, &cab}) {
            s->param(QStringLiteral("InDocumento")).setDouble(documento);
            s->execQuery();
            s->close();
        }
    }
    g.commit();
}

// Has two sources. With Contabilizada, it sums Tesoreria.Cobrado for invoices whose FechaFra year
// equals Periodo. Otherwise it sums and takes maxima over TotVentas joined to the period's
// CabVentas headers.
CobrosVentas::TCobrado CobrosVentas::Cobrado(const QString& Factura, const QString& Periodo, bool Contabilizada) {
    fb::TransactionGuard lectura(base_);  // a read: rolled back on the way out
    fb::Statement s(&base_, &lectura.transaction());
    if (Contabilizada) {
        s.setSql(QStringList{QStringLiteral("select sum( Cobrado ) as Cobrado from Tesoreria"),
                             QStringLiteral(" where Factura = :InFactura"),
                             QStringLiteral("   and Extract( year from FechaFra ) = :InPeriodo")});
        // Periodo is converted with toInt, so a period that is not a number binds 0.
        s.param(QStringLiteral("InPeriodo")).setInteger(Periodo.toInt());
    } else {
        s.setSql(QStringList{QStringLiteral("select sum( TV.Cobrado ) as Cobrado, "),
                             QStringLiteral("       Max( TV.FechaCobro ) as FechaCobro,"),
                             QStringLiteral("       Max( TV.CajaCobro ) as CajacOBRO"),
                             QStringLiteral("  from CabVentas CV, TotVentas TV"),
                             QStringLiteral(" where CV.Documento = TV.Documento"),
                             QStringLiteral("   and CV.Factura = :InFactura"),
                             QStringLiteral("   and CV.Periodo = :InPeriodo")});
        s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    }
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.execQuery();
    // Reads by column name and gives an empty string only when there is no row. An aggregate
    // without group by still returns one row when nothing matches, so an unknown invoice reaches
    // asString on null sums.
    const auto valor = [&](const char* campo) {
        return s.eof() ? QString() : s.field(QLatin1String(campo)).asString();
    };
    TCobrado c;
    c.Cobrado = valor("Cobrado");
    // The treasury query selects only Cobrado, so FechaCobro and CajaCobro stay empty in that
    // mode.
    if (!Contabilizada) {
        c.FechaCobro = valor("FechaCobro");
        c.CajaCobro = valor("CajaCobro");
    }
    s.close();
    return c;
}

// Uses its own read guard, separate from any transaction the caller holds.
QString CobrosVentas::MedioPago(qint32 FormaPago) {
    fb::TransactionGuard lectura(base_);
    return Primero(lectura,
                   {QStringLiteral("select MedioPago from FormasPago"),
                    QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")},
                   QStringLiteral("InCodigoFormasPago"), fb::Value(FormaPago));
}

bool CobrosVentas::CobraMostrador(TDMFactu& dm, TDMProcesos& procesos, const QString& Periodo, const QString& Factura,
                                  const QDate& FechaFra, double Totales, const QDate& Hoy) {
    const qint32 elegida = dm.FormaPagoCobro;
    // Read in a transaction of its own before g opens, so the medium is fixed before any write.
    const QString medio = MedioPago(elegida);

    fb::TransactionGuard g(base_);
    // Only a medium equal to "Efectivo Mostrador" runs the collecting procedure. Any other medium,
    // empty included, runs the cancelling one with the same three parameters.
    const QStringList sp =
        medio == QLatin1String("Efectivo Mostrador")
            ? QStringList{QStringLiteral("execute procedure PrCobrarDocumentosMostrador( :InPeriodo, "),
                          QStringLiteral("                                           :InFactura, "),
                          QStringLiteral("                                           :InEntrega )")}
            : QStringList{QStringLiteral("execute procedure prCancelaCobroMostrador( :InPeriodo, "),
                          QStringLiteral("                                           :InFactura, "),
                          QStringLiteral("                                           :InEntrega )")};
    filas::Ejecuta(g.transaction(), sp,
                   {{QStringLiteral("InPeriodo"), Periodo},
                    {QStringLiteral("InFactura"), Factura},
                    {QStringLiteral("InEntrega"), dm.EntregaCobro}});
    // Writes a method code onto the invoice through a stored procedure inside g's transaction. It
    // is called once with the chosen method, and again with the Mixto code when a later-day
    // payment is turned into a split one.
    const auto formaPago = [&](qint32 codigo) {
        filas::Ejecuta(g.transaction(),
                       {QStringLiteral("execute procedure PrActualizaFormaPagoVentas( :InPeriodo, :InFactura, "
                                       ":InFormaPago )")},
                       {{QStringLiteral("InPeriodo"), Periodo},
                        {QStringLiteral("InFactura"), Factura},
                        {QStringLiteral("InFormaPago"), codigo}});
    };
    formaPago(elegida);

    // Collected on a later day: one payment dated today, and the invoice becomes a split one.
    if (FechaFra != Hoy && dm.ListaCobros.empty()) {
        // Example: FechaFra differs from Hoy, ListaCobros is empty and Totales is 120.50.
        // ListaCobros gets one entry with method elegida, amount 120.50 and Hoy as dd/MM/yy, and
        // the invoice's method is rewritten to Mixto.
        TCobroMixto cobro;
        cobro.FormaPago = elegida;
        cobro.Importe = Totales;
        cobro.FechaCP = Hoy.toString(QStringLiteral("dd/MM/yy"));
        dm.ListaCobros.push_back(cobro);
        const qint32 mixto =
            FuncionesTexto::TextoToEntero(Primero(g,
                                                  {QStringLiteral("select CodigoFormasPago from FormasPago"),
                                                   QStringLiteral(" where MedioPago = :InMedioPago")},
                                                  QStringLiteral("InMedioPago"), fb::Value(QStringLiteral("Mixto"))));
        dm.FormaPagoCobro = static_cast<quint16>(mixto);
        // When the code read for Mixto is 0, FormaPagoCobro still takes 0, but no second method
        // write runs.
        if (mixto != 0) formaPago(mixto);
    }
    // The receivables are rebuilt in this same transaction: all of the collection or none.
    bool regenerados = false;
    // Runs only when ListaCobros has entries, whether the caller left them or the line above added
    // one. It uses g's transaction, so its writes are kept or dropped with the collection.
    if (!dm.ListaCobros.empty()) regenerados = procesos.RegeneraRecibosFactura(g.transaction());
    g.commit();
    return regenerados;
}

// Both parameters are bound as text. Reading the row and trimming it are left to filas::LeeTexto.
QString CobrosVentas::Contabilizada(const QString& Factura, const QString& Periodo) {
    return filas::LeeTexto(
        base_,
        {QStringLiteral("select TV.Contabilizada "), QStringLiteral("  from CabVentas CV, TotVentas TV"),
         QStringLiteral(" where CV.Documento = TV.Documento"), QStringLiteral("   and CV.Factura = :InFactura"),
         QStringLiteral("   and CV.Periodo = :InPeriodo")},
        {{QStringLiteral("InFactura"), fb::Value(Factura)}, {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
}

// The having clause keeps the single aggregate row only when the rounded bill amounts equal the
// rounded collected amounts. Example: bills 100.004 and 50 round to 150.00 in total. Collected
// 150.00 gives a row and true; collected 149.99 gives no row and false. With no Tesoreria rows
// both sums are null, the comparison is not true, and the result is false.
bool CobrosVentas::CobradaEnTesoreria(const QString& Factura, const QString& Periodo) {
    fb::TransactionGuard lectura(base_);
    fb::Statement s(&base_, &lectura.transaction());
    s.setSql(QStringList{QStringLiteral("select sum( round(Cobro,2) ), sum( round(Cobrado, 2) ) from Tesoreria"),
                         QStringLiteral(" where Factura = :InFactura"),
                         QStringLiteral("   and Extract( Year from FechaFra ) = :InPeriodo"),
                         QStringLiteral("having sum( round( Cobro, 2 ) ) = sum( round( Cobrado, 2 ) )")});
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.param(QStringLiteral("InPeriodo")).setInteger(Periodo.toInt());
    s.execQuery();
    const bool cobrada = !s.eof();
    s.close();
    return cobrada;
}

// A single procedure call in a transaction of its own, committed at once.
void CobrosVentas::QuitaListada(const QString& Periodo, double Documento) {
    fb::TransactionGuard g(base_);
    filas::Ejecuta(g.transaction(),
                   {QStringLiteral("execute procedure prListadaFacturaNoCabVentas( :InPeriodo, :InDocumento )")},
                   {{QStringLiteral("InPeriodo"), Periodo}, {QStringLiteral("InDocumento"), Documento}});
    g.commit();
}

// Static, so it uses only dm and Tem and never base_. It extends the header select that dm builds
// for the chosen kind, binds the period and reopens Tem on the result.
void CobrosVentas::AbrePendientes(TDMFactu& dm, TIBDataGet& Tem, bool Facturas, const QString& Periodo) {
    SentenciaSQL s =
        dm.MontaSQLCabeceraVentas(Facturas ? TDMFactu::CabeceraVentas::Factura : TDMFactu::CabeceraVentas::Documento);
    if (Facturas) {
        // Invoices need a non-blank number and Cobrada other than 'Si', grouped one row per
        // invoice.
        s << QStringLiteral("and TrimM(C.Factura) <> '' ") << QStringLiteral("and TrimM( T.Cobrada ) <> 'Si'")
          << QStringLiteral("and C.Periodo = :InPeriodo") << QStringLiteral("Group by C.Periodo, C.Factura")
          << QStringLiteral("Order by C.Periodo, C.Factura");
    } else {
        // Delivery notes need no invoice yet, a note number and CobradoAlbaran other than 'Si',
        // grouped per note.
        s << QStringLiteral("and C.Factura is null") << QStringLiteral("and C.Albaran is not null")
          << QStringLiteral("and TrimM( T.CobradoAlbaran ) <> 'Si'") << QStringLiteral("and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, Albaran, Factura, Ticket, Pedido")
          << QStringLiteral("Order by C.Periodo, Albaran");
    }
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    // Tem is closed and its transaction rolled back before the new statement is assigned, so no
    // earlier read stays open under the new select.
    Tem.close();
    if (Tem.transaction()) fb::rollbackQuietly(*Tem.transaction());
    AsignaSentencia(Tem, s);
    Tem.open();
}
