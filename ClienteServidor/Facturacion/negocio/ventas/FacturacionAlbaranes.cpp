// The invoicing run: the series' lock row first, then one select of the notes and one guarded
// update per note, all in one writing transaction, so that a failure leaves every note as it was.
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/CerrojoNumeracion.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AvisosDocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FechasTecleadas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kSerieIncorrecta = QStringLiteral("Serie de Facturación InCorrecta ...");
const QString kFechaFacturaIncorrecta = QStringLiteral("Fecha Factura Aparentemente Incorrecta ...");
const QString kFechaNoValida = QStringLiteral("Fecha No Valida ...");
const QString kErrorVista = QStringLiteral("Error en Vista");
const QString kTodos = QStringLiteral("Todos");
// A document number: the series and five digits; the range fields hold no more.
constexpr int kAnchoNumero = 6;

// "dd/mm", "dd/mm/yy" or "dd/mm/yyyy", slashes optional; day and month alone are of the period.
QDate LeeFecha(const QString& texto, int anioPeriodo) {
    // Spaces and slashes are dropped and any other non-digit gives an invalid date, so the digit
    // count alone picks the year. For example, "05/03/24" with a period year of 2024 becomes
    // "050324": six digits, so the year is 2024 / 100 * 100 + 24 = 2024, the month is 03 and the
    // day is 05. A day that does not exist, such as "31/02", also comes back invalid from QDate.
    QString t = texto.trimmed();
    t.remove(u'/');
    for (const QChar c : t)
        if (!c.isDigit()) return {};
    int anio = 0;
    switch (t.size()) {
        case 4: anio = anioPeriodo; break;
        case 6: anio = anioPeriodo / 100 * 100 + t.mid(4, 2).toInt(); break;
        case 8: anio = t.mid(4, 4).toInt(); break;
        default: return {};
    }
    return QDate(anio, t.mid(2, 2).toInt(), t.left(2).toInt());
}

// The last four characters of the working period, read as an integer. It is the year used for date
// defaults and for the lock number.
int AnioPeriodo() { return FuncionesTexto::TextoToEntero(TAp().Periodo.right(4)); }

// The invoice date: day and month only, never 1 January (what the field holds when left empty).
QDate FechaFactura(const QString& texto) {
    const QDate d = ventas::fechas::DiaMesDelPeriodo(texto, TAp().Periodo);
    return d.isValid() && !(d.day() == 1 && d.month() == 1) ? d : QDate();
}

// Midnight of the day. It serves both as the invoice date parameter and as the bound of the
// delivery-date range.
QDateTime Momento(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// One row of the notes select. Documento is the CabVentas key that the guarded update targets, and
// Nota is what ClaveCorte reads.
struct NotaRun {
    double Documento = 0;
    TAlbaranFacturable Nota;
};

SentenciaSQL ConsultaAlbaranes(const TFiltroFacturacion& f, const QString& Periodo) {
    const int anio = AnioPeriodo();
    // An empty bound means the first or last day of the period's year. A typed bound that does not
    // parse gives an invalid date, which is why Valida is checked before this is built.
    const QDate desde = f.FechaD.trimmed().isEmpty() ? QDate(anio, 1, 1) : LeeFecha(f.FechaD, anio);
    const QDate hasta = f.FechaH.trimmed().isEmpty() ? QDate(anio, 12, 31) : LeeFecha(f.FechaH, anio);
    SentenciaSQL q;
    q << QStringLiteral("Select C.Documento, C.Albaran, C.Cliente, C.ReferenciaCliente, C.FormaPago,")
      << QStringLiteral("       Cl.JuntaReferencias, Cl.JuntaAlbaranes")
      << QStringLiteral("From CabVentas C, Cuentas Cl")
      << QStringLiteral("where ( C.Factura is null or C.Factura = '' )")
      << QStringLiteral("  and C.Cliente = Cl.CodigoCuentas")
      << QStringLiteral("  and TrimM( Cl.PermitirAlbaran ) <> :InNoPermitido")
      << QStringLiteral("  and C.Periodo = :InPeriodo") << QStringLiteral("  and C.Albaran >= :InAlbaranD")
      << QStringLiteral("  and C.FechaAlb >= :InFechaD") << QStringLiteral("  and C.FechaAlb < :InFechaH")
      << QStringLiteral("  and C.Codigo >= :InCodigoD");
    // Customers whose trimmed PermitirAlbaran equals the InNoPermitido value are left out. Note
    // numbers are cut to kAnchoNumero characters before comparison.
    q.Parametro(QStringLiteral("InNoPermitido"), fb::Value(QStringLiteral("Ne")))
        .Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo))
        .Parametro(QStringLiteral("InAlbaranD"), fb::Value(f.AlbaranD.trimmed().left(kAnchoNumero)))
        .Parametro(QStringLiteral("InFechaD"), fb::Value(Momento(desde)))
        .Parametro(QStringLiteral("InFechaH"), fb::Value(Momento(hasta.addDays(1))))
        .Parametro(QStringLiteral("InCodigoD"), fb::Value(f.CodigoD));
    if (!f.AlbaranH.trimmed().isEmpty()) {
        q << QStringLiteral("  and C.Albaran <= :InAlbaranH");
        q.Parametro(QStringLiteral("InAlbaranH"), fb::Value(f.AlbaranH.trimmed().left(kAnchoNumero)));
    }
    // A CodigoH of 0 leaves the customer codes unbounded above, and a TipoFacturacion of 0 adds no
    // billing-type condition.
    if (f.CodigoH > 0) {
        q << QStringLiteral("  and C.Codigo <= :InCodigoH");
        q.Parametro(QStringLiteral("InCodigoH"), fb::Value(f.CodigoH));
    }
    if (f.TipoFacturacion > 0) {
        q << QStringLiteral("  and Cl.TipoFacturacion = :InTipoFacturacion");
        q.Parametro(QStringLiteral("InTipoFacturacion"), fb::Value(QString::number(f.TipoFacturacion)));
    }
    if (f.Almacen.trimmed() != kTodos) {
        q << QStringLiteral("  and C.Almacen = :InAlmacen");
        q.Parametro(QStringLiteral("InAlmacen"), fb::Value(qint64(FuncionesTexto::TextoToEntero(f.Almacen))));
    }
    // The ordering decides which notes are consecutive, and so which ones share an invoice under
    // ClaveCorte. With a single reference chosen, that reference drops out of the ordering because
    // every row holds the same value.
    if (f.ReferenciaCliente.trimmed() == kTodos) {
        q << QStringLiteral(
            "Order by C.FormaPago, C.Codigo, C.ReferenciaCliente, TrimM( C.SuPedido ), C.FechaAlb, C.Albaran");
    } else {
        q << QStringLiteral("  and C.ReferenciaCliente = :InReferencia")
          << QStringLiteral("Order by C.FormaPago, C.Codigo, TrimM( C.SuPedido ), C.FechaAlb, C.Albaran");
        q.Parametro(QStringLiteral("InReferencia"),
                    fb::Value(qint64(FuncionesTexto::TextoToEntero(f.ReferenciaCliente))));
    }
    return q;
}

// The lock row of (period, series): a run holds it until its end, so a second workstation's run
// of the same series waits and then sees the first one's invoices.
struct Cerrojo {
    // Clase and Numero together name the lock row handed to CerrojoNumeracion.
    QString Clase;
    qint64 Numero;
};

Cerrojo CerrojoSerie(const QString& Periodo, const QString& Serie) {
    // "VL" plus the series' first character, and the period's year. For example, series "A" in a
    // period ending "2024" gives ("VLA", 2024), so each series of each year has its own lock.
    return {QStringLiteral("VL") + Serie.left(1), FuncionesTexto::TextoToEntero(Periodo.right(4))};
}

// The number after the series' highest of the period, read in the run's transaction.
QString PrimerNumero(fb::Attachment& db, fb::Transaction& tr, const QString& Periodo, const QString& Serie) {
    return FuncionesTexto::SiguienteDocumento(
        NumeracionSeries::Ultimo(db, tr, NumeracionSeries::DeCabVentas(Periodo, NumeracionSeries::Factura), Serie));
}

// Every row is read into memory and the statement is closed before any update runs in the same
// transaction.
std::vector<NotaRun> LeeNotas(fb::Attachment& db, fb::Transaction& tr, const SentenciaSQL& q) {
    fb::Statement s(&db, &tr);
    AsignaSentencia(s, q);
    s.execQuery();
    std::vector<NotaRun> notas;
    while (!s.eof()) {
        NotaRun n;
        // Field positions follow the column order of the select in ConsultaAlbaranes. Reordering
        // that select means changing these indexes.
        n.Documento = s.field(0).asDouble();
        n.Nota.Albaran = filas::Texto(s, 1);
        n.Nota.Cliente = filas::Texto(s, 2);
        n.Nota.ReferenciaCliente = filas::Texto(s, 3);
        n.Nota.FormaPago = filas::Texto(s, 4);
        n.Nota.JuntaReferencias = filas::Texto(s, 5);
        n.Nota.JuntaAlbaranes = filas::Texto(s, 6);
        notas.push_back(std::move(n));
        s.next();
    }
    s.close();
    return notas;
}

// Two variants are built: the Contado one also overwrites Denominacion. Each variant is prepared
// once per attempt and reused for every note.
QStringList LineasActualiza(bool Contado) {
    QStringList l{QStringLiteral("update CabVentas"), QStringLiteral("set Factura = :InFactura,"),
                  QStringLiteral("    FechaDocumento = :InFechaDocumento,"),
                  QStringLiteral("    FechaFra = :InFechaFra")};
    if (Contado) l << QStringLiteral("   ,Denominacion = 'CONTADO'");
    // A note invoiced meanwhile by another workstation is left alone.
    l << QStringLiteral("where Documento = :InDocumento")
      << QStringLiteral("  and ( Factura is null or Factura = '' )");
    return l;
}

}  // namespace

// Each part that applies is joined with '|'. For example, references active, JuntaReferencias
// "No", customer 430001, payment method off and JuntaAlbaranes "Si" give "REF|430001". A
// JuntaAlbaranes of "No" adds the note number, so that note gets an invoice of its own.
QString FacturacionAlbaranes::ClaveCorte(const TAlbaranFacturable& Nota, bool ReferenciasActivas, bool FormaPago) {
    QStringList partes;
    if (ReferenciasActivas && Nota.JuntaReferencias.trimmed() != QLatin1String("Si")) partes << Nota.ReferenciaCliente;
    partes << Nota.Cliente;
    if (FormaPago) partes << Nota.FormaPago;
    if (Nota.JuntaAlbaranes.trimmed() == QLatin1String("No")) partes << Nota.Albaran;
    return partes.join(u'|');
}

// Only the first failing check is reported.
QString FacturacionAlbaranes::Valida(const TFiltroFacturacion& Filtro) {
    // Invoice numbers are one series character and five digits.
    if (Filtro.Serie.trimmed().size() != 1) return kSerieIncorrecta;
    if (!FechaFactura(Filtro.FechaFactura).isValid()) return kFechaFacturaIncorrecta;
    // Range dates are checked only when typed, because empty ones default to the whole year.
    for (const QString* f : {&Filtro.FechaD, &Filtro.FechaH})
        if (!f->trimmed().isEmpty() && !LeeFecha(*f, AnioPeriodo()).isValid()) return kFechaNoValida;
    return QString();
}

QString FacturacionAlbaranes::SerieOcupada(const QString& Serie) {
    return QStringLiteral("Otro puesto está facturando la serie %1. Vuelva a intentarlo.").arg(Serie.trimmed());
}

TResultadoFacturacion FacturacionAlbaranes::ProcesaFacturacion(const TFiltroFacturacion& Filtro,
                                                               const fb::WritePolicy& Politica) {
    // Refused filters throw before the lock, the connection or any option is touched.
    if (const QString rechazo = Valida(Filtro); !rechazo.isEmpty()) throw negocio::Rechazo(rechazo);
    TResultadoFacturacion r;

    const QString periodo = TAp().Periodo;
    const QString serie = Filtro.Serie.trimmed();
    const QDate fecha = FechaFactura(Filtro.FechaFactura);
    // Stored as day and month only. For example, 5 March gives "0503".
    const QString fechaDocumento = fecha.toString(QStringLiteral("ddMM"));
    // The options are read once, before the transaction, so retries use the same values.
    const bool formaPago = FuncionesTexto::EsSi(OpVentas().FormaPagoCV.texto());
    const bool aridos = OpVentas().AridosCV.texto() == QLatin1String("Si");
    const QString ctaTpv = OpVentas().CtaTpvCV.texto().trimmed();
    const SentenciaSQL consulta = ConsultaAlbaranes(Filtro, periodo);
    const Cerrojo cerrojo = CerrojoSerie(periodo, serie);
    fb::Attachment& db = DMFactu().DataFactu;

    QElapsedTimer reloj;
    reloj.start();
    std::vector<TDocumentoCambiado> cambiados;
    try {
        // Runs on db before the writing transaction begins, outside the body that may be retried.
        CerrojoNumeracion::Crea(db, cerrojo.Clase, cerrojo.Numero);
        // A run that met another workstation's lock runs again whole, from the lock on.
        const auto corre = [&](fb::Transaction& tr) {
            // A retried attempt starts from an empty result and an empty change list, so nothing
            // from the abandoned attempt is counted or announced.
            r = TResultadoFacturacion();
            cambiados.clear();
            // The lock is taken before the notes are read, so a run that had to wait reads the
            // notes only after the other workstation's run has finished.
            CerrojoNumeracion::Toma(db, tr, cerrojo.Clase, cerrojo.Numero);
            const std::vector<NotaRun> notas = LeeNotas(db, tr, consulta);
            // With no notes nothing is written, the result stays at zero and the change list stays
            // empty.
            if (notas.empty()) return;

            fb::Statement normal(&db, &tr), contado(&db, &tr);
            normal.setSql(LineasActualiza(false));
            contado.setSql(LineasActualiza(true));
            QString actual, clave;
            // The first candidate is the number after the series' highest of the period.
            QString siguiente = PrimerNumero(db, tr, periodo, serie);
            bool usada = false;  // the current number has a note: an unused one is taken again
            for (const NotaRun& n : notas) {
                const QString k = ClaveCorte(n.Nota, Filtro.ReferenciasActivas, formaPago);
                if (actual.isEmpty() || k != clave) {
                    // On a key change the next group gets the number after the current one, unless
                    // no note was written under the current one (every note was skipped). In that
                    // case the same number is offered again, so skipped groups leave no gap.
                    if (!actual.isEmpty()) siguiente = usada ? FuncionesTexto::SiguienteDocumento(actual) : actual;
                    // TomaNumero registers the number in this transaction, starting from the
                    // candidate.
                    actual = NumeracionSeries::TomaNumero(db, tr, periodo, NumeracionSeries::Factura, siguiente);
                    clave = k;
                    usada = false;
                }
                // The Contado variant applies only when the aridos option is on and the note's
                // customer is the configured TPV account.
                fb::Statement& u = aridos && n.Nota.Cliente == ctaTpv ? contado : normal;
                u.param(QStringLiteral("InFactura")).setString(actual);
                u.param(QStringLiteral("InFechaDocumento")).setString(fechaDocumento);
                u.param(QStringLiteral("InFechaFra")).setDateTime(Momento(fecha));
                u.param(QStringLiteral("InDocumento")).setDouble(n.Documento);
                u.execQuery();
                // Zero rows means the guarded where found Factura already set. The note is counted
                // as skipped and does not mark the number as used.
                if (u.rowsAffected() == 0) {
                    ++r.Saltados;
                    qCInfo(lcNegocio, "Albarán %s facturado por otro puesto: se deja", qUtf8Printable(n.Nota.Albaran));
                    continue;
                }
                cambiados.push_back({n.Documento, actual});
                // An invoice is counted and listed on the first note actually written under its
                // number, so each number appears in Numeros at most once.
                if (!usada) {
                    usada = true;
                    ++r.Facturas;
                    r.Numeros << actual;
                }
            }
        };
        // The lambda may run more than once under Politica. Everything it keeps between attempts
        // is reset at its start.
        fb::runWrite(db, corre, {}, Politica);
        qCInfo(lcNegocio, "Facturación serie %s: %d facturas en %lld ms", qUtf8Printable(serie), r.Facturas,
               static_cast<long long>(reloj.elapsed()));
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        qCWarning(lcNegocio, "Facturación no hecha: %s", qUtf8Printable(e.mensaje()));
        throw negocio::FalloRun(e.mensaje());
    } catch (const fb::Error& e) {
        qCWarning(lcNegocio, "Facturación no hecha, nada grabado: %s", qUtf8Printable(e.message()));
        // Given up while another workstation held the series: the user is told who and to retry.
        throw negocio::FalloRun(fb::classifyWriteFailure(e) == fb::WriteFailure::Conflict ? SerieOcupada(serie)
                                                                                          : kErrorVista,
                                e.message());
    }
    // Committed: the open screens read their documents again.
    AvisosDocumentosVentas::instancia().Avisa(cambiados);
    return r;
}

void FacturacionAlbaranes::EnCerrojoSerie(const QString& Periodo, const QString& Serie,
                                          const std::function<void(fb::Transaction&)>& Trabajo) {
    // Uses the program's own connection.
    EnCerrojoSerie(DMFactu().DataFactu, Periodo, Serie, Trabajo);
}

void FacturacionAlbaranes::EnCerrojoSerie(fb::Attachment& db, const QString& Periodo, const QString& Serie,
                                          const std::function<void(fb::Transaction&)>& Trabajo) {
    const Cerrojo cerrojo = CerrojoSerie(Periodo, Serie);
    CerrojoNumeracion::Crea(db, cerrojo.Clase, cerrojo.Numero);
    // Each attempt takes the lock first and only then runs Trabajo, so the work always sees the
    // state after any earlier holder's commit.
    fb::runWrite(db, [&](fb::Transaction& tr) {
        CerrojoNumeracion::Toma(db, tr, cerrojo.Clase, cerrojo.Numero);
        Trabajo(tr);
    });
}

QString FacturacionAlbaranes::TomaFactura(fb::Transaction& tr, const QString& Periodo, const QString& Serie) {
    // The numbering is delegated to the current DocumentosVentas, with the invoice kind.
    return DocumentosVentas::Actual().TomaSiguiente(tr, NumeracionSeries::Factura, Serie, Periodo);
}

TOpcionesFiltro FacturacionAlbaranes::OpcionesFiltro(fb::Attachment& db, qint64 CodigoD, qint64 CodigoH) {
    // Both lists are read in one guarded transaction, committed at the end.
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    QStringList lineas{QStringLiteral("Select * From ReferenciasClientes"),
                       QStringLiteral("where Cliente >= :InCodigoD")};
    // A CodigoH of 0 leaves the references unbounded above, as in the run's filter.
    if (CodigoH > 0) lineas << QStringLiteral("  and Cliente <= :InCodigoH");
    lineas << QStringLiteral("order by Denominacion");
    s.setSql(lineas);
    s.param(QStringLiteral("InCodigoD")).setInteger(CodigoD);
    if (CodigoH > 0) s.param(QStringLiteral("InCodigoH")).setInteger(CodigoH);
    TOpcionesFiltro o;
    for (s.execQuery(); !s.eof(); s.next())
        o.Referencias.push_back({s.field(QStringLiteral("CodigoReferenciasClientes")).asString().trimmed(),
                                 s.field(QStringLiteral("Denominacion")).asString().trimmed()});
    s.close();
    // The same statement is reused after closing. Warehouses are not filtered.
    s.setSql(QStringLiteral("Select * From Almacenes"));
    for (s.execQuery(); !s.eof(); s.next())
        o.Almacenes.push_back({s.field(QStringLiteral("CodigoAlmacenes")).asString().trimmed(),
                               s.field(QStringLiteral("Denominacion")).asString().trimmed()});
    s.close();
    g.commit();
    return o;
}
