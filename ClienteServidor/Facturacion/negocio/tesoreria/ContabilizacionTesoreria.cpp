/*
 * Posts to the journal, in one transaction, the user's marked bills that are fully collected
 * (receivables) or fully paid (payables) and not posted yet. LeeEfectos reads them in account,
 * group and key order. Ejecucion turns each bill into a customer or supplier line, and each run of
 * bills into a cash or bank line, plus a payment-method expense line for collections. The journal
 * then numbers and writes the entry, and the bills read are flagged as posted and unmarked before
 * the commit. Ejecucion holds the entry being built, one reused expense statement and a cache of
 * account names.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/ContabilizacionTesoreria.h"

#include <QDate>
#include <cmath>
#include <map>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using Clase = ContabilizacionTesoreria::Clase;

}  // namespace

namespace {

// One bill as the run needs it.
struct TEfecto {
    double Primario = 0;
    double Importe = 0;  // the rounded amount collected or paid, signed
    QString CodigoCuenta, Tesoreria, Denominacion, Factura, Grupo, Observaciones;
    // Passed on untouched as every line's Coste.
    fb::Value Almacen;
    qint32 FormaPago = 0;
    // Stays invalid when the column is null; Comunes then throws as soon as a line is written from
    // this bill.
    QDate FechaCP;
};

// The columns a line takes from a bill: the day and month of its settlement, in the period's year.
struct TComunes {
    // Day and month only, as "ddMM": the 5th of March gives "0503".
    QString Fecha;
    QDate FechaAsiento;
    fb::Value Coste;
    QString Observaciones;
};

// Two decimals; every total is rounded with it before it is compared with 0.
double Redondea(double v) { return FuncionesTexto::Redondea(v, 2); }

// One posting run: it must be used inside the transaction it was built on, and it holds a
// reference to the parameters, which must outlive it.
class Ejecucion {
public:
    // The expense statement is set up once here and run again for each group in Gasto.
    Ejecucion(ModulosDatos& m, fb::Transaction& tr, Clase clase, const ContabilizacionTesoreria::TParametros& p)
        : m_(m), clase_(clase), p_(p), gasto_(tr.database(), &tr) {
        asiento_.Periodo = p.Periodo;
        asiento_.Departamento = p.Departamento;
        asiento_.Serie = p.Serie;
        gasto_.setSql(QStringList{QStringLiteral("select Gasto, CtaGasto from FormasPago"),
                                  QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")});
    }

    int lineas() const { return static_cast<int>(asiento_.Apuntes.size()); }
    // The entry the run built, for the journal to number and write.
    negocio::AsientoDiario& asiento() { return asiento_; }

    // The customer's or supplier's line of one bill; a bill of 0 moves nothing and gives none.
    void LineaTercero(const TEfecto& e) {
        // Such a bill writes no line, so its date is never checked here.
        if (e.Importe == 0) return;
        const double a = std::abs(e.Importe);
        const bool positivo = e.Importe > 0;
        // A collection of 121.00 credits the customer 121.00 and one of -121.00 debits it; a
        // payment of 121.00 debits the supplier under the payments' concept.
        if (clase_ == Clase::Cobros) {
            Escribe(e, e.CodigoCuenta, e.Tesoreria, e.Denominacion.trimmed(), e.Factura, p_.ConceptoCobros,
                    positivo ? 0 : a, positivo ? a : 0);
        } else {
            // A supplier's refund comes back as a collection.
            Escribe(e, e.CodigoCuenta, e.Tesoreria, NombreCuenta(e.CodigoCuenta), e.Factura,
                    positivo ? p_.ConceptoPagos : p_.ConceptoCobros, positivo ? a : 0, positivo ? 0 : a);
        }
    }

    // The expense (collections) and the cash or bank line of a group, from its last bill.
    void LineasGrupo(const TEfecto& ultimo, double total) {
        // Rounded first so that bills that cancel out, say 50.00 and -50.00, give no bank line.
        total = Redondea(total);
        if (total == 0) return;
        const double a = std::abs(total);
        const bool positivo = total > 0;
        if (clase_ == Clase::Cobros) {
            double e = 0;
            QString cuentaGasto;
            // A group of 200.00 whose method has a Gasto of 1.5 and an expense account gives 3.00
            // of expense and 197.00 to the bank, balancing the 200.00 credited to the customers.
            Gasto(ultimo.FormaPago, a, e, cuentaGasto);
            if (e != 0)
                Escribe(ultimo, cuentaGasto, QString(), NombreCuenta(cuentaGasto), QString(), p_.ConceptoCobros,
                        positivo ? e : 0, positivo ? 0 : e);
            const double banco = Redondea(a - e);
            Escribe(ultimo, ultimo.Tesoreria, QString(), NombreCuenta(ultimo.Tesoreria), QString(), p_.ConceptoCobros,
                    positivo ? banco : 0, positivo ? 0 : banco);
        } else {
            // Payments have no expense: the whole total is credited to the cash or bank account,
            // or debited when negative.
            Escribe(ultimo, ultimo.Tesoreria, QString(), NombreCuenta(ultimo.Tesoreria), QString(), p_.ConceptoPagos,
                    positivo ? 0 : a, positivo ? a : 0);
        }
    }

private:
    TComunes Comunes(const TEfecto& e) const {
        TComunes c;
        // Thrown for a bill whose FechaCP was null; it leaves Contabiliza before its commit.
        if (!e.FechaCP.isValid()) throw std::runtime_error("Efecto sin fecha de cobro o pago");
        c.Fecha = e.FechaCP.toString(QStringLiteral("ddMM"));
        // Periodo must read as a year: a non-numeric one gives year 0, an invalid date and the
        // throw below.
        c.FechaAsiento = QDate(p_.Periodo.toInt(), e.FechaCP.month(), e.FechaCP.day());
        // The 29th of February of a period that has none.
        if (!c.FechaAsiento.isValid()) throw std::runtime_error("Fecha Incorrecta ...");
        c.Coste = e.Almacen;
        c.Observaciones = e.Observaciones;
        return c;
    }

    // The method's Gasto is a percentage of the group's total. With no such method, a 0 percentage
    // or an empty account, the expense is 0 and cuenta is left as the caller passed it.
    void Gasto(qint32 formaPago, double total, double& gasto, QString& cuenta) {
        gasto_.param(QStringLiteral("InCodigoFormasPago")).setInteger(formaPago);
        gasto_.execQuery();
        double porcentaje = 0;
        if (!gasto_.eof()) {
            porcentaje = gasto_.field(0).asDouble();
            cuenta = gasto_.field(1).asString().trimmed();
        }
        // Closed so the same statement can run again for the next group.
        gasto_.close();
        gasto = porcentaje != 0 && !cuenta.isEmpty() ? Redondea(porcentaje * total / 100) : 0;
    }

    // The account's name, asked once per run.
    QString NombreCuenta(const QString& cuenta) {
        auto it = nombres_.find(cuenta);
        // The first use of an account asks DMConta; later uses come from nombres_.
        if (it == nombres_.end()) it = nombres_.emplace(cuenta, m_.DMConta().SacaNombreCuenta(cuenta)).first;
        return it->second;
    }

    void Escribe(const TEfecto& e, const QString& codigo, const QString& contraPartida, const QString& denominacion,
                 const QString& factura, qint32 concepto, double debe, double haber) {
        // Every line takes its date, cost and remarks from the bill it is given; a group's lines
        // use the group's last bill.
        const TComunes c = Comunes(e);
        negocio::ApunteDiario a;
        a.Codigo = codigo;
        a.Denominacion = denominacion;
        a.Factura = negocio::NuloSiNulo(factura);
        a.Fecha = c.Fecha;
        a.FechaAsiento = c.FechaAsiento.startOfDay();
        a.Concepto = concepto;
        a.Observaciones = c.Observaciones;
        a.ContraPartida = negocio::NuloSiNulo(contraPartida);
        a.Coste = c.Coste;
        a.Debe = negocio::NuloSiCero(debe);
        a.Haber = negocio::NuloSiCero(haber);
        asiento_.Apuntes.push_back(std::move(a));
    }

    ModulosDatos& m_;
    Clase clase_;
    const ContabilizacionTesoreria::TParametros& p_;
    negocio::AsientoDiario asiento_;
    fb::Statement gasto_;
    std::map<QString, QString> nombres_;
};

// Rows come in the order of SentenciaEfectos, which the grouping in Contabiliza relies on; the
// amount read is the rounded column, not the raw one.
std::vector<TEfecto> LeeEfectos(fb::Transaction& tr, Clase clase, qint32 usuario) {
    fb::Statement q(tr.database(), &tr);
    q.setSql(ContabilizacionTesoreria::SentenciaEfectos(clase));
    q.param(QStringLiteral("InUsuario")).setInteger(usuario);
    const QString redondeado = clase == Clase::Cobros ? QStringLiteral("CobradoRedondeado") : QStringLiteral("PagadoRedondeado");
    std::vector<TEfecto> efectos;
    for (q.execQuery(); !q.eof(); q.next()) {
        TEfecto e;
        e.Primario = q.field(QStringLiteral("Primario")).asDouble();
        e.Importe = q.field(redondeado).asDouble();
        e.CodigoCuenta = q.field(QStringLiteral("CodigoCuenta")).asString().trimmed();
        e.Tesoreria = q.field(QStringLiteral("Tesoreria")).asString().trimmed();
        e.Denominacion = q.field(QStringLiteral("Denominacion")).asString();
        e.Factura = q.field(QStringLiteral("Factura")).asString();
        e.Grupo = q.field(QStringLiteral("Grupo")).asString().trimmed();
        e.Observaciones = q.field(QStringLiteral("Observaciones")).asString();
        e.Almacen = q.field(QStringLiteral("Almacen"));
        e.FormaPago = q.field(QStringLiteral("Formapago")).asInteger();
        const fb::Value& fecha = q.field(QStringLiteral("FechaCP"));
        if (!fecha.isNull()) e.FechaCP = fecha.asDate();
        efectos.push_back(std::move(e));
    }
    q.close();
    return efectos;
}

}  // namespace

// Collections compare the amounts rounded to two decimals and payments compare them as stored;
// both keep only bills marked by this user and not yet posted.
QStringList ContabilizacionTesoreria::SentenciaEfectos(Clase clase) {
    // The order groups the bills settled through one account; the key keeps equal groups stable.
    if (clase == Clase::Cobros)
        return {QStringLiteral("select T.*, Round( T.Cobrado, 2 ) as CobradoRedondeado from Tesoreria T"),
                QStringLiteral(" where EmitidoRecibido = 'Emitido'"),
                QStringLiteral("   and Round(Z(Cobro),2 ) = Round(z(Cobrado), 2 )"),
                QStringLiteral("   and Z(ISeleccion) = :InUsuario"),
                QStringLiteral("   and TrimM(Contabilizado) <> 'Si'"),
                QStringLiteral("order By Tesoreria, Grupo, Primario")};
    return {QStringLiteral("select T.*, Round( T.Pagado, 2 ) as PagadoRedondeado from Tesoreria T"),
            QStringLiteral(" where EmitidoRecibido = 'Recibido'"),
            QStringLiteral("   and z(Pago) = z(Pagado)"),
            QStringLiteral("   and Z(ISeleccion) = :InUsuario"),
            QStringLiteral("   and TrimM(Contabilizado) <> 'Si'"),
            QStringLiteral("order By Tesoreria, Grupo, Primario")};
}

ContabilizacionTesoreria::TParametros ContabilizacionTesoreria::ParametrosSesion() {
    const TRegistroAp& ap = TAp();
    TParametros p;
    p.Usuario = ap.CodigoUsuario;
    // The window's department: the link's when set, else the user's, and 1 for none or all.
    qint32 d = 0;
    // A user's department of 99 and no link gives 1; a user's 5 and no link gives 5; a link of 3
    // gives 3, whatever the user's department.
    if (ap.DepartamentoUsuario == 0 || ap.DepartamentoUsuario == 99) d = 1;
    if (ap.DepartamentoEnlaceTE != 0) d = ap.DepartamentoEnlaceTE;
    if (d == 0) d = ap.DepartamentoUsuario;
    p.Departamento = d;
    p.Serie = ap.SerieAsientoEnlaceTE;
    p.Periodo = ap.Periodo;
    p.ConceptoCobros = ap.Cobros;
    p.ConceptoPagos = ap.Pagos;
    return p;
}

ContabilizacionTesoreria::TResultado ContabilizacionTesoreria::Contabiliza(Clase clase, const TParametros& p) {
    TResultado r;
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    const std::vector<TEfecto> efectos = LeeEfectos(tr, clase, p.Usuario);
    // Nothing marked and settled: r is returned as built, before any write or number is taken.
    if (efectos.empty()) return r;

    Ejecucion run(m_, tr, clase, p);
    // A group: consecutive bills of one non-empty group through one account.
    QString grupoAbierto;
    double total = 0;
    const TEfecto* ultimo = nullptr;
    for (const TEfecto& e : efectos) {
        // A bill with no group gets an empty key, so it always closes the run before it and forms
        // a run of its own; the account is part of the key, so one group through two accounts
        // makes two runs.
        const QString grupo = e.Grupo.isEmpty() ? QString() : e.Grupo + QLatin1Char('|') + e.Tesoreria;
        // For A and B in group G1 through one account, then C with no group: B closes nothing, C
        // closes A+B with one bank line from B's data, and the call after the loop closes C alone.
        if (ultimo && (grupo.isEmpty() || grupo != grupoAbierto)) {
            run.LineasGrupo(*ultimo, total);
            total = 0;
        }
        grupoAbierto = grupo;
        run.LineaTercero(e);
        total += e.Importe;
        // Points into efectos, which is never resized, so the pointer stays valid.
        ultimo = &e;
    }
    // efectos is not empty here, so ultimo is set.
    run.LineasGrupo(*ultimo, total);
    // Numbered under the series' lock: the number is this run's until the commit. Bills that all
    // came to nothing still take the number, with no line.
    negocio::Diario diario(m_.DMFactu().DataFactu);
    const QString asiento = run.lineas() == 0 ? diario.Numera(tr, p.Serie, p.Departamento, p.Periodo)
                                              : diario.Graba(tr, run.asiento());

    // Exactly the bills read are flagged and unmarked.
    fb::Statement marca(tr.database(), &tr);
    marca.setSql(QStringList{QStringLiteral("update Tesoreria"),
                             QStringLiteral("   set Contabilizado = :InContabilizado, ISeleccion = null"),
                             QStringLiteral(" where Primario = :InPrimario")});
    // Prepared once, then run for each bill by its key.
    marca.prepare();
    for (const TEfecto& e : efectos) {
        marca.param(QStringLiteral("InContabilizado")).setString(QStringLiteral("Si"));
        marca.param(QStringLiteral("InPrimario")).setDouble(e.Primario);
        marca.execQuery();
    }
    // Nothing read or written is committed until here; any throw above leaves before this point.
    g.commit();

    // The entry's number is handed to the accounting module only after the commit.
    m_.DMConta().AsientoActual = asiento;
    r.Contabilizado = true;
    r.Asiento = asiento;
    r.Efectos = static_cast<int>(efectos.size());
    // 0 when every amount came to nothing; Asiento still holds the number taken.
    r.Lineas = run.lineas();
    return r;
}
