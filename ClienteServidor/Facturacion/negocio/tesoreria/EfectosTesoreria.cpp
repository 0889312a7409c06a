/*
 * Turns the bills a user has marked into bills of exchange, reading the marked rows, rewriting
 * them and posting the journal entry, all in one transaction. AplicaEfecto reads the user's marked
 * receivables or payables from Tesoreria. For each nonzero amount it builds a pair of lines moving
 * the debt from the third party's account to the effects account. It repoints each row to that
 * account with the new due date, and passes the lines to GrabaAsiento. The commit comes only after
 * the entry is written. BuscaPagare separately finds a received remittance whose total matches a
 * typed amount.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/EfectosTesoreria.h"

#include <cmath>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ContabilizacionTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/db/Value.h"

const QString EfectosTesoreria::kNadaQueContabilizar = QStringLiteral("Nada que Contabilizar ...");
const QString EfectosTesoreria::kSinCuentaEfectos =
    QStringLiteral("Configure Cuenta de Efectos en Configuración ...");

namespace {

// The values of one marked row that AplicaEfecto needs after the select has closed.
struct TBill {
    double Primario = 0, Importe = 0;
    QString CodigoCuenta, Factura, Observaciones;
    fb::Value Almacen;
};

}  // namespace

QDate EfectosTesoreria::FechaDelPeriodo(const QDate& Fecha, const QString& Periodo) {
    if (!Fecha.isValid()) return QDate();
    // Keeps the day and month and takes the year from the last four characters of Periodo. A 29
    // February in a year that is not a leap year gives an invalid QDate.
    return QDate(FuncionesTexto::TextoToEntero(Periodo.trimmed().right(4)), Fecha.month(), Fecha.day());
}

QString EfectosTesoreria::GrabaAsiento(fb::Transaction& tr, const QString& Serie, qint32 Departamento,
                                      const QString& Periodo, const std::vector<TApunte>& Lineas) {
    negocio::Diario diario(*tr.database());
    // With no lines, the entry number comes from Numera alone and no line is recorded.
    if (Lineas.empty()) return diario.Numera(tr, Serie, Departamento, Periodo);
    negocio::AsientoDiario asiento;
    asiento.Periodo = Periodo;
    asiento.Departamento = Departamento;
    asiento.Serie = Serie;
    for (const TApunte& l : Lineas) {
        const QDate fechaAsiento = FechaDelPeriodo(l.Fecha, Periodo);
        // This throw happens before diario.Graba, so this call writes no line of the entry.
        if (!fechaAsiento.isValid()) throw Rechazo("Fecha Incorrecta ...");
        negocio::ApunteDiario a;
        a.Codigo = l.Codigo;
        a.Denominacion = l.Denominacion.trimmed();
        a.Factura = negocio::NuloSiNulo(l.Factura);
        // Fecha keeps only the day and month as text, "ddMM". FechaAsiento carries the full date
        // with the period's year.
        a.Fecha = l.Fecha.toString(QStringLiteral("ddMM"));
        a.FechaAsiento = fechaAsiento.startOfDay();
        a.Concepto = l.Concepto;
        a.Observaciones = negocio::NuloSiNulo(l.Observaciones);
        a.ContraPartida = negocio::NuloSiNulo(l.ContraPartida);
        a.Coste = l.Coste;
        // Debe and Haber are rounded to two decimals before NuloSiCero, so 10.005 and 10.0049 are
        // not both kept as typed.
        a.Debe = negocio::NuloSiCero(FuncionesTexto::Redondea(l.Debe, 2));
        a.Haber = negocio::NuloSiCero(FuncionesTexto::Redondea(l.Haber, 2));
        asiento.Apuntes.push_back(std::move(a));
    }
    return diario.Graba(tr, asiento);
}

EfectosTesoreria::TParametros EfectosTesoreria::ParametrosSesion(Clase clase) {
    const ContabilizacionTesoreria::TParametros c = ContabilizacionTesoreria::ParametrosSesion();
    const TRegistroAp& ap = TAp();
    TParametros p;
    p.Usuario = c.Usuario;
    p.Departamento = c.Departamento;
    p.Serie = c.Serie;
    p.Periodo = c.Periodo;
    // The class chooses both the journal concept and the effects account. The account is only
    // checked later in AplicaEfecto, and only once there are bills to convert.
    p.Concepto = clase == Clase::Cobros ? c.ConceptoCobros : c.ConceptoPagos;
    p.CuentaEfectos =
        QString(clase == Clase::Cobros ? QString(ap.CobroEfectoAntiguoTE) : QString(ap.PagoEfectoAntiguoTE)).trimmed();
    p.FechaTrabajo = CobrosPagos::FechaDatos(QString(ap.FechaTrabajo), ap.Periodo);
    return p;
}

EfectosTesoreria::TResultado EfectosTesoreria::AplicaEfecto(Clase clase, const TParametros& p,
                                                           const QDate& Vencimiento) {
    TResultado r;
    // An invalid due date throws before any transaction opens.
    if (!Vencimiento.isValid()) throw Rechazo("Fecha Incorrecta ...");
    const bool cobros = clase == Clase::Cobros;
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    std::vector<TBill> bills;
    {
        fb::Statement q(tr.database(), &tr);
        q.setSql(QStringList{QStringLiteral("select * from Tesoreria T"),
                             QStringLiteral(" where EmitidoRecibido = :InClase"),
                             QStringLiteral("   and Z(ISeleccion) = :InUsuario"), QStringLiteral(" order by Primario")});
        // Receivables are the rows marked Emitido and their amount is read from Cobro. Payables
        // are the rows marked Recibido and their amount is read from Pago.
        q.param(QStringLiteral("InClase")).setString(cobros ? QStringLiteral("Emitido") : QStringLiteral("Recibido"));
        q.param(QStringLiteral("InUsuario")).setInteger(p.Usuario);
        for (q.execQuery(); !q.eof(); q.next()) {
            TBill b;
            b.Primario = q.field(QStringLiteral("Primario")).asDouble();
            const fb::Value& v = q.field(cobros ? QStringLiteral("Cobro") : QStringLiteral("Pago"));
            // A null amount counts as 0. That bill is still converted below but adds no lines.
            b.Importe = v.isNull() ? 0 : FuncionesTexto::Redondea(v.asDouble(), 2);
            b.CodigoCuenta = q.field(QStringLiteral("CodigoCuenta")).asString().trimmed();
            b.Factura = q.field(QStringLiteral("Factura")).asString();
            b.Observaciones = q.field(QStringLiteral("Observaciones")).asString();
            b.Almacen = q.field(QStringLiteral("Almacen"));
            bills.push_back(std::move(b));
        }
        q.close();
    }
    // With nothing marked, the result has Aplicado false and no error, even when no effects
    // account is configured.
    if (bills.empty()) return r;
    // Checked only after the read, and before any line is built or any row is updated.
    if (p.CuentaEfectos.isEmpty()) throw Rechazo(kSinCuentaEfectos.toStdString());

    std::vector<TApunte> lineas;
    TDMConta& conta = m_.DMConta();
    const QString nombreEfectos = conta.SacaNombreCuenta(p.CuentaEfectos);
    fb::Statement convierte(tr.database(), &tr);
    // Observaciones takes the row's Denominacion. The journal lines use the remarks read earlier,
    // before this overwrite.
    convierte.setSql(QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("   set ISeleccion = null,"),
                                 QStringLiteral("       Vencimiento = :InVencimiento,"),
                                 QStringLiteral("       Observaciones = Denominacion,"),
                                 QStringLiteral("       CodigoCuenta = :InCuenta"),
                                 QStringLiteral(" where Primario = :InPrimario")});
    for (const TBill& b : bills) {
        // Every bill converted moves its own debt: two lines each.
        if (b.Importe != 0) {
            const double a = std::abs(b.Importe);
            const bool positivo = b.Importe > 0;
            TApunte l;
            l.Factura = b.Factura;
            l.Observaciones = b.Observaciones;
            l.Coste = b.Almacen;
            l.Fecha = p.FechaTrabajo;
            l.Concepto = p.Concepto;
            // A receivable leaves the customer's credit side for the effects' debit; a payable
            // the other way round; a negative amount swaps them.
            const bool terceroAlHaber = cobros == positivo;
            // Traced: a receivable of 100 gives the customer a credit of 100 and the effects
            // account a debit of 100. A receivable of -30 gives the customer a debit of 30 and
            // effects a credit of 30. A payable of 50 gives the supplier a debit of 50 and effects
            // a credit of 50.
            l.Codigo = b.CodigoCuenta;
            l.Denominacion = conta.SacaNombreCuenta(b.CodigoCuenta);
            l.Debe = terceroAlHaber ? 0 : a;
            l.Haber = terceroAlHaber ? a : 0;
            lineas.push_back(l);
            l.Codigo = p.CuentaEfectos;
            l.Denominacion = nombreEfectos;
            // The second line repeats the first on the effects account with its sides swapped, so
            // each pair balances.
            std::swap(l.Debe, l.Haber);
            lineas.push_back(l);
            r.Lineas += 2;
        }
        // Every marked bill is repointed, including those whose amount is zero. All the parameters
        // are bound again for each row.
        convierte.param(QStringLiteral("InVencimiento")).setDateTime(Vencimiento.startOfDay());
        convierte.param(QStringLiteral("InCuenta")).setString(p.CuentaEfectos);
        convierte.param(QStringLiteral("InPrimario")).setDouble(b.Primario);
        convierte.execQuery();
        convierte.close();
    }
    // The lines go in after every bill is converted; the entry as a whole, or nothing.
    const QString asiento = GrabaAsiento(tr, p.Serie, p.Departamento, p.Periodo, lineas);
    // The rows' updates and the entry are committed together, or an exception leaves before this
    // commit with neither.
    g.commit();
    // AsientoActual changes only after a successful commit. When every amount was zero, Aplicado
    // is still true with Lineas at 0.
    conta.AsientoActual = asiento;
    r.Aplicado = true;
    r.Asiento = asiento;
    r.Efectos = static_cast<int>(bills.size());
    return r;
}

double EfectosTesoreria::ImportePagare(const QString& Importe) {
    QString t = Importe.trimmed();
    // Either mark is the decimal one; beside a comma, points can only be thousands.
    if (!t.contains(u',')) t.replace(u'.', u',');
    return FuncionesTexto::TextoToReal(t);
}

std::optional<EfectosTesoreria::TPagare> EfectosTesoreria::BuscaPagare(const QString& Importe) {
    // Only received rows with a nonzero remittance are grouped, by remittance, third party and due
    // date.
    const double importe = ImportePagare(Importe);
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Statement q(&m_.DMFactu().DataFactu, &g.transaction());
    q.setSql(QStringList{QStringLiteral("select NumeroRemesa, Tercero,"),
                         QStringLiteral("       Vencimiento, Sum( Pago ) as Pago from Tesoreria"),
                         QStringLiteral(" where EmitidoRecibido = 'Recibido'"),
                         QStringLiteral("   and Z( NumeroRemesa ) <> 0"),
                         QStringLiteral(" group by NumeroRemesa, Tercero, Vencimiento"),
                         QStringLiteral("having Sum( Pago ) >= :InPagoD"), QStringLiteral("   and Sum( Pago ) <= :InPagoH")});
    // Any group whose total is within 0.1 of the amount matches, so 250 finds totals from 249.9 to
    // 250.1.
    q.param(QStringLiteral("InPagoD")).setDouble(importe - 0.1);
    q.param(QStringLiteral("InPagoH")).setDouble(importe + 0.1);
    q.execQuery();
    std::optional<TPagare> r;
    // Only the first matching group is used. With no order by, which group that is depends on the
    // database. A null or zero total gives no result.
    if (!q.eof() && !q.field(3).isNull() && q.field(3).asDouble() != 0) {
        TPagare p;
        p.NumeroRemesa = q.field(0).asDouble();
        // A null third party becomes 0, and a null due date leaves Vencimiento unset.
        p.Tercero = q.field(1).isNull() ? 0 : static_cast<qint32>(q.field(1).asInt64());
        if (!q.field(2).isNull()) p.Vencimiento = q.field(2).asDate();
        p.Pago = q.field(3).asDouble();
        r = p;
    }
    q.close();
    return r;
}
