/*
 * Re-qualifies the bills a user has marked in Tesoreria. It settles them in full and replaces them
 * with new bills that split their total, optionally writing and numbering a journal entry.
 * Comprueba, Total and GeneraRecibos work on a list the caller got from Marcados. Recalifica does
 * not rely on that list: inside its own transaction it reads and checks the marked bills again,
 * then updates, inserts and writes the entry before one commit. All reads and writes go through
 * DMFactu's DataFactu connection, and the entry number is stored in DMConta's AsientoActual after
 * the commit.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/RecalificacionDeuda.h"

#include <cmath>
#include <set>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using TEfecto = RecalificacionDeuda::TEfecto;

// Two decimals through FuncionesTexto::Redondea.
double Redondea(double v) { return FuncionesTexto::Redondea(v, 2); }

// The first moment of the day in local time, the form in which every date here is bound.
QDateTime Dia(const QDate& d) { return d.startOfDay(); }

// An invalid date, such as a due date never set, is bound as null.
void FechaONula(fb::Param& p, const QDate& d) {
    if (d.isValid())
        p.setDateTime(Dia(d));
    else
        p.setNull();
}

// These are the bills marked with the user's number in ISeleccion, ordered by due date and then
// Primario, so the last one is the latest due. Null dates are left as invalid QDate values.
std::vector<TEfecto> LeeMarcados(fb::Transaction& tr, qint32 usuario) {
    fb::Statement q(tr.database(), &tr);
    q.setSql(QStringList{QStringLiteral("select * from Tesoreria"), QStringLiteral(" where ISeleccion = :InISeleccion"),
                         QStringLiteral(" order by Vencimiento, Primario")});
    q.param(QStringLiteral("InISeleccion")).setInteger(usuario);
    std::vector<TEfecto> efectos;
    for (q.execQuery(); !q.eof(); q.next()) {
        TEfecto e;
        e.Primario = q.field(QStringLiteral("Primario")).asDouble();
        e.Factura = q.field(QStringLiteral("Factura")).asString().trimmed();
        if (!q.field(QStringLiteral("FechaFra")).isNull()) e.FechaFra = q.field(QStringLiteral("FechaFra")).asDate();
        if (!q.field(QStringLiteral("Vencimiento")).isNull())
            e.Vencimiento = q.field(QStringLiteral("Vencimiento")).asDate();
        e.Cobro = q.field(QStringLiteral("Cobro")).asDouble();
        e.Pago = q.field(QStringLiteral("Pago")).asDouble();
        e.FormaPago = q.field(QStringLiteral("Formapago")).asInteger();
        e.Tercero = q.field(QStringLiteral("Tercero")).asInteger();
        e.MedioPago = q.field(QStringLiteral("MedioPago")).asString().trimmed();
        e.RecibeDocumento = q.field(QStringLiteral("RecibeDocumento")).asString().trimmed();
        e.RecibidoDocumento = q.field(QStringLiteral("RecibidoDocumento")).asString().trimmed();
        e.EmitidoRecibido = q.field(QStringLiteral("EmitidoRecibido")).asString().trimmed();
        e.CodigoCuenta = q.field(QStringLiteral("CodigoCuenta")).asString().trimmed();
        e.Denominacion = q.field(QStringLiteral("Denominacion")).asString().trimmed();
        efectos.push_back(std::move(e));
    }
    q.close();
    return efectos;
}

}  // namespace

std::vector<RecalificacionDeuda::TFormaPago> RecalificacionDeuda::FormasPago() {
    // The methods offered for the new bills, read by FormasPagoTesoreria::Lee over DataFactu.
    return FormasPagoTesoreria::Lee(m_.DMFactu().DataFactu);
}

RecalificacionDeuda::TFormaPago RecalificacionDeuda::FormaPago(qint32 Codigo) {
    // Reads one method by code; when no method has that code, a default TFormaPago is returned.
    // The transaction is only read and is never committed.
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Statement q(g.transaction().database(), &g.transaction());
    q.setSql(
        QStringList{QStringLiteral("select CodigoFormasPago, Denominacion, MedioPago, RecibeDocumento from FormasPago"),
                    QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")});
    q.param(QStringLiteral("InCodigoFormasPago")).setInteger(Codigo);
    q.execQuery();
    TFormaPago f;
    if (!q.eof())
        f = {q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
             q.field(3).asString().trimmed()};
    q.close();
    return f;
}

// Read in a guard of its own that is never committed.
std::vector<TEfecto> RecalificacionDeuda::Marcados(qint32 Usuario) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    return LeeMarcados(g.transaction(), Usuario);
}

// Adds Cobro plus Pago of every bill and rounds once at the end, so 100.10 and 50.20 give 150.30.
// In a list that Comprueba accepts, only one of the two columns is non-zero across all the bills.
double RecalificacionDeuda::Total(const std::vector<TEfecto>& Efectos) {
    double t = 0;
    for (const TEfecto& e : Efectos) t += e.Cobro + e.Pago;
    return Redondea(t);
}

// An empty text means the list is accepted. The checks run in order: nothing marked, then more
// than one account, then collections mixed with payments. A bill whose amounts are both zero
// counts only toward the account check.
QString RecalificacionDeuda::Comprueba(const std::vector<TEfecto>& Efectos) {
    if (Efectos.empty()) return QStringLiteral("Ningun Registro Seleccionado ...");
    std::set<QString> cuentas;
    bool cobros = false, pagos = false;
    for (const TEfecto& e : Efectos) {
        cuentas.insert(e.CodigoCuenta);
        cobros = cobros || e.Cobro != 0;
        pagos = pagos || e.Pago != 0;
    }
    // The new bills and the balancing line go to one account: each must be re-qualified apart.
    if (cuentas.size() > 1)
        return QStringLiteral("Efectos de Varias Cuentas, Recalifique cada Cuenta por Separado ...");
    if (cobros && pagos) return QStringLiteral("Cobros y Pagos Mezclados, Recalifique cada Clase por Separado ...");
    return QString();
}

std::vector<RecalificacionDeuda::TNuevoEfecto> RecalificacionDeuda::GeneraRecibos(double Total, int n, int Dias,
                                                                                  const QDate& Inicio,
                                                                                  const TFormaPago& Forma,
                                                                                  const TEfecto& Actual) {
    std::vector<TNuevoEfecto> nuevos;
    // A count below 1 gives no bills.
    if (n < 1) return nuevos;
    // Each bill gets the rounded share and the last takes what remains, so the bills add up to
    // Total exactly. For example, 100 in 3 bills gives 33.33, 33.33 and 33.34.
    const double parte = Redondea(Total / n);
    double antes = 0;
    // With Dias 30 and three bills, they fall due 30, 60 and 90 days after Inicio.
    for (int i = 1; i <= n; ++i) {
        TNuevoEfecto e;
        e.Importe = i < n ? parte : Redondea(Total - antes);
        antes += e.Importe;
        // The first falls due one interval after the date typed, not on it.
        e.Vencimiento = Inicio.addDays(static_cast<qint64>(i) * Dias);
        // Method, medium and document come from the chosen method; the side and account come from
        // the bill passed as Actual.
        e.FormaPago = Forma.Codigo;
        e.MedioPago = Forma.MedioPago;
        e.RecibeDocumento = Forma.RecibeDocumento;
        e.EmitidoRecibido = Actual.EmitidoRecibido;
        e.CodigoCuenta = Actual.CodigoCuenta;
        nuevos.push_back(std::move(e));
    }
    return nuevos;
}

// Slashes are inserted into the text. An eight-character result, a two-digit year as in
// "dd/mm/yy", has its year widened before conversion.
QDate RecalificacionDeuda::Fecha(const QString& Texto) {
    QString t = FuncionesFechas::PonBarrasFecha(Texto.trimmed());
    if (t.size() == 8) t = FuncionesFechas::AmpliaAno(t);
    return FuncionesFechas::StrToDate(t);
}

QString RecalificacionDeuda::Recalifica(qint32 Usuario, const QDate& Fecha, const std::vector<TNuevoEfecto>& Nuevos,
                                        const TAsiento& Asiento) {
    // An invalid date is rejected before any transaction is opened.
    if (!Fecha.isValid()) throw Rechazo("Fecha Incorrecta ...");
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    fb::Attachment* db = tr.database();
    // The marked bills are read and checked again inside this transaction, so what is written is
    // what is marked now. Comprueba has rejected an empty list, so back() exists. The latest-due
    // bill supplies the customer or supplier, name and account for the new bills and the balancing
    // line.
    const std::vector<TEfecto> marcados = LeeMarcados(tr, Usuario);
    if (const QString motivo = Comprueba(marcados); !motivo.isEmpty()) throw Rechazo(motivo.toStdString());
    const TEfecto& ultimo = marcados.back();

    // The old bills settled in full through the customer's or supplier's own account, and posted.
    fb::Statement s(db, &tr);
    // Each old bill is settled by its own kind. A collection sets Cobrado to Cobro, a payment sets
    // Pagado to Pago, and a bill with neither gets only the date. All of them get the
    // re-qualification date, their own account as Tesoreria, the mark cleared so they leave the
    // user's selection, and Contabilizado 'Si'. Because the text differs per bill, the SQL is set
    // on every pass.
    for (const TEfecto& e : marcados) {
        QStringList sql{QStringLiteral("update Tesoreria")};
        if (e.Cobro != 0)
            sql << QStringLiteral("  set Cobrado = Cobro, FechaCP = :InFechaCP,");
        else if (e.Pago != 0)
            sql << QStringLiteral("  set Pagado = Pago, FechaCP = :InFechaCP,");
        else
            sql << QStringLiteral("  set FechaCP = :InFechaCP,");
        sql << QStringLiteral("      Tesoreria = CodigoCuenta, ISeleccion = null, Contabilizado = 'Si'")
            << QStringLiteral("where Primario = :InPrimario");
        s.setSql(sql);
        s.param(QStringLiteral("InFechaCP")).setDateTime(Dia(Fecha));
        s.param(QStringLiteral("InPrimario")).setDouble(e.Primario);
        s.execQuery();
    }

    // The new bills, of the old bills' customer or supplier.
    s.setSql(QStringList{
        QStringLiteral("insert into Tesoreria( Primario, FechaFra, Factura, Tercero, Denominacion,"),
        QStringLiteral(
            "                       Cobro, Pago, MedioPago, Almacen, EmitidoRecibido, Vencimiento, Formapago,"),
        QStringLiteral("                       CodigoCuenta, Observaciones, Tesoreria, FechaCP, RecibeDocumento, "
                       "RecibidoDocumento )"),
        QStringLiteral("                Values( Gen_ID( GeTesoreria, 1 ), :InFechaFra, :InFactura, :InTercero, "
                       ":InDenominacion,"),
        QStringLiteral("                        :InCobro, :InPago, :InMedioPago, :InAlmacen, :InEmitidoRecibido, "
                       ":InVencimiento, :InFormapago,"),
        QStringLiteral("                        :InCodigoCuenta, :InObservaciones, :InTesoreria, :InFechaCP, "
                       ":InRecibeDocumento, :InRecibidoDocumento )")});
    // The insert is set once and every parameter is rebound for each new bill. Primario comes from
    // the generator GeTesoreria.
    for (const TNuevoEfecto& n : Nuevos) {
        // The side comes from each new bill itself. An emitted bill carries its amount as Cobro
        // and a received one as Pago, with the other column null.
        const bool emitido = n.EmitidoRecibido == QLatin1String("Emitido");
        s.param(QStringLiteral("InFechaFra")).setDateTime(Dia(Fecha));
        // The invoice number is the first six characters of the entry's reference, the same text
        // the balancing line uses.
        s.param(QStringLiteral("InFactura")).setString(Asiento.Referencia.left(6));
        s.param(QStringLiteral("InTercero")).setInteger(ultimo.Tercero);
        s.param(QStringLiteral("InDenominacion")).setString(ultimo.Denominacion);
        if (emitido) {
            s.param(QStringLiteral("InCobro")).setDouble(n.Importe);
            s.param(QStringLiteral("InPago")).setNull();
        } else {
            s.param(QStringLiteral("InCobro")).setNull();
            s.param(QStringLiteral("InPago")).setDouble(n.Importe);
        }
        s.param(QStringLiteral("InMedioPago")).setString(n.MedioPago);
        s.param(QStringLiteral("InAlmacen")).setInteger(0);
        s.param(QStringLiteral("InEmitidoRecibido")).setString(n.EmitidoRecibido);
        FechaONula(s.param(QStringLiteral("InVencimiento")), n.Vencimiento);
        s.param(QStringLiteral("InFormapago")).setInteger(n.FormaPago);
        // The account typed in the list, the marked bills' own when left empty.
        const QString cuenta = n.CodigoCuenta.trimmed();
        s.param(QStringLiteral("InCodigoCuenta")).setString(cuenta.isEmpty() ? ultimo.CodigoCuenta : cuenta);
        // Observaciones is cut to 50 characters. A new bill starts with no treasury account, no
        // settlement date and its document marked not received.
        s.param(QStringLiteral("InObservaciones")).setString(n.Observaciones.left(50));
        s.param(QStringLiteral("InTesoreria")).setString(QString());
        s.param(QStringLiteral("InFechaCP")).setNull();
        s.param(QStringLiteral("InRecibeDocumento")).setString(n.RecibeDocumento);
        s.param(QStringLiteral("InRecibidoDocumento")).setString(QStringLiteral("No"));
        s.execQuery();
    }

    QString numero;
    // An entry is built only when Escribe is set; otherwise only the bills change and an empty
    // number is returned.
    if (Asiento.Escribe) {
        negocio::AsientoDiario asiento;
        asiento.Periodo = Asiento.Periodo;
        asiento.Departamento = Asiento.Departamento;
        asiento.Serie = Asiento.Serie;
        // Each line's Fecha holds only day and month as "ddMM", while FechaAsiento holds the full
        // day.
        const QString diaMes = Fecha.toString(QStringLiteral("ddMM"));
        auto escribe = [&](const QString& codigo, const QString& denominacion, const QString& factura, qint32 concepto,
                           double debe, double haber) {
            negocio::ApunteDiario a;
            a.Codigo = codigo;
            a.Denominacion = denominacion;
            a.Factura = factura;
            a.Fecha = diaMes;
            a.FechaAsiento = Dia(Fecha);
            a.Concepto = concepto;
            a.Observaciones = QStringLiteral("");
            a.Debe = negocio::NuloSiCero(debe);
            a.Haber = negocio::NuloSiCero(haber);
            asiento.Apuntes.push_back(std::move(a));
        };
        double debe = 0, haber = 0;
        for (const TEfecto& e : marcados) {
            if (e.Cobro == 0 && e.Pago == 0) continue;  // moves nothing
            // A positive collection is credited to its account and a negative one debited with its
            // absolute value. A positive payment is debited and a negative one credited. For
            // example, collections of 100 and 50 give two credit lines and haber 150.
            if (e.Cobro != 0) {
                const double a = std::abs(e.Cobro);
                escribe(e.CodigoCuenta, e.Denominacion, e.Factura, Asiento.ConceptoCobros, e.Cobro > 0 ? 0 : a,
                        e.Cobro > 0 ? a : 0);
                (e.Cobro > 0 ? haber : debe) += a;
            } else {
                const double a = std::abs(e.Pago);
                escribe(e.CodigoCuenta, e.Denominacion, e.Factura, Asiento.ConceptoPagos, e.Pago > 0 ? a : 0,
                        e.Pago > 0 ? 0 : a);
                (e.Pago > 0 ? debe : haber) += a;
            }
        }
        // The balancing line takes the difference on the side it lacks, so that the entry balances
        // also when the bills add up below zero.
        const double diferencia = Redondea(haber - debe);
        // With haber 150 and debe 0, the difference is 150 and a debit line of 150 goes to the
        // latest bill's account. A single collection of -30 gives debe 30 and a difference of -30,
        // so a credit line of 30 is written.
        if (diferencia != 0)
            escribe(ultimo.CodigoCuenta, ultimo.Denominacion, Asiento.Referencia.left(6), Asiento.ConceptoVarios,
                    diferencia > 0 ? diferencia : 0, diferencia > 0 ? 0 : -diferencia);
        // Numbered under the series' lock, with the bills' changes in the same transaction.
        numero = asiento.Apuntes.empty()
                     ? negocio::Diario(*db).Numera(tr, Asiento.Serie, Asiento.Departamento, Asiento.Periodo)
                     : negocio::Diario(*db).Graba(tr, asiento);
    }
    // One commit covers the updates, the inserts and the entry. If every marked bill moved nothing
    // and no balancing line was needed, the series only gave a number through Numera.
    // AsientoActual changes only after a successful commit, and only when a number was obtained.
    g.commit();
    if (!numero.isEmpty()) m_.DMConta().AsientoActual = numero;
    return numero;
}
