/*
 * Lists, edits, adds and deletes the payable receipts of a purchase entry in RecibosTesoreria.
 * Each write runs through fb::runWrite and first checks that the treasury account exists. Every
 * statement keeps kDelEntrada, so the receivable rows stay out of reach, and a key that belongs to
 * one of them fails just as an absent key does. Anade draws a new key from a generator. It then
 * copies the fields the form does not hold from the entry's purchase header and its payment
 * method.
 */
#include "ClienteServidor/Facturacion/negocio/compras/MantenimientoRecibosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString MantenimientoRecibosCompras::kReciboNoExiste = QStringLiteral("Recibo No Existe ...");
const QString MantenimientoRecibosCompras::kEntradaNoExiste = QStringLiteral("Entrada No Existe ...");
const QString MantenimientoRecibosCompras::kCuentaNoExiste = QStringLiteral("Cuenta InCorrecta ...");

namespace {

using filascompras::Numero;
using filascompras::Texto;

// An invalid QDate goes to the database as NULL, and NULL comes back as an invalid QDate, so an
// empty date keeps its meaning both ways.
fb::Value Fecha(const QDate& d) { return d.isValid() ? fb::Value(d) : fb::Value::null(); }
QDate Fecha(const fb::Value& v) { return v.isNull() ? QDate() : v.asDateTime().date(); }
// Only an entry's payables are this form's: a key of another row is as good as absent.
const QString kDelEntrada = QStringLiteral("  and EmitidoRecibido = 'Recibido'");

// A blank account means the receipt has no treasury account and is accepted without a read.
// Otherwise no matching Cuentas row throws kCuentaNoExiste. The check runs on the writer's own
// transaction, before the statement that writes.
void ExisteCuenta(fb::Transaction& tr, const QString& Cuenta) {
    if (Cuenta.trimmed().isEmpty()) return;
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringLiteral("select count(*) from Cuentas where CodigoCuentas = :InCuenta"));
    s.param(QStringLiteral("InCuenta")).setString(Cuenta.trimmed());
    s.execQuery();
    const bool hay = s.field(0).asInteger() > 0;
    s.close();
    if (!hay) throw fb::Error(MantenimientoRecibosCompras::kCuentaNoExiste);
}

// Binds the fields the user types, which the update and the insert share. A blank Tesoreria is
// stored as NULL and never as an empty string.
void Tecleado(fb::Statement& s, const TReciboCompras& r) {
    s.param(QStringLiteral("InSuFactura")).setString(r.SuFactura.trimmed());
    s.param(QStringLiteral("InSuFecha")).setValue(Fecha(r.SuFecha));
    s.param(QStringLiteral("InNumeroRecibo")).setInteger(r.NumeroRecibo);
    s.param(QStringLiteral("InVencimiento")).setValue(Fecha(r.Vencimiento));
    s.param(QStringLiteral("InImporte")).setDouble(r.Importe);
    const QString t = r.Tesoreria.trimmed();
    s.param(QStringLiteral("InTesoreria")).setValue(t.isEmpty() ? fb::Value::null() : fb::Value(t));
}

}  // namespace

// Factura holds the entry number. An empty Periodo lists the entry's receipts from every period.
// Rows with no receipt number are skipped, and equal receipt numbers fall back to Primario order.
std::vector<TReciboCompras> MantenimientoRecibosCompras::Lee(const QString& Entrada, const QString& Periodo) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select * from RecibosTesoreria"),
                         QStringLiteral(" where NumeroRecibo is not null"),
                         QStringLiteral("   and Factura = :InFactura"), kDelEntrada,
                         Periodo.isEmpty() ? QString() : QStringLiteral("   and Periodo = :InPeriodo"),
                         QStringLiteral(" order by NumeroRecibo, Primario")});
    s.param(QStringLiteral("InFactura")).setString(Entrada.trimmed());
    // The parameter is bound only when the matching clause was added to the SQL, so these two
    // tests must stay alike.
    if (!Periodo.isEmpty()) s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    std::vector<TReciboCompras> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        TReciboCompras x;
        x.Primario = Numero(s, "Primario");
        x.Periodo = Texto(s, "Periodo");
        x.Factura = Texto(s, "Factura");
        x.FechaFra = Fecha(s.field(QStringLiteral("FechaFra")));
        x.FormaPago = static_cast<qint32>(Numero(s, "FormaPago"));
        x.MedioPago = Texto(s, "MedioPago");
        x.SeLista = Texto(s, "SeLista");
        x.RecibeDocumento = Texto(s, "RecibeDocumento");
        x.SuFactura = Texto(s, "SuFactura");
        x.SuFecha = Fecha(s.field(QStringLiteral("SuFecha")));
        x.NumeroRecibo = static_cast<qint32>(Numero(s, "NumeroRecibo"));
        x.Vencimiento = Fecha(s.field(QStringLiteral("Vencimiento")));
        x.Importe = Numero(s, "Importe");
        x.Tesoreria = Texto(s, "Tesoreria");
        x.Contabilizado = Texto(s, "Contabilizado");
        x.Remesado = Texto(s, "Remesado");
        x.Pagado = Texto(s, "Pagado");
        x.Listado = Texto(s, "Listado");
        r.push_back(x);
    }
    s.close();
    return r;
}

// Returns the message to show, or an empty string when the receipt is acceptable. Graba and Anade
// throw the message before any transaction opens.
QString MantenimientoRecibosCompras::Valida(const TReciboCompras& r) {
    // A receipt without a due date would never fall due in the payables.
    if (!r.Vencimiento.isValid()) return FacturacionCompras::kFechaNoCorrecta;
    return {};
}

// Rewrites only the typed fields of the row with that Primario. Periodo, Factura, the payment
// fields and the state flags stay as stored. The database rounds Importe to two decimals.
void MantenimientoRecibosCompras::Graba(const TReciboCompras& r) {
    if (const QString m = Valida(r); !m.isEmpty()) throw fb::Error(m);
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& tr) {
        ExisteCuenta(tr, r.Tesoreria);
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{
            QStringLiteral("update RecibosTesoreria"),
            QStringLiteral("   set SuFactura = :InSuFactura, SuFecha = :InSuFecha, NumeroRecibo = :InNumeroRecibo,"),
            QStringLiteral("       Vencimiento = :InVencimiento, Importe = Round( :InImporte, 2 ),"),
            QStringLiteral("       Tesoreria = :InTesoreria"), QStringLiteral(" where Primario = :InPrimario"),
            kDelEntrada});
        Tecleado(s, r);
        s.param(QStringLiteral("InPrimario")).setDouble(r.Primario);
        s.execQuery();
        const int filas = s.rowsAffected();
        s.close();
        // No row changed means the key is absent or the row is not 'Recibido'. Either way the
        // error is thrown out through runWrite.
        if (filas == 0) throw fb::Error(kReciboNoExiste);
    });
}

// r is in and out: once the insert succeeds, r.Primario holds the new key. Its own Primario is not
// read.
void MantenimientoRecibosCompras::Anade(TReciboCompras& r) {
    if (const QString m = Valida(r); !m.isEmpty()) throw fb::Error(m);
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& tr) {
        ExisteCuenta(tr, r.Tesoreria);
        fb::Statement k(tr.database(), &tr);
        // Gen_Id steps the GeRecibos generator by one and returns the new value, which becomes the
        // row's key.
        k.setSql(QStringLiteral("select Gen_Id( GeRecibos, 1 ) from RDB$DATABASE"));
        k.execQuery();
        const double primario = k.field(0).asDouble();
        k.close();
        // The entry's first header of the period gives what the receipts procedure would.
        fb::Statement s(tr.database(), &tr);
        // The insert takes Periodo, entry number, invoice date, payment method, supplier and
        // warehouse from the header. MedioPago, ListaRecibo and RecibeDocumento come from that
        // payment method. The left join still inserts when the method has no FormasPago row,
        // leaving those three NULL. With order by Documento, first 1 picks the header with the
        // lowest document.
        s.setSql(QStringList{
            QStringLiteral("insert into RecibosTesoreria( Primario, Periodo, Factura, FechaFra, FormaPago, MedioPago,"),
            QStringLiteral("  SeLista, RecibeDocumento, Tercero, Almacen, EmitidoRecibido, SuFactura, SuFecha,"),
            QStringLiteral("  NumeroRecibo, Vencimiento, Importe, Tesoreria )"),
            QStringLiteral("select first 1 :InPrimario, C.Periodo, C.Entrada, C.FechaFra, C.FormaPago, F.MedioPago,"),
            QStringLiteral("  F.ListaRecibo, F.RecibeDocumento, C.Codigo, C.Almacen, 'Recibido', :InSuFactura,"),
            QStringLiteral("  :InSuFecha, :InNumeroRecibo, :InVencimiento, Round( :InImporte, 2 ), :InTesoreria"),
            QStringLiteral("  from CabCompras C"),
            QStringLiteral("  left join FormasPago F on F.CodigoFormasPago = C.FormaPago"),
            QStringLiteral(" where C.Entrada = :InFactura and C.Periodo = :InPeriodo"),
            QStringLiteral(" order by C.Documento")});
        Tecleado(s, r);
        s.param(QStringLiteral("InPrimario")).setDouble(primario);
        s.param(QStringLiteral("InFactura")).setString(r.Factura.trimmed());
        s.param(QStringLiteral("InPeriodo")).setString(r.Periodo.trimmed());
        s.execQuery();
        const int filas = s.rowsAffected();
        s.close();
        // No header for that entry and period means nothing was inserted, so no receipt is created
        // without its entry.
        if (filas == 0) throw fb::Error(kEntradaNoExiste);
        r.Primario = primario;
    });
    // This runs only after runWrite returns without throwing. %.0f prints the double key with no
    // decimals.
    qCInfo(lcNegocio, "Recibo %.0f de la entrada %s añadido", r.Primario, qUtf8Printable(r.Factura));
}

// Deletes by key, but only a 'Recibido' row. A missing key throws kReciboNoExiste rather than
// passing silently.
void MantenimientoRecibosCompras::Borra(double Primario) {
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& tr) {
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{QStringLiteral("delete from RecibosTesoreria where Primario = :InPrimario"), kDelEntrada});
        s.param(QStringLiteral("InPrimario")).setDouble(Primario);
        s.execQuery();
        const int filas = s.rowsAffected();
        s.close();
        if (filas == 0) throw fb::Error(kReciboNoExiste);
    });
}
