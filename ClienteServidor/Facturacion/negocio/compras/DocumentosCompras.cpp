// The numbers and the header of a purchase document: proposals, the checks of a typed number and
// the save that takes key and numbers under the series' lock.
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

using NumeracionSeries::ColumnaNumerada;
using namespace filascompras;

namespace {

// The supplier of the period's header (other than Excepto) that has the number, read in t.
std::optional<qint32> CodigoDe(fb::Transaction& t, const ColumnaNumerada& c, const QString& Numero,
                               double Excepto = 0) {
    // The number's column comes from the series description and is built into the SQL, while
    // number, period and excluded key are bound. With the default Excepto of 0, only a header
    // keyed 0 is left out.
    const auto filas = filas::Consulta(t,
                                       {QStringLiteral("select first 1 Codigo from CabCompras"),
                                        QStringLiteral(" where ") + c.Columna + QStringLiteral(" = :InNumero"),
                                        QStringLiteral("   and Periodo = :InPeriodo and Documento <> :InDocumento")},
                                       {{QStringLiteral("InNumero"), fb::Value(Numero)},
                                        {QStringLiteral("InPeriodo"), fb::Value(c.Periodo)},
                                        {QStringLiteral("InDocumento"), fb::Value(Excepto)}});
    if (filas.empty()) return std::nullopt;
    // Only the first match is read, and its supplier code is narrowed from the numeric column to
    // qint32.
    return static_cast<qint32>(filas.front().N("CODIGO"));
}

}  // namespace

// Each method below that touches the database starts here, so a disconnected database throws
// before any query or transaction.
fb::Attachment& DocumentosCompras::Base() {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    if (!db.connected()) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    return db;
}

ColumnaNumerada DocumentosCompras::ColumnaAlbaran(const QString& Periodo) {
    return NumeracionSeries::DeDocumento(NumeracionSeries::Documento::AlbaranCompras, Periodo);
}

ColumnaNumerada DocumentosCompras::ColumnaEntrada(const QString& Periodo) {
    return NumeracionSeries::DeDocumento(NumeracionSeries::Documento::EntradaCompras, Periodo);
}

QString DocumentosCompras::ProponeAlbaran(const QString& Serie, const QString& Periodo) {
    // Only the first non-blank character of the series is used, so " B2" proposes in series "B".
    return NumeracionSeries::Propuesta(Base(), ColumnaAlbaran(Periodo), Serie.trimmed().left(1));
}

QString DocumentosCompras::ProponeEntrada(const QString& Serie, const QString& Periodo) {
    return NumeracionSeries::Propuesta(Base(), ColumnaEntrada(Periodo), Serie.trimmed().left(1));
}

ReglasCompras::TNumeroTecleado DocumentosCompras::ValidaAlbaran(const QString& Valor, bool Insertando,
                                                                const QString& Recordado, const QString& Periodo) {
    fb::Attachment& db = Base();
    const ColumnaNumerada c = ColumnaAlbaran(Periodo);
    // The first callback answers whether the typed number exists and, if it does, whose header
    // holds it; the second gives the series' last number. Both query db directly, not inside a
    // transaction opened here.
    return ReglasCompras::ValidaAlbaran(
        Valor, Insertando, Recordado,
        [&](const QString& n) -> std::optional<qint32> {
            if (!NumeracionSeries::Existe(db, c, n)) return std::nullopt;
            return NumeracionSeries::CodigoCabecera(db, c, n);
        },
        [&](const QString& s) { return NumeracionSeries::Ultimo(db, c, s); });
}

ReglasCompras::TNumeroTecleado DocumentosCompras::ValidaEntrada(const QString& Valor, bool Insertando,
                                                                const QString& Recordado, const QString& Albaran,
                                                                qint32 Codigo, const QString& Periodo) {
    fb::Attachment& db = Base();
    const ColumnaNumerada c = ColumnaEntrada(Periodo);
    // These are the same two callbacks as ValidaAlbaran, but on the goods-entry column; the
    // delivery-note number and supplier are passed through to the rules.
    return ReglasCompras::ValidaEntrada(
        Valor, Insertando, Recordado, Albaran, Codigo,
        [&](const QString& n) -> std::optional<qint32> {
            if (!NumeracionSeries::Existe(db, c, n)) return std::nullopt;
            return NumeracionSeries::CodigoCabecera(db, c, n);
        },
        [&](const QString& s) { return NumeracionSeries::Ultimo(db, c, s); });
}

bool DocumentosCompras::ContabilidadCerrada(const QString& Periodo) {
    fb::Attachment& db = Base();
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    return Cerrada(lectura.transaction(), Periodo);
}

fb::WriteOutcome DocumentosCompras::GrabaCabecera(TCabeceraCompras& Cabecera, const fb::WritePolicy& Politica) {
    fb::Attachment& db = Base();
    TCabeceraCompras& c = Cabecera;
    c.Albaran = c.Albaran.trimmed();
    c.Entrada = c.Entrada.trimmed();
    // Trimming comes first, so a number made only of spaces counts as missing; a header needs at
    // least one of the two numbers.
    if (c.Albaran.isEmpty() && c.Entrada.isEmpty())
        throw fb::Error(QStringLiteral("Albarán o Entrada Obligatorios ..."));
    // A blank period takes the application's current one, and the dates are then completed from it
    // before saving.
    if (c.Periodo.trimmed().isEmpty()) c.Periodo = m_.Ap().Periodo;
    const ReglasCompras::TFechasCompras fechas =
        ReglasCompras::CompletaFechas(c.FechaDocumento, c.Periodo, c.Albaran, c.Entrada, c.FechaAlb);
    c.FechaAlb = fechas.FechaAlb;
    c.FechaFra = fechas.FechaFra;

    // A key of 0 marks a header not yet stored.
    const bool nueva = c.Documento == 0;
    // Each attempt starts again from what was typed: a run given up leaves only a gap.
    const TCabeceraCompras tecleada = c;
    TCabeceraCompras grabada;
    auto Graba = [&](fb::Transaction& t) {
        grabada = tecleada;
        // The closed-accounting check runs inside the transaction on every attempt, so a close
        // made in the meantime is seen.
        if (Cerrada(t, grabada.Periodo)) throw fb::Error(QStringLiteral("Contabilidad CERRADA ..."));
        const ColumnaNumerada ca = ColumnaAlbaran(grabada.Periodo), ce = ColumnaEntrada(grabada.Periodo);
        if (nueva) {
            // The key comes from the stored procedure inside the same transaction, before either
            // number is taken.
            grabada.Documento = claves::Nueva(t, m_.DMProcesos().SPNuevaCabeceraCompras);
            // Another workstation may have stored the number meanwhile: the next free one is taken.
            if (!grabada.Albaran.isEmpty()) grabada.Albaran = NuevoNumero(db, t, ca, grabada.Albaran);
            if (!grabada.Entrada.isEmpty()) grabada.Entrada = NuevoNumero(db, t, ce, grabada.Entrada);
            filas::Inserta(t, QStringLiteral("CabCompras"), ColumnasCabecera(grabada, true));
            // When the rabbit-farm setting is "Si", a new header also gets its Conejo row with the
            // company's default yield, in the same transaction.
            if (m_.Ap().Cunicultor == QLatin1String("Si"))
                filas::Inserta(t, QStringLiteral("Conejo"),
                               {{QStringLiteral("Documento"), fb::Value(grabada.Documento)},
                                {QStringLiteral("Rendimiento"), fb::Value(m_.Ap().Rendimiento)}});
            return;
        }
        // For an existing header, the stored numbers are read first, so a number left unchanged is
        // neither checked nor taken again.
        const auto antes =
            filas::Consulta(t,
                            {QStringLiteral("select Albaran, Entrada from CabCompras where Documento = :InDocumento")},
                            {{QStringLiteral("InDocumento"), fb::Value(grabada.Documento)}});
        if (antes.empty()) throw fb::Error(QStringLiteral("Documento Inexistente ..."));
        // A changed delivery-note number is handed to NumeroCambiado together with the message for
        // a number already taken.
        if (!grabada.Albaran.isEmpty() && grabada.Albaran != antes.front().T("ALBARAN"))
            grabada.Albaran = NumeroCambiado(db, t, ca, grabada.Albaran, "Albaran ya Existe ...");
        if (!grabada.Entrada.isEmpty() && grabada.Entrada != antes.front().T("ENTRADA")) {
            // A changed entry number takes one of three paths. Without a counter part, a new
            // number is taken. If another header of the period already uses it, that header must
            // have the same supplier and this one must have a delivery-note number. Otherwise the
            // number is registered, and a refused registration throws.
            if (!ReglasCompras::TieneContador(grabada.Entrada)) {
                grabada.Entrada = NuevoNumero(db, t, ce, grabada.Entrada);
            } else if (const auto codigo = CodigoDe(t, ce, grabada.Entrada, grabada.Documento)) {
                if (*codigo != grabada.Codigo) throw fb::Error(QStringLiteral("Distinto Código Proveedor ..."));
                // The delivery note joins its supplier's invoice.
                if (grabada.Albaran.isEmpty())
                    throw fb::Error(QStringLiteral("Ya Existe una Entrada con este Número ..."));
            } else if (!NumeracionSeries::RegistraNumero(db, t, ce, grabada.Entrada)) {
                throw fb::Error(QStringLiteral("Entrada ya Existe ..."));
            }
        }
        // Only the columns that ColumnasCabecera gives for an update are written, keyed by
        // Documento.
        filas::Actualiza(t, QStringLiteral("CabCompras"), QStringLiteral("Documento"), fb::Value(grabada.Documento),
                         ColumnasCabecera(grabada, false));
    };
    // YaEsta is true only for new headers; it reports whether a header with the key taken in the
    // last attempt is stored.
    auto YaEsta = [&](fb::Transaction& t) {
        return nueva && HayCabecera(t, QStringLiteral("CabCompras"), grabada.Documento);
    };
    const fb::WriteOutcome r = fb::runWrite(db, Graba, YaEsta, Politica);
    // c takes the saved key and numbers only when runWrite returns. If it throws, c keeps the
    // trimmed numbers, period and dates set above, but no key or number taken inside.
    c = grabada;
    return r;
}

void DocumentosCompras::BorraDocumento(const TClaveCompras& Clave, const fb::WritePolicy& Politica) {
    fb::Attachment& db = Base();
    fb::runWrite(
        db,
        [&](fb::Transaction& t) {
            // The state is read inside the write transaction, so the checks and the delete see the
            // same row.
            const auto e = Estado(t, Clave.Documento);
            if (!e) return;  // gone already: nothing to delete
            // The checks run in order: closed accounting, posted to accounts, then closed invoice;
            // the first that holds gives its message.
            if (e->ContabilidadCerrada) throw fb::Error(QStringLiteral("Contabilidad CERRADA ..."));
            if (e->Contabilizada == QLatin1String("Si"))
                throw fb::Error(QStringLiteral("Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ..."));
            if (e->DocumentoCerrado == QLatin1String("Si"))
                throw fb::Error(QStringLiteral("Factura Cerrada, Operacion no Aplicable ..."));
            // The header's trigger takes its lines, totals and rabbit-farm row with it.
            fb::Statement s(&db, &t);
            s.setSql(QStringLiteral("delete from CabCompras where Documento = :InDocumento"));
            s.param(QStringLiteral("InDocumento")).setDouble(Clave.Documento);
            s.execQuery();
        },
        {}, Politica);
}
