/*
 * Un-posts one sales invoice. CobrosEnCirculacion is a read-only check. Descontabiliza repeats
 * that check and then, in a single guard-held transaction, runs the unmarking procedure, undoes
 * the journal entries, runs the caller's bill removal, deletes the invoice's Autonomos rows and
 * marks its totals not posted. The bill conditions in kCondicionesBillete and the Ejecuta helper
 * are shared by both.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/DescontabilizacionVentas.h"

#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// These conditions select the invoice's issued bills whose FechaFra year equals the period, which
// is bound as a number.
const QStringList kCondicionesBillete{QStringLiteral("where Factura = :InFactura"),
                                      QStringLiteral("  and z(Cobro) <> 0"),
                                      QStringLiteral("  and EmitidoRecibido = 'Emitido'"),
                                      QStringLiteral("  and Extract( Year from FechaFra ) = :InPeriodo")};

bool EnCirculacion(fb::Transaction& tr, const QString& Factura, const QString& Periodo) {
    fb::Statement q(tr.database(), &tr);
    q.setSql(QStringList{QStringLiteral("select Cobrado, RecibidoDocumento from Tesoreria")} + kCondicionesBillete);
    q.param(QStringLiteral("InFactura")).setString(Factura);
    // Periodo becomes the year through QString::toInt. A non-numeric period gives 0.
    q.param(QStringLiteral("InPeriodo")).setInteger(Periodo.toInt());
    bool circula = false;
    // The loop stops at the first circulating bill: one with a nonzero Cobrado, or with
    // RecibidoDocumento equal to 'Si' after trimming.
    for (q.execQuery(); !q.eof() && !circula; q.next())
        circula = q.field(0).asDouble() != 0 || q.field(1).asString().trimmed() == QLatin1String("Si");
    q.close();
    return circula;
}

// Prepares one statement in the given transaction, binds its parameters through the callback,
// executes it and closes it.
void Ejecuta(fb::Transaction& tr, const QStringList& sql, const std::function<void(fb::Statement&)>& parametros) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(sql);
    parametros(s);
    s.execQuery();
    s.close();
}

}  // namespace

bool DescontabilizacionVentas::CobrosEnCirculacion(const QString& Factura, const QString& Periodo) {
    fb::TransactionGuard g(base_);  // a read: rolled back on the way out
    return EnCirculacion(g.transaction(), Factura, Periodo);
}

bool DescontabilizacionVentas::Descontabiliza(const QString& Factura, double Documento, const QString& Periodo,
                                              const TConceptos& Conceptos, const AnulaCobros& Cobros) {
    fb::TransactionGuard g(base_);
    fb::Transaction& tr = g.transaction();
    // The check runs in the same transaction as the changes, so the bills it sees are the ones the
    // changes act on. Returning false here happens before any statement has changed data or been
    // committed.
    if (EnCirculacion(tr, Factura, Periodo)) return false;
    // The procedure receives the same invoice as both ends of its range, so only this invoice is
    // unmarked. Here Periodo is bound as text.
    Ejecuta(tr, {QStringLiteral("execute procedure prDesMarcaVentas( :InFacturaD, :InFacturaH, :InPeriodo )")},
            [&](fb::Statement& s) {
                s.param(QStringLiteral("InFacturaD")).setString(Factura);
                s.param(QStringLiteral("InFacturaH")).setString(Factura);
                s.param(QStringLiteral("InPeriodo")).setString(Periodo);
            });
    negocio::Diario(base_).DeshazFactura(tr, Periodo, Factura, Conceptos.FacturaEmitida, Conceptos.AbonoEmitido);
    // The caller's removal runs inside tr after the journal undo, so it is committed or abandoned
    // together with the rest.
    Cobros(tr, Factura, Periodo);
    Ejecuta(tr,
            {QStringLiteral("delete from Autonomos"), QStringLiteral(" where Factura = :InFactura"),
             QStringLiteral("   and Periodo = :InPeriodo"), QStringLiteral("   and z(CodigoCliente) <> 0")},
            [&](fb::Statement& s) {
                s.param(QStringLiteral("InFactura")).setString(Factura);
                s.param(QStringLiteral("InPeriodo")).setString(Periodo);
            });
    Ejecuta(tr,
            {QStringLiteral("update TotVentas"), QStringLiteral("  set Contabilizada = 'No' "),
             QStringLiteral(" where Documento = :InDocumento ")},
            [&](fb::Statement& s) { s.param(QStringLiteral("InDocumento")).setDouble(Documento); });
    // This is the only commit. An exception from any step above leaves the guard uncommitted.
    g.commit();
    return true;
}
