/*
 * Runs the year-end closing, and the opening of the next year, each as a single transaction on the
 * accounting database. Ejecuta builds the period context and opens a guard, with a negocio::Diario
 * and an Operacion on it. It runs the operation's body and commits, then shows success or the
 * failure. The closing undoes any earlier closing, rebuilds balances and posts a regularisation
 * entry and a closing entry from selects read fully into memory. The opening undoes any earlier
 * opening and posts one entry that mirrors the closing lines. Both then run prRecuperaSaldos for
 * the next period.
 */
#include "ClienteServidor/Facturacion/negocio/diario/CierreEjercicio.h"

#include <functional>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using Parametros = std::vector<std::pair<QString, fb::Value>>;

const QString kSatisfactoria = QStringLiteral("Operación Ocurrida Satisfactoriamente ...");
const QString kPerdidasGanancias = QStringLiteral("PERDIDAS Y GANANCIAS");
// Every year-end entry belongs to this series; graba sets it before numbering or saving.
const QString kSerie = QStringLiteral("0");

// One account's figures as a year-end select gives them.
struct Saldo {
    QString Codigo;
    QString Denominacion;
    fb::Value Debe;
    fb::Value Haber;
};

// The statements of one year-end operation, all in its one transaction: the operation's guard
// commits them together or none of them.
class Operacion {
public:
    // A single statement is reused for every step. Each call sets the SQL and parameters afresh
    // and closes the statement before the next call.
    Operacion(fb::Attachment& db, fb::Transaction& tr) : s_(&db, &tr) {}

    void Ejecuta(const QStringList& lineas, const Parametros& parametros) {
        s_.setSql(lineas);
        // Parameters are bound by name after setSql; the statement is closed each time so the next
        // step can reuse it.
        for (const auto& [nombre, valor] : parametros) s_.param(nombre).setValue(valor);
        s_.execQuery();
        s_.close();
    }

    // The closing runs this before reading TotCuentas for the period. Both operations also run it
    // for the next period once their entries are written.
    void RecuperaSaldos(const QString& periodo) {
        Ejecuta({QStringLiteral("execute procedure prRecuperaSaldos( :InPeriodo )")},
                {{QStringLiteral("InPeriodo"), fb::Value(periodo)}});
    }

    // Reads the whole select first, so that the lines posted from it never meet an open cursor.
    std::vector<Saldo> LeeSaldos(const QStringList& lineas, const Parametros& parametros) {
        std::vector<Saldo> filas;
        s_.setSql(lineas);
        for (const auto& [nombre, valor] : parametros) s_.param(nombre).setValue(valor);
        for (s_.execQuery(); !s_.eof(); s_.next())
            filas.push_back({s_.field(0).asString(), s_.field(1).asString(), s_.field(2), s_.field(3)});
        s_.close();
        return filas;
    }

    // Gives the raw statement for the chart move, which reads columns by name.
    fb::Statement& Sentencia() { return s_; }

private:
    fb::Statement s_;
};

// The columns every line of a year-end entry carries, as the year-end always wrote them: every
// column given, 0 and empty included.
negocio::ApunteDiario Linea(const QString& fecha, qint32 concepto, const QString& observaciones) {
    negocio::ApunteDiario a;
    a.Fecha = fecha;
    a.Documento = QString();
    a.Concepto = concepto;
    a.Factura = QString();
    a.Debe = 0.0;
    a.Haber = 0.0;
    a.CodigoIva = 0;
    a.Coste = 0;
    a.Observaciones = observaciones;
    a.ContraPartida = QString();
    a.TantoIva = 0.0;
    a.Definitivo = 0;
    a.SubCoste = 0;
    a.BaseImponible = 0.0;
    a.Recargo = 0.0;
    a.Punteado = 0;
    a.Revisado = 0;
    a.FraProveedor = QString();
    return a;
}

// For example, '31/03' gives '3103'.
QString SinBarras(const QString& fecha) { return QString(fecha).remove(QLatin1Char('/')); }

// The day-month and the date of an entry.
struct Fechas {
    QString Fecha;
    QString FechaAsiento;
};

// Fiscal years that do not end on 31 December carry their own end date.
Fechas FechasCierre(TDMFactu& factu, const QString& periodo, const QString& siguiente) {
    // With FechaFin '31/03', the pair is '3103' and '31/03/' followed by the next period. Without
    // it, the pair is '3112' and '31/12/' followed by the working period.
    const QString fin = factu.SacaItemConfiguracion(QStringLiteral("FechaFin"));
    if (fin.trimmed().isEmpty()) return {QStringLiteral("3112"), QStringLiteral("31/12/") + periodo};
    return {SinBarras(fin), fin + QLatin1Char('/') + siguiente};
}

Fechas FechasApertura(TDMFactu& factu, const QString& siguiente) {
    const QString inicio = factu.SacaItemConfiguracion(QStringLiteral("FechaInicio"));
    // With FechaInicio '01/04', the pair is '0104' and '01/04/' followed by the next period.
    // Without it, the pair is '0101' and '01/01/' followed by the next period.
    if (inicio.trimmed().isEmpty()) return {QStringLiteral("0101"), QStringLiteral("01/01/") + siguiente};
    return {SinBarras(inicio), inicio + QLatin1Char('/') + siguiente};
}

// A department of 0 is replaced by 1 for the year-end entries.
qint32 DepartamentoCierre(const TRegistroAp& ap) { return ap.DepartamentoUsuario == 0 ? 1 : ap.DepartamentoUsuario; }

// The message of an operation that did not complete: a refused line names its account.
void MuestraFallo(const QString& operacion, const std::exception& e) {
    // A refused journal line is reported with its account. Any other fb::Error shows its message,
    // and any other exception shows its what() text.
    if (const auto* l = dynamic_cast<const negocio::Diario::ApunteFallido*>(&e)) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("No se ha grabado el apunte de la cuenta ") + l->Cuenta +
                                                    QStringLiteral("\n") + l->message());
        return;
    }
    const QString texto =
        dynamic_cast<const fb::Error*>(&e) ? static_cast<const fb::Error&>(e).message() : QString::fromUtf8(e.what());
    core::mensaje(core::TipoMensaje::Error,
                  QStringLiteral("No se ha completado ") + operacion + QStringLiteral(" del ejercicio.\n") + texto);
}

// What both operations work on: the working period and the next one, on the service's modules.
struct Ejercicio {
    const TRegistroAp& ap;
    TDMConta& conta;
    TDMFactu& factu;
    QString periodo, siguiente;
};

// One year-end operation in its one transaction, through the journal service: committed whole
// and said so, or a failure shown with nothing changed.
void Ejecuta(const ModulosDatos& m, const QString& operacion,
             const std::function<void(const Ejercicio&, fb::TransactionGuard&, negocio::Diario&, Operacion&)>& cuerpo) {
    const QString periodo = m.Ap().Periodo;
    // The next period is derived from the working one, both taken from the Ap record when the
    // command runs.
    const Ejercicio e{m.Ap(), m.DMConta(), m.DMFactu(), periodo, TIBFunciones::AnoSiguiente(periodo)};
    fb::Attachment& db = e.factu.DataFactu;
    // The commit comes only after the whole body has run. A std::runtime_error thrown by any step
    // skips it, and the guard ends without committing.
    try {
        fb::TransactionGuard g(db);
        negocio::Diario diario(db);
        Operacion op(db, g.transaction());
        cuerpo(e, g, diario, op);
        g.commit();
        core::mensaje(core::TipoMensaje::Aviso, kSatisfactoria);
    } catch (const std::runtime_error& x) {
        // Each year-end operation is a whole user command of its own: it ends here, told once.
        MuestraFallo(operacion, x);
    }
}

}  // namespace

void CierreEjercicio::HazCierreEjercicio() {
    // A failure half-way leaves the earlier closing, the balances and the journal as they were.
    Ejecuta(m_, QStringLiteral("el cierre"),
            [](const Ejercicio& e, fb::TransactionGuard& cierre, negocio::Diario& diario, Operacion& op) {
                // Computed once, so the regularisation and the closing entry share the department.
                const qint32 departamento = DepartamentoCierre(e.ap);
                // Removing the earlier lines of the closing concept first means a repeated closing
                // replaces the last one rather than adding to it.
                diario.DeshazConcepto(cierre, e.periodo, e.ap.ConceptoCierre);
                // Without MesInicio the plain rebuild runs. With it, the bounded one runs from
                // FechaInicio plus the last two characters of the period, to FechaFin plus the
                // last two characters of the next period.
                if (e.factu.SacaItemConfiguracion(QStringLiteral("MesInicio")).trimmed().isEmpty()) {
                    op.RecuperaSaldos(e.periodo);
                } else {
                    op.Ejecuta({QStringLiteral(
                                   "execute procedure prRecuperaSaldosFechas( :InPeriodo, :InFechaD, :InFechaH )")},
                               {{QStringLiteral("InPeriodo"), fb::Value(e.periodo)},
                                {QStringLiteral("InFechaD"),
                                 fb::Value(e.factu.SacaItemConfiguracion(QStringLiteral("FechaInicio")) +
                                           QLatin1Char('/') + e.periodo.right(2))},
                                {QStringLiteral("InFechaH"),
                                 fb::Value(e.factu.SacaItemConfiguracion(QStringLiteral("FechaFin")) +
                                           QLatin1Char('/') + e.siguiente.right(2))}});
                }
                const Fechas fechas = FechasCierre(e.factu, e.periodo, e.siguiente);
                // An entry of series "0" numbered under its lock, kept where the journal screens read it.
                const auto graba = [&](negocio::AsientoDiario& a) {
                    a.Periodo = e.periodo;
                    a.Departamento = departamento;
                    a.Serie = kSerie;
                    e.conta.AsientoExtracto = a.Apuntes.empty() ? diario.Numera(cierre, kSerie, departamento, e.periodo)
                                                                : diario.Graba(cierre, a);
                };
                // A positive balance (debit over credit) goes to Haber and a negative one to Debe,
                // so each line brings the account to zero. For example, debit 150 and credit 100
                // give a saldo of 50, posted as Haber 50.
                const auto linea = [&](const Saldo& fila, const QString& observaciones, double saldo) {
                    negocio::ApunteDiario a = Linea(fechas.Fecha, e.ap.ConceptoCierre, observaciones);
                    a.FechaAsiento = fechas.FechaAsiento;
                    a.Codigo = fila.Codigo;
                    a.Denominacion = fila.Denominacion;
                    if (saldo >= 0)
                        a.Haber = saldo;
                    else
                        a.Debe = -saldo;
                    return a;
                };

                // Regularisation: every account of group 6 and up (compared as text) to zero, the
                // difference to the result account.
                negocio::AsientoDiario regulariza;
                double total = 0;
                // Accounts whose code sorts after '6' as text, read from the period's TotCuentas.
                // Codes such as '6000' and '7000' pass; '5999' does not.
                for (const Saldo& fila :
                     op.LeeSaldos({QStringLiteral("select Cu.CodigoCuentas, Cu.Denominacion, Tc.Debe, Tc.Haber"),
                                   QStringLiteral("  from Cuentas Cu, TotCuentas Tc"),
                                   QStringLiteral("where TC.Periodo = :InPeriodo"),
                                   QStringLiteral("  and Cu.CodigoCuentas = Tc.CodigoTotCuentas"),
                                   QStringLiteral("  and Cu.CodigoCuentas > :InGrupo"),
                                   QStringLiteral("order by Tc.Periodo, Tc.CodigoTotCuentas")},
                                  {{QStringLiteral("InPeriodo"), fb::Value(e.periodo)},
                                   {QStringLiteral("InGrupo"), fb::Value(QStringLiteral("6"))}})) {
                    const double saldo = TIBFunciones::Redondea(fila.Debe.asDouble() - fila.Haber.asDouble(), 2);
                    total += saldo;
                    if (saldo != 0) regulariza.Apuntes.push_back(linea(fila, QStringLiteral("Regularizacion"), saldo));
                }
                // Sums of cents carry binary noise; the line goes when the total is something in cents.
                total = TIBFunciones::Redondea(total, 2);
                // The result account takes -total. For example, if the lines sum to 30, total 30
                // is passed as -30, so the line is posted as Debe 30.
                if (total != 0)
                    regulariza.Apuntes.push_back(
                        linea({static_cast<const QString&>(e.ap.PerdidasGanancias), kPerdidasGanancias, {}, {}},
                              QStringLiteral("Regularizacion"), -total));
                // The regularisation is saved before the closing select runs. That select reads
                // Apuntes in this same transaction, so it sees these lines.
                graba(regulariza);

                // Closing: every account with lines in the period to zero.
                negocio::AsientoDiario cierreCuentas;
                // This select reads Apuntes directly rather than TotCuentas, so accounts just
                // regularised to zero give no closing line, and the result account closes with
                // what it took.
                for (const Saldo& fila :
                     op.LeeSaldos({QStringLiteral(
                                       "select Cu.CodigoCuentas, Cu.Denominacion, z(Round( sum(Ap.Debe),2) ) as Debe, "
                                       "z(Round(Sum(Ap.Haber),2) ) as Haber"),
                                   QStringLiteral("  from Cuentas Cu, Apuntes Ap"),
                                   QStringLiteral("where Ap.Periodo = :InPeriodo"),
                                   QStringLiteral("  and Ap.Codigo = Cu.CodigoCuentas"),
                                   QStringLiteral("group by Cu.CodigoCuentas, Cu.Denominacion"),
                                   QStringLiteral("order by Cu.CodigoCuentas")},
                                  {{QStringLiteral("InPeriodo"), fb::Value(e.periodo)}})) {
                    const double saldo = TIBFunciones::Redondea(fila.Debe.asDouble() - fila.Haber.asDouble(), 2);
                    if (saldo != 0) cierreCuentas.Apuntes.push_back(linea(fila, QStringLiteral("Cierre"), saldo));
                }
                // An entry with no lines still takes a number through graba.
                graba(cierreCuentas);

                // The next period is rebuilt only after both entries exist.
                op.RecuperaSaldos(e.siguiente);
            });
}

void CierreEjercicio::HazAperturaEjercicio() {
    // The move to the new chart is part of the opening's one transaction.
    Ejecuta(
        m_, QStringLiteral("la apertura"),
        [](const Ejercicio& e, fb::TransactionGuard& apertura, negocio::Diario& diario, Operacion& op) {
            const QString resultado = e.ap.PerdidasGanancias;
            // An earlier opening in the next period is removed first, so reopening replaces it.
            diario.DeshazConcepto(apertura, e.siguiente, e.ap.ConceptoApertura);
            op.RecuperaSaldos(e.periodo);

            const Fechas fechas = FechasApertura(e.factu, e.siguiente);
            negocio::AsientoDiario asiento;
            asiento.Periodo = e.siguiente;
            asiento.Departamento = DepartamentoCierre(e.ap);
            // The opening entry is numbered '000001' directly rather than through Numera, and
            // AsientoExtracto is set to the same number.
            asiento.Asiento = QStringLiteral("000001");
            e.conta.AsientoExtracto = QStringLiteral("000001");
            const auto linea = [&](const QString& codigo, const QString& denominacion, double debe, double haber) {
                negocio::ApunteDiario a = Linea(fechas.Fecha, e.ap.ConceptoApertura, QStringLiteral("Apertura"));
                a.FechaAsiento = fechas.FechaAsiento;
                a.Codigo = codigo;
                a.Denominacion = denominacion;
                a.Debe = debe;
                a.Haber = haber;
                asiento.Apuntes.push_back(std::move(a));
            };

            // Each balance account takes back, on the other side, what its closing line carried.
            const std::vector<Saldo> cuentas = op.LeeSaldos(
                {QStringLiteral("select Cu.CodigoCuentas, Cu.Denominacion,"),
                 QStringLiteral("  ( select sum( Ap.Debe ) from Apuntes Ap where Ap.Codigo = Cu.CodigoCuentas"),
                 QStringLiteral("     and Ap.Periodo = :InPeriodo and Ap.Concepto = :InCierre ) as AsientoCierreDebe,"),
                 QStringLiteral("  ( select sum( Ap.Haber ) from Apuntes Ap where Ap.Codigo = Cu.CodigoCuentas"),
                 QStringLiteral("     and Ap.Periodo = :InPeriodo and Ap.Concepto = :InCierre ) as AsientoCierreHaber"),
                 QStringLiteral("  from Cuentas Cu"), QStringLiteral(" where Cu.CodigoCuentas < :InGrupo"),
                 QStringLiteral("   and Cu.CodigoCuentas <> :InResultado"),
                 QStringLiteral("   and Cu.CodigoCuentas not starting with '-'"),
                 QStringLiteral(" order by Cu.CodigoCuentas")},
                {{QStringLiteral("InPeriodo"), fb::Value(e.periodo)},
                 {QStringLiteral("InCierre"), fb::Value(qint64(e.ap.ConceptoCierre))},
                 {QStringLiteral("InGrupo"), fb::Value(QStringLiteral("6"))},
                 {QStringLiteral("InResultado"), fb::Value(resultado)}});
            double total = 0;
            for (const Saldo& fila : cuentas) {
                // The sides are swapped: the closing credit becomes the opening debit. Sums not
                // above 0 count as 0. For example, a null Debe and a Haber of 200 give debe 200
                // and haber 0.
                const double debe = fila.Haber.asDouble() > 0 ? fila.Haber.asDouble() : 0;
                const double haber = fila.Debe.asDouble() > 0 ? fila.Debe.asDouble() : 0;
                // The movement only decides whether a line is posted and what goes into the total;
                // the line itself carries both sides as read.
                const double movimiento = debe == haber ? 0 : TIBFunciones::Redondea(debe - haber, 2);
                total += movimiento;
                if (movimiento != 0) linea(fila.Codigo, fila.Denominacion, debe, haber);
            }
            total = TIBFunciones::Redondea(total, 2);
            // A positive total means more opening debit, so the result account takes it on Haber;
            // a total of 80 gives Haber 80.
            if (total > 0)
                linea(resultado, kPerdidasGanancias, 0, total);
            else if (total < 0)
                linea(resultado, kPerdidasGanancias, -total, 0);
            // Unlike the closing, an opening with no lines is neither numbered nor saved.
            if (!asiento.Apuntes.empty()) diario.Graba(apertura, asiento);

            // 2008 opened with the new chart: the opening lines move to the new accounts.
            if (e.siguiente == QLatin1String("2008")) {
                fb::Statement& q = op.Sentencia();
                // The old-to-new pairs come from the Configuracion rows of usuario 'NuevoPlan'.
                // They are all read before the updates reuse the statement.
                std::vector<std::pair<QString, QString>> cambios;
                q.setSql(QStringList{QStringLiteral("select * from Configuracion"),
                                     QStringLiteral("where usuario = :InUsuario")});
                q.param(QStringLiteral("InUsuario")).setString(QStringLiteral("NuevoPlan"));
                for (q.execQuery(); !q.eof(); q.next())
                    cambios.emplace_back(q.field(QStringLiteral("CodigoItem")).asString().trimmed(),
                                         q.field(QStringLiteral("ValorItem")).asString().trimmed());
                q.close();
                for (const auto& [viejo, nuevo] : cambios) {
                    q.setSql(QStringList{QStringLiteral("select CodigoCuentas from Cuentas"),
                                         QStringLiteral("where CodigoCuentas = :InCodigoCuentas")});
                    q.param(QStringLiteral("InCodigoCuentas")).setString(nuevo);
                    q.execQuery();
                    const bool existe = !q.eof() && q.field(0).asString().trimmed() == nuevo;
                    q.close();
                    // A new code missing from Cuentas is created with a fixed name before any line
                    // moves to it.
                    if (!existe)
                        op.Ejecuta({QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion )"),
                                    QStringLiteral("values( :InCodigoCuentas, 'Alta Automatica' )")},
                                   {{QStringLiteral("InCodigoCuentas"), fb::Value(nuevo)}});
                    // Punteado = 1 marks the lines already moved, so a later pair does not move
                    // them again. For example, with A to B then B to C, A's lines stay on B.
                    op.Ejecuta({QStringLiteral("update Apuntes"),
                                QStringLiteral("   set Codigo = :InNuevo, Punteado = 1"),
                                QStringLiteral(" where Codigo = :InViejo"),
                                QStringLiteral("   and Periodo = :InPeriodo"),
                                QStringLiteral("   and Concepto = :InApertura"), QStringLiteral("   and Punteado = 0")},
                               {{QStringLiteral("InNuevo"), fb::Value(nuevo)},
                                {QStringLiteral("InViejo"), fb::Value(viejo)},
                                {QStringLiteral("InPeriodo"), fb::Value(QStringLiteral("2008"))},
                                {QStringLiteral("InApertura"), fb::Value(qint64(e.ap.ConceptoApertura))}});
                }
                // Afterwards the marks are cleared on every opening line of that period.
                op.Ejecuta({QStringLiteral("update Apuntes"), QStringLiteral("   set Punteado = 0"),
                            QStringLiteral(" where Periodo = :InPeriodo"),
                            QStringLiteral("   and Concepto = :InApertura")},
                           {{QStringLiteral("InPeriodo"), fb::Value(QStringLiteral("2008"))},
                            {QStringLiteral("InApertura"), fb::Value(qint64(e.ap.ConceptoApertura))}});
            }

            // Rebuilt after the move, so the balances follow the new account codes.
            op.RecuperaSaldos(e.siguiente);
        });
}
