// The purchase invoicing: each action reads and writes in one transaction that runs again whole
// when another workstation held the same rows; the entry numbers are registered in it, and a note
// invoiced meanwhile by another workstation is left alone.
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/AvisosDocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/RecibosCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

// The messages the form shows; the checks and failure paths below pass them to negocio::Rechazo or
// negocio::FalloRun.
const QString FacturacionCompras::kSerieIncorrecta = QStringLiteral("Serie de Facturación InCorrecta ...");
const QString FacturacionCompras::kFechaEntradaIncorrecta =
    QStringLiteral("Fecha Entrada Aparentemente Incorrecta ...");
const QString FacturacionCompras::kErrorBloque = QStringLiteral("Error en Query Entradas en Bloque ...");
const QString FacturacionCompras::kSerieOEntrada = QStringLiteral("Serie o Entrada No Correcta ...");
const QString FacturacionCompras::kFechaNoCorrecta = QStringLiteral("Fecha No Correcta ...");
const QString FacturacionCompras::kAccionCancelada =
    QStringLiteral("Acción Cancelada, Registros en Edición por Otra Transacción ...");

namespace {

constexpr int kAnchoNumero = 6;  // series character and five digits

using filas::Texto;

// Midnight at the start of the day: every date bound and date column below is passed as a
// timestamp.
QDateTime Momento(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Whether Numero is a whole entry number: a series character and five digits.
bool EsNumero(const QString& Numero) {
    // The first character is not checked, only the five after it: A00012 passes, while A0012 and
    // A0001X fail.
    if (Numero.size() != kAnchoNumero) return false;
    for (const QChar c : Numero.mid(1))
        if (!c.isDigit()) return false;
    return true;
}

// The numbered column of purchase entries for the period, which Ultimo, TomaNumero and
// RegistraNumero work on.
NumeracionSeries::ColumnaNumerada Entradas(const QString& Periodo) {
    return NumeracionSeries::DeDocumento(NumeracionSeries::Documento::EntradaCompras, Periodo);
}

// One pending note as LeeNotas reads it: its key, note number, supplier account and payment
// method, which is 0 when null.
struct NotaRun {
    double Documento = 0;
    QString Albaran, Proveedor;
    qint32 FormaPago = 0;
};

SentenciaSQL ConsultaAlbaranes(const TFiltroFacturacionCompras& f, const QString& Periodo) {
    // Empty bounds take the period's first and last day.
    const QDate desde =
        f.FechaD.trimmed().isEmpty() ? FechasCompras::PrimerDia(Periodo) : FechasCompras::DelPeriodo(f.FechaD, Periodo);
    const QDate hasta =
        f.FechaH.trimmed().isEmpty() ? FechasCompras::UltimoDia(Periodo) : FechasCompras::DelPeriodo(f.FechaH, Periodo);
    SentenciaSQL q;
    q << QStringLiteral("Select CC.Documento, CC.Albaran, CC.Proveedor, CC.FormaPago From CabCompras CC")
      << QStringLiteral("where ( CC.Entrada is null or CC.Entrada = '' )")
      << QStringLiteral("  and CC.Periodo = :InPeriodo") << QStringLiteral("  and CC.Albaran >= :InAlbaranD")
      << QStringLiteral("  and CC.Albaran <= :InAlbaranH") << QStringLiteral("  and CC.FechaAlb >= :InFechaD")
      << QStringLiteral("  and CC.FechaAlb < :InFechaH") << QStringLiteral("  and CC.Codigo >= :InCodigoD");
    const QString albaranD = f.AlbaranD.trimmed().left(kAnchoNumero);
    const QString albaranH = f.AlbaranH.trimmed().left(kAnchoNumero);
    // Note bounds are cut to six characters; empty ones take 000001 and Z99999. The upper date is
    // passed as the next day's midnight and compared with a strict less-than, so notes timed at
    // any moment of the last day still count.
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo))
        .Parametro(QStringLiteral("InAlbaranD"), fb::Value(albaranD.isEmpty() ? QStringLiteral("000001") : albaranD))
        .Parametro(QStringLiteral("InAlbaranH"), fb::Value(albaranH.isEmpty() ? QStringLiteral("Z99999") : albaranH))
        .Parametro(QStringLiteral("InFechaD"), fb::Value(Momento(desde)))
        .Parametro(QStringLiteral("InFechaH"), fb::Value(Momento(hasta.addDays(1))))
        .Parametro(QStringLiteral("InCodigoD"), fb::Value(f.CodigoD));
    // A CodigoH of 0 or less leaves the supplier range open above; the lower bound is always
    // applied.
    if (f.CodigoH > 0) {
        q << QStringLiteral("  and CC.Codigo <= :InCodigoH");
        q.Parametro(QStringLiteral("InCodigoH"), fb::Value(f.CodigoH));
    }
    // An Almacen of 0 or less takes every warehouse.
    if (f.Almacen > 0) {
        q << QStringLiteral("  and CC.Almacen = :InAlmacen");
        q.Parametro(QStringLiteral("InAlmacen"), fb::Value(qint64(f.Almacen)));
    }
    // The block run opens a new entry each time a row's cut key differs from the previous row's,
    // so this order decides how the notes fall into entries.
    q << QStringLiteral("Order by CC.FormaPago, CC.Codigo, CC.FechaAlb, CC.Albaran");
    return q;
}

std::vector<NotaRun> LeeNotas(fb::Transaction& tr, const SentenciaSQL& q) {
    fb::Statement s(tr.database(), &tr);
    AsignaSentencia(s, q);
    std::vector<NotaRun> notas;
    for (s.execQuery(); !s.eof(); s.next())
        notas.push_back({s.field(0).asDouble(), Texto(s, 1), Texto(s, 2),
                         s.field(3).isNull() ? 0 : qint32(s.field(3).asInteger())});
    s.close();
    return notas;
}

// The entry's notes are listed once all of them carry it: every header update clears the mark of
// its entry's notes.
void MarcaListada(fb::Transaction& tr, const QString& Periodo, const QString& Entrada) {
    fb::Statement s(tr.database(), &tr);
    // Called once for each entry after all of its headers are updated, as the rule above requires.
    s.setSql(QStringLiteral("execute procedure prListadaFacturaCabCompras( :InPeriodo, :InEntrada )"));
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InEntrada")).setString(Entrada);
    s.execQuery();
    s.close();
}

QString LeeItem(fb::Transaction& tr, const QString& Item) {
    fb::Statement s(tr.database(), &tr);
    // Only the SYSDBA user's row counts, and the item name is matched without regard to case; no
    // row gives an empty text.
    s.setSql(QStringList{QStringLiteral("select first 1 ValorItem from Configuracion"),
                         QStringLiteral(" where upper( CodigoItem ) = :InItem and upper( Usuario ) = 'SYSDBA'")});
    s.param(QStringLiteral("InItem")).setString(Item.toUpper());
    s.execQuery();
    const QString v = s.eof() ? QString() : Texto(s, 0);
    s.close();
    return v;
}

// The one supplier account of the entry's notes in the period; empty when the entry has none.
QString ProveedorEntrada(fb::Transaction& tr, const QString& Periodo, const QString& Entrada) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("select distinct Proveedor from CabCompras"),
                         QStringLiteral(" where Entrada = :InEntrada and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InEntrada")).setString(Entrada);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    QStringList cuentas;
    for (s.execQuery(); !s.eof(); s.next()) cuentas << Texto(s, 0);
    s.close();
    // The distinct accounts are joined by '|': one supplier gives its bare account, while two give
    // something like "P1|P2", which never equals a single account, so the caller refuses it.
    return cuentas.join(u'|');
}

}  // namespace

QString TResultadoFacturacionCompras::Aviso() const {
    // Counts the entry numbers that at least one note received, not the notes themselves.
    return QString::number(Entradas.size()) + QStringLiteral(" Entradas Creadas ");
}

QString TResultadoFacturaProveedor::Aviso() const {
    return Entrada + QStringLiteral("  Entrada Asignada Correctamente ...");
}

ConfirmacionCompras FacturacionCompras::Confirmacion(const QString& Texto) {
    // Case and surrounding spaces are ignored; any other text, an empty one included, means no
    // confirmation.
    const QString t = Texto.trimmed().toUpper();
    if (t == QLatin1String("ENTRADA A ENTRADA")) return ConfirmacionCompras::EntradaAEntrada;
    if (t == QLatin1String("SOLO AL FINAL")) return ConfirmacionCompras::SoloAlFinal;
    return ConfirmacionCompras::Ninguna;
}

TOpcionesFacturacionCompras FacturacionCompras::Opciones() {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);  // a read: rolled back on the way out
    TOpcionesFacturacionCompras o;
    o.Serie = LeeItem(g.transaction(), QStringLiteral("SerieFacturacionCC"));
    o.Confirmacion = Confirmacion(LeeItem(g.transaction(), QStringLiteral("ConfirmacionCC")));
    return o;
}

QString FacturacionCompras::Valida(const TFiltroFacturacionCompras& Filtro) {
    // Entry numbers are one series character and five digits.
    if (Filtro.Serie.trimmed().size() != 1) return kSerieIncorrecta;
    const QString periodo = m_.Ap().Periodo;
    // 1 January is what the field holds when left empty.
    const QDate fecha = FechasCompras::DiaMes(Filtro.FechaEntrada, periodo);
    if (!fecha.isValid() || (fecha.day() == 1 && fecha.month() == 1)) return kFechaEntradaIncorrecta;
    // Only typed bounds are checked here; empty ones take the period's limits in
    // ConsultaAlbaranes.
    for (const QString* f : {&Filtro.FechaD, &Filtro.FechaH})
        if (!f->trimmed().isEmpty() && !FechasCompras::DelPeriodo(*f, periodo).isValid()) return kFechaNoCorrecta;
    return QString();
}

QString FacturacionCompras::ClaveCorte(const QString& Proveedor, qint32 FormaPago, const QString& FormaPagoCC,
                                       double Documento) {
    // With "No", one entry covers each supplier; with "Si", each supplier and payment method; with
    // any other value, each note gets its own entry, keyed by its document number written without
    // decimals, so 1234.0 gives "1234". The comparison is exact and case-sensitive.
    const QString op = FormaPagoCC.trimmed();
    if (op == QLatin1String("No")) return Proveedor;
    if (op == QLatin1String("Si")) return Proveedor + u'|' + QString::number(FormaPago);
    return QString::number(Documento, 'f', 0);
}

TResultadoFacturacionCompras FacturacionCompras::FacturaAlbaranesBloque(const TFiltroFacturacionCompras& Filtro) {
    // Validation runs before any transaction is opened, so a refusal writes nothing.
    if (const QString rechazo = Valida(Filtro); !rechazo.isEmpty()) throw negocio::Rechazo(rechazo);
    TResultadoFacturacionCompras r;

    const QString periodo = m_.Ap().Periodo;
    const QString serie = Filtro.Serie.trimmed();
    const QDate fecha = FechasCompras::DiaMes(Filtro.FechaEntrada, periodo);
    // Stored as the day and month digits: the fifth of March gives "0503".
    const QString fechaDocumento = fecha.toString(QStringLiteral("ddMM"));
    const QString formaPagoCC = m_.OpCompras().FormaPagoCC.texto();
    const SentenciaSQL consulta = ConsultaAlbaranes(Filtro, periodo);
    const NumeracionSeries::ColumnaNumerada columna = Entradas(periodo);
    fb::Attachment& db = m_.DMFactu().DataFactu;

    QElapsedTimer reloj;
    reloj.start();
    std::vector<double> facturadas;
    try {
        // The whole body may run again when another workstation held the rows, so the result and
        // the list of invoiced notes are reset at its start; without this a retry would count
        // entries and notes twice.
        fb::runWrite(db, [&](fb::Transaction& tr) {
            r = TResultadoFacturacionCompras();
            facturadas.clear();
            const std::vector<NotaRun> notas = LeeNotas(tr, consulta);
            // With no pending notes nothing is numbered, and the result stays empty.
            if (notas.empty()) return;
            fb::Statement u(&db, &tr);
            u.setSql(QStringList{QStringLiteral("update CabCompras"), QStringLiteral("set Entrada = :InEntrada,"),
                                 QStringLiteral("    FechaDocumento = :InFechaDocumento,"),
                                 QStringLiteral("    FechaFra = :InFechaFra"),
                                 QStringLiteral("where Documento = :InDocumento"),
                                 // A note invoiced meanwhile by another workstation is left alone.
                                 QStringLiteral("  and ( Entrada is null or Entrada = '' )")});
            QString actual, clave;
            // The first candidate is the number after the series' last one; whatever TomaNumero
            // returns becomes the current entry, and the next candidate is derived from it.
            QString siguiente = FuncionesTexto::SiguienteDocumento(NumeracionSeries::Ultimo(db, tr, columna, serie));
            bool usada = false;  // the current number holds a note: an unused one is taken again
            for (const NotaRun& n : notas) {
                const QString k = ClaveCorte(n.Proveedor, n.FormaPago, formaPagoCC, n.Documento);
                // With cut keys A, A, B, the first note takes a new number, the second shares it,
                // and B's note takes the next one. If every note of a key was skipped, usada stays
                // false and the next key takes that same number again, so no number is lost.
                if (actual.isEmpty() || k != clave) {
                    if (!actual.isEmpty()) siguiente = usada ? FuncionesTexto::SiguienteDocumento(actual) : actual;
                    actual = NumeracionSeries::TomaNumero(db, tr, columna, siguiente);
                    clave = k;
                    usada = false;
                }
                u.param(QStringLiteral("InEntrada")).setString(actual);
                u.param(QStringLiteral("InFechaDocumento")).setString(fechaDocumento);
                u.param(QStringLiteral("InFechaFra")).setDateTime(Momento(fecha));
                u.param(QStringLiteral("InDocumento")).setDouble(n.Documento);
                u.execQuery();
                // Zero rows means another workstation gave the note an entry after LeeNotas read
                // it; the note is counted in Saltados and left out of the invoiced list.
                if (u.rowsAffected() == 0) {
                    ++r.Saltados;
                    qCInfo(lcNegocio, "Albarán de compra %s facturado por otro puesto: se deja",
                           qUtf8Printable(n.Albaran));
                    continue;
                }
                facturadas.push_back(n.Documento);
                // A number goes into the result only once a note has really been given it.
                if (!usada) {
                    usada = true;
                    r.Entradas << actual;
                }
            }
            // Each entry in the result is marked once, after all of its notes carry it.
            for (const QString& e : std::as_const(r.Entradas)) MarcaListada(tr, periodo, e);
        });
        qCInfo(lcNegocio, "Facturación de compras serie %s: %lld entradas en %lld ms", qUtf8Printable(serie),
               static_cast<long long>(r.Entradas.size()), static_cast<long long>(reloj.elapsed()));
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        // Nothing was written; the form shows the message.
        qCWarning(lcNegocio, "Facturación de compras no hecha: %s", qUtf8Printable(e.mensaje()));
        throw negocio::FalloRun(e.mensaje());
    } catch (const fb::Error& e) {
        qCWarning(lcNegocio, "Facturación de compras no hecha, nada grabado: %s", qUtf8Printable(e.message()));
        // A database error ends the run here, and as the log says nothing of it was written; the
        // form gets the block message with the database's text.
        throw negocio::FalloRun(kErrorBloque, e.message());
    }
    // Other screens are told only after the transaction has succeeded, and only about the notes
    // actually updated.
    AvisosDocumentosCompras::instancia().Avisa(facturadas);
    return r;
}

std::vector<TProveedorPendiente> FacturacionCompras::ProveedoresPendientes(qint64 Desde) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    QStringList sql{QStringLiteral("select Codigo, Denominacion, NombreComercial, CodigoCuentas from VProveedores VP"),
                    QStringLiteral("where Denominacion is not null"),
                    QStringLiteral("  and exists( select 1 from CabCompras"),
                    QStringLiteral("               where TrimM( Entrada ) = ''"),
                    QStringLiteral("                 and Codigo = VP.Codigo"),
                    QStringLiteral("                 and Periodo = :InPeriodo )")};
    // A Desde of 0 lists every supplier that has pending notes in the period.
    if (Desde != 0) sql << QStringLiteral("  and Codigo >= :InDesde");
    sql << QStringLiteral("order by Codigo");
    s.setSql(sql);
    s.param(QStringLiteral("InPeriodo")).setString(m_.Ap().Periodo);
    if (Desde != 0) s.param(QStringLiteral("InDesde")).setInteger(Desde);
    std::vector<TProveedorPendiente> r;
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back({s.field(0).asInteger(), Texto(s, 1), Texto(s, 2), Texto(s, 3)});
    s.close();
    return r;
}

std::vector<TAlbaranPendiente> FacturacionCompras::AlbaranesProveedor(const QString& Proveedor) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    // An inner join with the totals: a note with no TotCompras row is not listed.
    s.setSql(QStringList{
        QStringLiteral("select CC.Documento, CC.Albaran, CC.SuAlbaran, CC.FechaAlb, TC.Totales"),
        QStringLiteral("  from CabCompras CC, TotCompras TC"), QStringLiteral(" where TrimM( CC.Entrada ) = ''"),
        QStringLiteral("   and CC.Proveedor = :InProveedor"), QStringLiteral("   and CC.Periodo = :InPeriodo"),
        QStringLiteral("   and CC.Documento = TC.Documento"), QStringLiteral(" order by CC.FechaAlb, CC.Albaran")});
    s.param(QStringLiteral("InProveedor")).setString(Proveedor);
    s.param(QStringLiteral("InPeriodo")).setString(m_.Ap().Periodo);
    std::vector<TAlbaranPendiente> r;
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back({s.field(0).asDouble(), Texto(s, 1), Texto(s, 2),
                     s.field(3).isNull() ? QDate() : s.field(3).asDateTime().date(), s.field(4).asDouble()});
    s.close();
    return r;
}

QString FacturacionCompras::ValidaProveedor(const TFacturaProveedor& Factura) {
    const QString serie = Factura.Serie.trimmed(), entrada = Factura.Entrada.trimmed().toUpper();
    // Exactly one of series and typed entry must be given; both, or neither, is refused.
    if (serie.isEmpty() == entrada.isEmpty()) return kSerieOEntrada;
    if (!serie.isEmpty() && serie.size() != 1) return kSerieOEntrada;
    if (!entrada.isEmpty() && !EsNumero(entrada)) return kSerieOEntrada;
    const QString periodo = m_.Ap().Periodo;
    if (!FechasCompras::DiaMes(Factura.FechaEntrada, periodo).isValid()) return kFechaNoCorrecta;
    // The supplier's date sets the receipts' due dates: a note never goes without it.
    if (!FechasCompras::Completa(Factura.SuFecha, periodo).isValid()) return kFechaNoCorrecta;
    // A run with no ticked note is refused with the cancelled-action message.
    if (Factura.Documentos.empty()) return kAccionCancelada;
    return QString();
}

TResultadoFacturaProveedor FacturacionCompras::FacturaAlbaranesProveedor(const TFacturaProveedor& Factura) {
    if (const QString rechazo = ValidaProveedor(Factura); !rechazo.isEmpty()) throw negocio::Rechazo(rechazo);
    TResultadoFacturaProveedor r;

    const QString periodo = m_.Ap().Periodo;
    const QDate fecha = FechasCompras::DiaMes(Factura.FechaEntrada, periodo);
    const QDate suFecha = FechasCompras::Completa(Factura.SuFecha, periodo);
    // Receipts are recalculated only when FormaPagoCC is "Si".
    const bool recibos = FuncionesTexto::EsSi(m_.OpCompras().FormaPagoCC.texto());
    const QString tecleada = Factura.Entrada.trimmed().toUpper();
    const NumeracionSeries::ColumnaNumerada columna = Entradas(periodo);
    fb::Attachment& db = m_.DMFactu().DataFactu;
    try {
        fb::runWrite(db, [&](fb::Transaction& tr) {
            // Reset at the start so that a retried body does not keep the result of the attempt
            // before it.
            r = TResultadoFacturaProveedor();
            // Every ticked note must still be pending and all of one supplier, who must also be the
            // supplier of a typed entry's earlier notes.
            QString proveedor;
            {
                fb::Statement s(&db, &tr);
                s.setSql(QStringList{QStringLiteral("select Proveedor, Entrada from CabCompras"),
                                     QStringLiteral(" where Documento = :InDocumento"),
                                     QStringLiteral("   and Periodo = :InPeriodo")});
                for (double d : Factura.Documentos) {
                    s.param(QStringLiteral("InDocumento")).setDouble(d);
                    s.param(QStringLiteral("InPeriodo")).setString(periodo);
                    s.execQuery();
                    // A note missing from the period, already carrying an entry, or belonging to a
                    // second supplier refuses the whole run; the first note found sets the
                    // supplier the others are compared with.
                    const bool valida =
                        !s.eof() && Texto(s, 1).isEmpty() && (proveedor.isEmpty() || proveedor == Texto(s, 0));
                    if (!s.eof()) proveedor = Texto(s, 0);
                    s.close();
                    // The refusal leaves the transaction before any update and is rethrown
                    // unchanged by the catch below.
                    if (!valida) throw negocio::Rechazo(kAccionCancelada);
                }
            }
            QString entrada;
            if (tecleada.isEmpty()) {
                // No entry typed: the series' next number is taken and registered, as in the block
                // run.
                entrada = NumeracionSeries::TomaNumero(db, tr, columna,
                                                       FuncionesTexto::SiguienteDocumento(
                                                           NumeracionSeries::Ultimo(db, tr, columna,
                                                                                    Factura.Serie.trimmed())));
            } else {
                const QString otros = ProveedorEntrada(tr, periodo, tecleada);
                // A typed entry whose earlier notes belong to another supplier is refused; one
                // whose notes are this supplier's receives the new notes as well.
                if (!otros.isEmpty() && otros != proveedor) throw negocio::Rechazo(kSerieOEntrada);
                // A new number is registered so that no other workstation takes it meanwhile.
                if (otros.isEmpty() && !NumeracionSeries::RegistraNumero(db, tr, columna, tecleada))
                    throw negocio::Rechazo(kAccionCancelada);
                entrada = tecleada;
            }
            fb::Statement u(&db, &tr);
            QStringList sql{QStringLiteral("update CabCompras"), QStringLiteral("set Entrada = :InEntrada"),
                            QStringLiteral("    ,FechaDocumento = :InFechaDocumento"),
                            QStringLiteral("    ,FechaFra = :InFechaFra"), QStringLiteral("    ,SuFecha = :InSuFecha")};
            // A FormaPago of 0 or less keeps each note's own payment method.
            if (Factura.FormaPago > 0) sql << QStringLiteral("    ,FormaPago = :InFormaPago");
            // Parada is cleared on every invoiced note.
            sql << QStringLiteral("    ,SuFactura = :InSuFactura") << QStringLiteral("    ,Parada = null")
                << QStringLiteral("where Documento = :InDocumento")
                << QStringLiteral("  and ( Entrada is null or Entrada = '' )");
            u.setSql(sql);
            for (double d : Factura.Documentos) {
                u.param(QStringLiteral("InEntrada")).setString(entrada);
                u.param(QStringLiteral("InFechaDocumento")).setString(fecha.toString(QStringLiteral("ddMM")));
                u.param(QStringLiteral("InFechaFra")).setDateTime(Momento(fecha));
                u.param(QStringLiteral("InSuFecha")).setDateTime(Momento(suFecha));
                if (Factura.FormaPago > 0) u.param(QStringLiteral("InFormaPago")).setInteger(Factura.FormaPago);
                // The supplier's invoice number is cut to 30 characters.
                u.param(QStringLiteral("InSuFactura")).setString(Factura.SuFactura.left(30));
                u.param(QStringLiteral("InDocumento")).setDouble(d);
                u.execQuery();
                // Here zero rows means a note was invoiced after the check above. Unlike the block
                // run this ends the whole run, and the catch below reports kAccionCancelada, so
                // none of the ticked notes is kept.
                if (u.rowsAffected() == 0) throw fb::Error(kAccionCancelada);
            }
            if (Factura.Ajuste != 0) {
                // Every header of the entry, also those that carried it before.
                fb::Statement a(&db, &tr);
                a.setSql(QStringList{QStringLiteral("update TotCompras TC"),
                                     QStringLiteral("   set Ajuste = :InAjuste"),
                                     QStringLiteral(" where TC.Documento in ( select Documento from CabCompras"),
                                     QStringLiteral("                          where Entrada = :InEntrada"),
                                     QStringLiteral("                            and Periodo = :InPeriodo )")});
                a.param(QStringLiteral("InAjuste")).setDouble(Factura.Ajuste);
                a.param(QStringLiteral("InEntrada")).setString(entrada);
                a.param(QStringLiteral("InPeriodo")).setString(periodo);
                a.execQuery();
                r.Ajustado = true;
            }
            // The receipts are updated in the same transaction, so they are written only together
            // with the entry.
            if (recibos) r.Recibos = RecibosCompras::Actualiza(m_, tr, entrada, periodo);
            MarcaListada(tr, periodo, entrada);
            r.Entrada = entrada;
        });
        qCInfo(lcNegocio, "Entrada %s asignada a %d albaranes", qUtf8Printable(r.Entrada),
               int(Factura.Documentos.size()));
    } catch (const negocio::Rechazo&) {
        // Refused before anything was written: the user puts it right.
        throw;
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        qCWarning(lcNegocio, "Entrada no asignada: %s", qUtf8Printable(e.mensaje()));
        throw negocio::FalloRun(e.mensaje());
    } catch (const fb::Error& e) {
        qCWarning(lcNegocio, "Entrada no asignada, nada grabado: %s", qUtf8Printable(e.message()));
        throw negocio::FalloRun(kAccionCancelada, e.message());
    }
    // Other screens are told only after success, about all the ticked notes.
    AvisosDocumentosCompras::instancia().Avisa(Factura.Documentos);
    return r;
}

std::vector<TAlbaranConfirmacion> FacturacionCompras::Confirmacion(const QString& Desde, const QString& Hasta) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    // A single entry (Desde equal to Hasta) is sorted by date and note only; a range is sorted by
    // entry first. The entry bounds are compared as text.
    const bool una = Desde == Hasta;
    s.setSql(QStringList{
        QStringLiteral("select C.Documento, C.Albaran, C.Entrada, C.Codigo, C.Denominacion, C.FechaAlb, T.Totales"),
        QStringLiteral("  from CabCompras C, TotCompras T"),
        QStringLiteral(" where C.Entrada >= :InDesde and C.Entrada <= :InHasta"),
        QStringLiteral("   and C.Documento = T.Documento"), QStringLiteral("   and C.Periodo = :InPeriodo"),
        una ? QStringLiteral(" order by C.FechaAlb, C.Albaran")
            : QStringLiteral(" order by C.Entrada, C.FechaAlb, C.Albaran")});
    s.param(QStringLiteral("InDesde")).setString(Desde);
    s.param(QStringLiteral("InHasta")).setString(Hasta);
    s.param(QStringLiteral("InPeriodo")).setString(m_.Ap().Periodo);
    std::vector<TAlbaranConfirmacion> r;
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back({s.field(0).asDouble(), Texto(s, 1), Texto(s, 2), s.field(3).isNull() ? 0 : s.field(3).asInteger(),
                     Texto(s, 4), s.field(5).isNull() ? QDate() : s.field(5).asDateTime().date(),
                     s.field(6).asDouble()});
    s.close();
    return r;
}

void FacturacionCompras::RecuperaAlbaranes(const std::vector<double>& Documentos) {
    // Every listed note loses its entry in one transaction; a key with no row is passed over
    // without an error.
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& tr) {
        fb::Statement s(tr.database(), &tr);
        // Null, not blank: the header trigger then takes the entry's receipts with its last note.
        s.setSql(QStringList{QStringLiteral("update CabCompras"), QStringLiteral("   set Entrada = null"),
                             QStringLiteral(" where Documento = :InDocumento")});
        for (double d : Documentos) {
            s.param(QStringLiteral("InDocumento")).setDouble(d);
            s.execQuery();
        }
    });
    qCInfo(lcNegocio, "%d albaranes de compra recuperados", int(Documentos.size()));
    // Other screens are told after the transaction has completed.
    AvisosDocumentosCompras::instancia().Avisa(Documentos);
}

QString FacturacionCompras::PreguntaRecuperaAlbaran(const QString& Albaran) {
    // The confirmation texts the form asks before RecuperaAlbaranes, for one note or for every
    // note of an entry.
    return QStringLiteral("Esta Ud. seguro de Recuperar el Albarán ") + Albaran;
}

QString FacturacionCompras::PreguntaRecuperaDocumento(const QString& Entrada) {
    return QStringLiteral("Esta Ud. Seguro de Recuperar todos los Albaranes del Documento ") + Entrada;
}
