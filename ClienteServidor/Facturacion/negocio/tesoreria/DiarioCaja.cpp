/*
 * Posts the collected bills of table Tesoreria (EmitidoRecibido 'Emitido', not yet Contabilizado
 * 'Si') to the journal, in passes by payment medium. Each pass reads its bills with SentenciaPase
 * and drops those with nothing collected. It then cuts the bills into runs of equal Grupo key and
 * writes one entry per run through negocio::Diario: a line per bill, then a closing cash line or
 * fee-and-bank lines. Finally it flags the bills posted, all in one transaction that commits only
 * at the end. Contabiliza chains the passes, records each failed pass and goes on. The file also
 * builds the treasury listing.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/DiarioCaja.h"

#include <QLoggingCategory>
#include <cmath>
#include <map>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ConsultaListadoTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FilasTesoreria.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

Q_LOGGING_CATEGORY(lcDiarioCaja, "dalmuro.tesoreria.diariocaja")

namespace {

using Pase = DiarioCaja::Pase;

// Every test against zero goes through this two-decimal rounding, so a leftover such as 1e-12 from
// adding amounts counts as zero.
double Redondea(double v) { return FuncionesTexto::Redondea(v, 2); }

// These are the two passes tied to the session's cash box. They filter on :InCaja and balance each
// group with a single cash line.
bool EsCaja(Pase p) { return p == Pase::EfectivoMostrador || p == Pase::CobrosCaja; }

// One bill as a pass reads it.
struct TEfecto {
    fb::Value Primario;
    QDate FechaCP;
    QString Factura, Tesoreria, CodigoCuenta, Observaciones;
    fb::Value Almacen;
    double Cobro = 0, Cobrado = 0;
    qint32 FormaPago = 0;
};

// The key that groups consecutive bills of a pass.
QString Grupo(Pase p, const TEfecto& e) {
    const QString dia = e.FechaCP.toString(Qt::ISODate);
    switch (p) {
        case Pase::EfectivoMostrador: return dia;
        case Pase::CobrosCaja: return dia + QLatin1Char('|') + e.Factura;
        default: return dia + QLatin1Char('|') + e.Tesoreria;
    }
}

// Holds the state of one pass inside ContabilizaPase's transaction: the entry being built, the
// journal writer, a FormasPago lookup prepared once and reused for each group, and a cache of
// account names.
class Ejecucion {
public:
    Ejecucion(ModulosDatos& m, fb::Transaction& tr, Pase pase, const DiarioCaja::TParametros& p)
        : m_(m), tr_(tr), pase_(pase), p_(p), diario_(*tr.database()), formaPago_(tr.database(), &tr) {
        formaPago_.setSql(QStringList{QStringLiteral("select CtaGasto, Gasto from FormasPago"),
                                      QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")});
        formaPago_.prepare();
    }

    // Starts the entry of the next group; the journal numbers it when it is written.
    void NuevoAsiento() {
        // A fresh AsientoDiario discards the lines of the previous group. Numbering is left to
        // Diario::Graba.
        actual_ = negocio::AsientoDiario();
        actual_.Periodo = p_.Periodo;
        actual_.Departamento = p_.Departamento;
        actual_.Serie = p_.Serie;
    }
    // Writes the entry of the group just closed, numbered after the pass's last one.
    void GrabaAsiento() {
        // A group that produced no lines writes no entry.
        if (!actual_.Apuntes.empty()) diario_.Graba(tr_, actual_);
    }

    // The customer's line of a bill: a collection is credited, a refund debited.
    void LineaCobro(const TEfecto& e) {
        // The amount is the rounded absolute of Cobrado, and the sign of Cobro picks the side.
        // Cobro 80 is credited 80; Cobro -30 (a refund) is debited 30. The counterpart is the cash
        // box on the cash passes and the bill's own account otherwise.
        const double a = std::abs(Redondea(e.Cobrado));
        const bool abono = e.Cobro < 0;
        Escribe(e.FechaCP, e.CodigoCuenta, e.Factura, e.Observaciones, EsCaja(pase_) ? p_.Caja : e.Tesoreria, e.Almacen,
                abono ? a : 0, abono ? 0 : a);
    }

    // The cash line that balances a group.
    void ApunteCaja(const QDate& fecha, const QString& observaciones, double suma) {
        // A positive sum debits the cash box and a negative one credits it. Example: a collection
        // of 100 and a refund of 30 give a sum of 70 and a cash debit of 70. That balances the
        // customer credit of 100 and debit of 30.
        Escribe(fecha, p_.Caja, QString(), observaciones, QString(), fb::Value(), suma > 0 ? suma : 0,
                suma < 0 ? -suma : 0);
    }

    // The fee of the group's payment method, then the bank or cash account with the rest.
    void ApunteBanco(const QDate& fecha, const QString& observaciones, qint32 formaPago, const QString& tesoreria,
                     double suma) {
        // When the payment method has no FormasPago row, the fee is 0. Gasto is a percentage of
        // the sum. Gasto 1.5 on a sum of 200 gives a fee of 3 debited to CtaGasto and 197 debited
        // to the bank; a sum of -200 credits 3 and 197 instead. A gasto of zero or below gives no
        // fee line.
        formaPago_.param(QStringLiteral("InCodigoFormasPago")).setInteger(formaPago);
        formaPago_.execQuery();
        QString ctaGasto;
        double gasto = 0;
        if (!formaPago_.eof()) {
            ctaGasto = filas::Texto(formaPago_, "CtaGasto");
            gasto = filas::Numero(formaPago_, "Gasto");
        }
        formaPago_.close();
        const double comision = gasto > 0 ? Redondea(gasto * suma / 100) : 0;
        const double neto = Redondea(suma - comision);
        if (comision != 0)
            Escribe(fecha, ctaGasto, QString(), observaciones, QString(), fb::Value(), comision > 0 ? comision : 0,
                    comision < 0 ? -comision : 0);
        // A fee of the whole sum leaves nothing for the bank.
        if (neto != 0)
            Escribe(fecha, tesoreria, QString(), observaciones, QString(), fb::Value(), neto > 0 ? neto : 0,
                    neto < 0 ? -neto : 0);
    }

private:
    // Each distinct account is looked up with SacaNombreCuenta only once per pass.
    QString NombreCuenta(const QString& cuenta) {
        auto it = nombres_.find(cuenta);
        if (it == nombres_.end()) it = nombres_.emplace(cuenta, m_.DMConta().SacaNombreCuenta(cuenta)).first;
        return it->second;
    }

    // Every parameter is set on every line: nothing is carried over from the line before.
    void Escribe(const QDate& fecha, const QString& codigo, const QString& factura, const QString& observaciones,
                 const QString& contraPartida, const fb::Value& coste, double debe, double haber) {
        // The entry date takes its year from the period and its day and month from the bill. A
        // period text that is not a number gives year 0, which is invalid, so the throw below also
        // catches that case.
        const QDate asientoFecha(p_.Periodo.toInt(), fecha.month(), fecha.day());
        // The 29th of February of a period that has none.
        if (!asientoFecha.isValid()) throw std::runtime_error("Fecha Incorrecta ...");
        const auto textoONulo = [](const QString& v) { return v.isEmpty() ? fb::Value() : fb::Value(v); };
        // Zero amounts are stored as null, so each line carries only its debit or only its credit.
        const auto importeONulo = [](double v) { return v == 0 ? fb::Value() : fb::Value(Redondea(v)); };
        negocio::ApunteDiario a;
        a.Codigo = codigo;
        a.Denominacion = NombreCuenta(codigo);
        a.Factura = textoONulo(factura);
        // The line's own date is day then month with no separator: the fifth of March is "0503".
        a.Fecha = fecha.toString(QStringLiteral("ddMM"));
        a.FechaAsiento = fb::Value(asientoFecha);
        a.Concepto = p_.Concepto;
        a.Observaciones = textoONulo(observaciones);
        a.ContraPartida = textoONulo(contraPartida);
        a.Coste = coste;
        a.Debe = importeONulo(debe);
        a.Haber = importeONulo(haber);
        actual_.Apuntes.push_back(std::move(a));
    }

    ModulosDatos& m_;
    fb::Transaction& tr_;
    Pase pase_;
    // Held by reference: the parameters must outlive the run. In ContabilizaPase they are its own
    // argument.
    const DiarioCaja::TParametros& p_;
    negocio::Diario diario_;
    negocio::AsientoDiario actual_;
    fb::Statement formaPago_;
    std::map<QString, QString> nombres_;
};

// The whole selection is read and the cursor closed before any line is built. A null FechaCP
// leaves an invalid date, which the pass later rejects. A null FormaPago reads as 0.
std::vector<TEfecto> LeeEfectos(fb::Transaction& tr, Pase p, int almacen, const DiarioCaja::TParametros& par) {
    fb::Statement q(tr.database(), &tr);
    AsignaSentencia(q, DiarioCaja::SentenciaPase(p, almacen, par));
    std::vector<TEfecto> efectos;
    for (q.execQuery(); !q.eof(); q.next()) {
        TEfecto e;
        e.Primario = q.field(QStringLiteral("Primario"));
        const fb::Value& f = q.field(QStringLiteral("FechaCP"));
        if (!f.isNull()) e.FechaCP = f.asDate();
        e.Factura = FilasTesoreria::TextoGuardado(q, "Factura");
        e.Tesoreria = filas::Texto(q, "Tesoreria");
        e.CodigoCuenta = filas::Texto(q, "CodigoCuenta");
        e.Observaciones = FilasTesoreria::TextoGuardado(q, "Observaciones");
        e.Almacen = q.field(QStringLiteral("Almacen"));
        e.Cobro = filas::Numero(q, "Cobro");
        e.Cobrado = filas::Numero(q, "Cobrado");
        const fb::Value& forma = q.field(QStringLiteral("FormaPago"));
        e.FormaPago = forma.isNull() ? 0 : forma.asInteger();
        efectos.push_back(std::move(e));
    }
    q.close();
    return efectos;
}

}  // namespace

// A department of 0 in the options becomes 1, and the cash-box code is trimmed. The journal
// concept comes from the collections concept option.
DiarioCaja::TParametros DiarioCaja::ParametrosSesion(const QDate& FechaD, const QDate& FechaH) {
    const TRegistroAp& ap = TAp();
    TParametros p;
    p.Caja = QString(ap.Caja).trimmed();
    p.Serie = ap.SerieAsientoEnlaceTE;
    p.Periodo = ap.Periodo;
    p.Departamento = ap.DepartamentoEnlaceTE == 0 ? 1 : ap.DepartamentoEnlaceTE;
    p.Concepto = ap.Cobros;
    p.NumeroAlmacenes = ap.NumeroAlmacenes;
    p.FechaD = FechaD;
    p.FechaH = FechaH;
    return p;
}

// "05/03" becomes "0503", giving day 5 of month 3 in the period's year. A wrong length or
// non-numeric text gives an invalid date. So does an impossible day such as "3102", through QDate
// itself.
QDate DiarioCaja::CompletaFecha(const QString& DiaMes, const QString& Periodo) {
    QString t = DiaMes;
    t.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    if (t.size() != 4) return {};
    bool okD = false, okM = false;
    const int dia = t.left(2).toInt(&okD);
    const int mes = t.mid(2, 2).toInt(&okM);
    if (!okD || !okM) return {};
    return QDate(Periodo.toInt(), mes, dia);
}

QString DiarioCaja::NombrePase(Pase p) {
    switch (p) {
        case Pase::EfectivoMostrador: return QStringLiteral("Efectivo Mostrador");
        case Pase::CobrosCaja: return QStringLiteral("Cobros Caja");
        case Pase::Tarjetas: return QStringLiteral("Tarjetas");
        case Pase::OtrosMedios: return QStringLiteral("Otros Medios");
    }
    return {};
}

// The passes differ in their filters. Counter cash takes the cash box with medium 'Efectivo
// Mostrador'. Cash collections take the cash box with any other medium. Cards take 'Tarjeta
// Crédito' on any account. Other media take any account except those two media, cash box included.
// A bill matched by two passes is taken only once, because the Contabilizado filter excludes it
// after the first pass commits.
SentenciaSQL DiarioCaja::SentenciaPase(Pase p, int Almacen, const TParametros& Par) {
    SentenciaSQL s;
    s << QStringLiteral("select * from Tesoreria");
    switch (p) {
        case Pase::EfectivoMostrador:
            s << QStringLiteral("where Tesoreria = :InCaja") << QStringLiteral("and MedioPago = 'Efectivo Mostrador'");
            break;
        case Pase::CobrosCaja:
            s << QStringLiteral("where Tesoreria = :InCaja") << QStringLiteral("and MedioPago <> 'Efectivo Mostrador'");
            break;
        case Pase::Tarjetas: s << QStringLiteral("where MedioPago = 'Tarjeta Crédito'"); break;
        case Pase::OtrosMedios:
            s << QStringLiteral("where MedioPago <> 'Tarjeta Crédito'")
              << QStringLiteral("and MedioPago <> 'Efectivo Mostrador'");
            break;
    }
    if (EsCaja(p)) s.Parametro(QStringLiteral("InCaja"), Par.Caja);
    s << QStringLiteral("and FechaCP >= :InFechaD") << QStringLiteral("and FechaCP <= :InFechaH")
      << QStringLiteral("and EmitidoRecibido = 'Emitido'") << QStringLiteral("and TrimM(Contabilizado) <> 'Si'");
    s.Parametro(QStringLiteral("InFechaD"), fb::Value(Par.FechaD));
    s.Parametro(QStringLiteral("InFechaH"), fb::Value(Par.FechaH));
    // A warehouse of 0 or below adds no warehouse filter: bills of every warehouse are read.
    if (Almacen > 0) {
        s << QStringLiteral("and Almacen = :InAlmacen");
        s.Parametro(QStringLiteral("InAlmacen"), fb::Value(Almacen));
    }
    // The leading columns match the Grupo keys, which keeps each group consecutive. Tercero and
    // Primario only fix the order inside a group.
    switch (p) {
        case Pase::EfectivoMostrador: s << QStringLiteral("order by FechaCP, Tercero, Primario"); break;
        case Pase::CobrosCaja: s << QStringLiteral("order by FechaCP, Factura, Tercero, Primario"); break;
        default: s << QStringLiteral("order by FechaCP, Tesoreria, Primario"); break;
    }
    return s;
}

// Returns the number of bills flagged. An invalid date range throws before any transaction is
// opened.
int DiarioCaja::ContabilizaPase(Pase p, int Almacen, const TParametros& Par) {
    if (!Par.FechaD.isValid() || !Par.FechaH.isValid()) throw std::runtime_error("Fecha Incorrecta ...");
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& tr = g.transaction();
    const std::vector<TEfecto> efectos = LeeEfectos(tr, p, Almacen, Par);

    // A bill with nothing collected moves nothing: it gets no line and stays as it is.
    std::vector<const TEfecto*> validos;
    for (const TEfecto& e : efectos)
        if (e.Cobro != 0 && Redondea(e.Cobrado) != 0) validos.push_back(&e);
    if (validos.empty()) return 0;

    Ejecucion run(m_, tr, p, Par);
    const bool caja = EsCaja(p);
    // The state of the open group: its key, then the date, account and payment method of its first
    // bill, and its running signed sum.
    QString grupo;
    QDate fechaGrupo;
    QString tesoreriaGrupo;
    qint32 formaPagoGrupo = 0;
    double suma = 0;
    bool primero = true;
    // The closing lines carry the observations of the bill read when the group ends.
    auto cierra = [&](const TEfecto& actual) {
        const double s = Redondea(suma);
        if (s == 0) return;
        if (caja)
            run.ApunteCaja(fechaGrupo, actual.Observaciones, s);
        else
            run.ApunteBanco(fechaGrupo, actual.Observaciones, formaPagoGrupo, tesoreriaGrupo, s);
    };
    for (const TEfecto* e : validos) {
        // One valid bill without a date aborts the whole pass, so nothing of it is committed.
        if (!e->FechaCP.isValid()) throw std::runtime_error("Efecto sin fecha de cobro");
        const QString clave = Grupo(p, *e);
        // On the first bill, or on a key change, the previous group is closed and written before
        // the new entry starts.
        if (primero || clave != grupo) {
            if (!primero) {
                cierra(*e);
                run.GrabaAsiento();
            }
            primero = false;
            suma = 0;
            grupo = clave;
            fechaGrupo = e->FechaCP;
            tesoreriaGrupo = e->Tesoreria;
            formaPagoGrupo = e->FormaPago;
            run.NuevoAsiento();
        }
        run.LineaCobro(*e);
        // A positive Cobro adds Cobrado; any other subtracts its absolute value. Example: 100
        // collected and a refund of 30 give 70.
        suma += e->Cobro > 0 ? e->Cobrado : -std::abs(e->Cobrado);
    }
    // The last group has no key change after it, so it is closed here.
    cierra(*validos.back());
    run.GrabaAsiento();

    // Only the valid bills are flagged; the skipped ones stay as they were. The posting date is
    // set to each bill's own FechaCP. The statement is prepared once and run once per bill.
    fb::Statement marca(tr.database(), &tr);
    marca.setSql(QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("   set Contabilizado = 'Si',"),
                             QStringLiteral("       FechaContabilizacion = FechaCP"),
                             QStringLiteral(" where Primario = :InPrimario")});
    marca.prepare();
    for (const TEfecto* e : validos) {
        marca.param(QStringLiteral("InPrimario")).setValue(e->Primario);
        marca.execQuery();
    }
    // One commit covers the lines and the flags, so a failure at any step leaves neither.
    g.commit();
    return static_cast<int>(validos.size());
}

namespace {

// A database error yields its own message; any other exception yields its what() text.
QString TextoFallo(const std::exception& e) {
    if (const auto* f = dynamic_cast<const fb::Error*>(&e)) return f->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

// Each pass runs in its own transaction. A failed pass is logged and recorded with its warehouse,
// and the others still run. With warehouses, each number from 1 to NumeroAlmacenes gets the two
// cash passes only. Without them, collections are imported first, outside the try, so an import
// failure propagates. The three passes then run on every warehouse.
DiarioCaja::TResultado DiarioCaja::Contabiliza(const TParametros& Par) {
    TResultado r;
    auto pasa = [&](Pase p, int a) {
        try {
            r.NumeroContabilizados += ContabilizaPase(p, a, Par);
        } catch (const std::exception& e) {
            const QString texto = TextoFallo(e);
            qCWarning(lcDiarioCaja) << "Pase" << NombrePase(p) << "almacén" << a << "anulado:" << texto;
            r.Fallos.push_back({p, a, texto});
        }
    };
    if (Par.NumeroAlmacenes > 0) {
        for (int a = 1; a <= Par.NumeroAlmacenes; ++a) {
            pasa(Pase::EfectivoMostrador, a);
            pasa(Pase::CobrosCaja, a);
        }
        return r;
    }
    r.Importacion = ImportacionCobros(m_).TraspasaCobros(Par.FechaD, Par.FechaH);
    pasa(Pase::EfectivoMostrador, 0);
    pasa(Pase::CobrosCaja, 0);
    pasa(Pase::Tarjetas, 0);
    return r;
}

// The other-media pass runs only through this separate call. Its failure goes to the given result
// the same way as in Contabiliza.
void DiarioCaja::ContabilizaOtrosMedios(const TParametros& Par, TResultado& Resultado) {
    try {
        ContabilizaPase(Pase::OtrosMedios, 0, Par);
    } catch (const std::exception& e) {
        const QString texto = TextoFallo(e);
        qCWarning(lcDiarioCaja) << "Pase Otros Medios anulado:" << texto;
        Resultado.Fallos.push_back({Pase::OtrosMedios, 0, texto});
    }
}

// Unlike CuentasCorrientes::Bancos, this list has no code prefix filter: every VBanco row is
// returned.
std::vector<DiarioCaja::TTesoreria> DiarioCaja::Tesorerias() {
    std::vector<TTesoreria> t;
    for (auto& [codigo, nombre] :
         FilasTesoreria::CodigosYNombres(m_.DMFactu().DataFactu,
                                         {QStringLiteral("select CodigoBanco, Denominacion from VBanco"),
                                          QStringLiteral(" order by CodigoBanco")}))
        t.push_back({codigo, nombre});
    return t;
}

// Rows with a blank treasury account are always excluded. An empty Tesoreria filter means every
// account. Only Cobros and Pagos add a side filter.
SentenciaSQL DiarioCaja::SentenciaLista(const TFiltroLista& f) {
    SentenciaSQL s;
    s << QStringLiteral("select * from Tesoreria") << QStringLiteral("where TrimM( Tesoreria ) <> ''");
    if (!f.Tesoreria.isEmpty()) {
        s << QStringLiteral("and Tesoreria = :InTesoreria");
        s.Parametro(QStringLiteral("InTesoreria"), f.Tesoreria);
    }
    s << QStringLiteral("and FechaCP >= :InFechaD") << QStringLiteral("and FechaCP <= :InFechaH");
    s.Parametro(QStringLiteral("InFechaD"), fb::Value(f.FechaD));
    s.Parametro(QStringLiteral("InFechaH"), fb::Value(f.FechaH));
    if (f.tipo == Tipo::Cobros) s << QStringLiteral("and EmitidoRecibido = 'Emitido'");
    if (f.tipo == Tipo::Pagos) s << QStringLiteral("and EmitidoRecibido = 'Recibido'");
    switch (f.orden) {
        case Orden::Fecha: s << QStringLiteral("order by FechaCP, Primario"); break;
        case Orden::Tesoreria: s << QStringLiteral("order by Tesoreria, Primario"); break;
        case Orden::Codigo: s << QStringLiteral("order by CodigoCuenta, Primario"); break;
    }
    return s;
}

// The subtotal field follows the chosen order, so a subtotal breaks exactly where the sort key
// changes.
void DiarioCaja::PreparaLista(IBQReportGet& l, fb::Attachment& Db, const TFiltroLista& f, const QString& Empresa,
                              const QString& Periodo, const QString& TextoD, const QString& TextoH,
                              const QString& TextoTesoreria) {
    ConsultaListadoTesoreria::Prepara(l, Db, SentenciaLista(f));
    l.OrientacionPapel = opPortrait;
    l.TamanoLetra = 7;
    l.PintaSubTotales = true;
    l.TituloListado = QStringLiteral("LISTADO DIARIO TESORERIA");
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    l.GetCamposReport.Clear();
    l.AnadeColumna(QStringLiteral("Codigocuenta"), QStringLiteral("Código Cuenta"), tpCtaDetalle, 9, false, false,
                   true);
    l.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 30, false, false,
                   true);
    l.AnadeColumna(QStringLiteral("Factura"), QStringLiteral("Factura"), tpSinPicture, 10, false, false, true);
    l.AnadeColumna(QStringLiteral("Fechafra"), QStringLiteral("Fecha Fra."), tpDate, 11, false, false, true);
    l.AnadeColumna(QStringLiteral("Tesoreria"), QStringLiteral("Tesorería"), tpSinPicture, 10, false, false, true);
    l.AnadeColumna(QStringLiteral("Fechacp"), QStringLiteral("Fecha Efec."), tpDate, 10, false, false, true);
    l.AnadeColumna(QStringLiteral("Cobrado"), QStringLiteral("Cobro"), tpEuros, 12, false, true, true);
    l.AnadeColumna(QStringLiteral("Pagado"), QStringLiteral("Pago"), tpEuros, 12, false, true, true);
    l.MuestraColumnas();
    const char* campo = f.orden == Orden::Fecha       ? "FECHACP"
                        : f.orden == Orden::Tesoreria ? "TESORERIA"
                                                      : "CODIGOCUENTA";
    IBQReportGet* p = &l;
    // The callback keeps a pointer to the listing, so the listing must stay alive as long as the
    // callback can run. A missing or null field clears the value. A date is shown in short form,
    // and any other field as trimmed text.
    l.SubTotal = [p, campo](QObject*) {
        const fb::Field* c = p->Consulta ? p->Consulta->findField(QString::fromLatin1(campo)) : nullptr;
        if (!c || c->isNull())
            p->ValorSubTotal.clear();
        else if (QLatin1String(campo) == QLatin1String("FECHACP"))
            p->ValorSubTotal = FuncionesFechas::FechaCorta(c->asDateTime().date());
        else
            p->ValorSubTotal = c->asString().trimmed();
    };
    // The header shows the date and account filters as the caller wrote them.
    l.CondicionesA =
        QStringList{QStringLiteral("Fechas: "), TextoD, TextoH, QStringLiteral("Tesoreria: "), TextoTesoreria};
    l.CondicionesB.clear();
}
