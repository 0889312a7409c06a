// The lines of a purchase document: their amounts, their save with the follow-up work of the
// purchase options, and their deletion. The totals and the stock follow from the table's triggers.
#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/AccionesLineaCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

using namespace filascompras;

namespace {

bool Si(const QString& t) { return t.trimmed() == QLatin1String("Si"); }

// Copies the inputs into the shared amounts row, computes, and copies the results back.
// PrecioUnitario and Retencion change only when the calculation flags them, so otherwise they keep
// their earlier values.
void Importes(TLineaCompras& Linea, const LineasFactu::TAjustesLinea& a) {
    LineasFactu::TLineaImportes l;
    l.Unidades = Linea.Unidades;
    for (int i = 0; i < 4; ++i) l.Cantidades[i] = Linea.Cantidades[i];
    l.Precio = Linea.Precio;
    l.Descuento = Linea.Descuento;
    for (int k = 0; k < 5; ++k) l.DtoCascada[k] = Linea.DtoCascada[k];
    l.PrecioDivisa = Linea.PrecioDivisa;
    l.Canon = Linea.Canon;
    l.TantoRetencion = Linea.TantoRetencion;
    l.Iva = Linea.Iva;
    LineasFactu::ImportesLineaCompras(l, a);
    Linea.TotalUnidades = l.TotalUnidades;
    Linea.Importe = l.Importe;
    Linea.ImporteDivisa = l.ImporteDivisa;
    Linea.CuotaIva = l.CuotaIva;
    Linea.Total = l.Total;
    if (l.ConPrecioUnitario) Linea.PrecioUnitario = l.PrecioUnitario;
    if (l.ConRetencion) Linea.Retencion = l.Retencion;
}

}  // namespace

// The options come from the caller instead of the company. By default, none of the four quantities
// multiplies.
void DocumentosCompras::CalculaLineaCompras(TLineaCompras& Linea, bool Canon, bool DescuentoCascada, bool Cunicultor,
                                            const bool (&Multiplica)[4]) {
    LineasFactu::TAjustesLinea a;
    for (int i = 0; i < 4; ++i) a.Multiplica[i] = Multiplica[i];
    a.Canon = Canon;
    a.DescuentoCascada = DescuentoCascada;
    a.Cunicultor = Cunicultor;
    Importes(Linea, a);
}

// The options are the company's purchase settings, taken from LineasFactu.
void DocumentosCompras::CalculaLineaCompras(TLineaCompras& Linea) {
    Importes(Linea, LineasFactu::AjustesLineaCompras());
}

namespace {

// Nothing is written when an amount is not a number or does not fit its column.
void CompruebaImportes(const TLineaCompras& Linea) {
    // The label names the line by its trimmed article code, so a refusal says which line failed.
    core::CompruebaImportes({{"Unidades", Linea.Unidades},
                             {"Precio", Linea.Precio},
                             {"Descuento", Linea.Descuento},
                             {"TotalUnidades", Linea.TotalUnidades},
                             {"Importe", Linea.Importe},
                             {"CuotaIva", Linea.CuotaIva},
                             {"Total", Linea.Total}},
                            QStringLiteral("Línea (%1)").arg(Linea.Articulo.trimmed()));
}

}  // namespace

// Amounts are computed and checked before runWrite, so a bad amount never opens a transaction.
// Each attempt of Graba starts again from the typed copy, so a key drawn by a rolled-back attempt
// is not carried into the next. YaEsta is always false for an edited line; for a new one, it
// checks whether the key of the last attempt is stored.
TLineaGrabada DocumentosCompras::GrabaLinea(TLineaCompras& Linea, const fb::WritePolicy& Politica) {
    // Refused before any transaction starts.
    CalculaLineaCompras(Linea);
    CompruebaImportes(Linea);
    const TLineaCompras tecleada = Linea;
    TLineaCompras grabada;
    TLineaGrabada r;
    auto Graba = [&](fb::Transaction& t) {
        grabada = tecleada;
        r = GrabaLinea(t, grabada);
    };
    auto YaEsta = [&](fb::Transaction& t) {
        if (tecleada.Primario != 0) return false;
        return !filas::Consulta(t, {QStringLiteral("select Primario from LinCompras where Primario = :InPrimario")},
                                {{QStringLiteral("InPrimario"), fb::Value(grabada.Primario)}})
                    .empty();
    };
    const fb::WriteOutcome w = fb::runWrite(Base(), Graba, YaEsta, Politica);
    r.Grabacion = w;
    // The caller gets the stored line, with its new Primario and any period taken from the
    // document.
    Linea = grabada;
    return r;
}

// The checks run in this order: missing document, closed accounting, new line in a posted
// document, then a closed document not posted. So editing a line of a document both posted and
// closed passes, while a new line there is refused at the third check.
TLineaGrabada DocumentosCompras::GrabaLinea(fb::Transaction& t, TLineaCompras& Linea) {
    const OpcionesCompras& op = m_.OpCompras();
    CalculaLineaCompras(Linea);
    CompruebaImportes(Linea);

    const bool nueva = Linea.Primario == 0;
    AccionesLineaCompras::TEntorno e;
    e.NuevaLinea = &m_.DMProcesos().SPNuevaLineaCompras;
    e.Calcula = [this](TLineaCompras& l) { CalculaLineaCompras(l); };
    e.ArticuloCostes = op.ArticuloCostesLC;
    // The bill of materials is on unless the module option is exactly "No" after trimming; an
    // empty value counts as on.
    const bool escandallo = m_.OpModulos().EscandalloComprasFa.texto().trimmed() != QLatin1String("No");

    TLineaCompras& grabada = Linea;
    TLineaGrabada r;
    const auto estado = Estado(t, grabada.Documento);
    if (!estado) throw fb::Error(QStringLiteral("Documento Inexistente ..."));
    if (estado->ContabilidadCerrada) throw fb::Error(QStringLiteral("Contabilidad CERRADA ..."));
    if (nueva && Si(estado->Contabilizada))
        throw fb::Error(QStringLiteral("Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ..."));
    // A posted entry is closed too: the screen has already asked the user with the right.
    if (Si(estado->DocumentoCerrado) && !Si(estado->Contabilizada))
        throw fb::Error(QStringLiteral("Factura Cerrada, Operacion no Aplicable ..."));
    // A line with no period takes its document's.
    if (grabada.Periodo.trimmed().isEmpty()) grabada.Periodo = estado->Periodo;
    if (nueva) {
        // The key is drawn inside t. A piece number is drawn only when none was typed and the line
        // has an article.
        grabada.Primario = claves::Nueva(t, *e.NuevaLinea);
        if (grabada.PiezaNumero == 0 && !grabada.Articulo.trimmed().isEmpty())
            grabada.PiezaNumero = AccionesLineaCompras::NumeroPieza(t, grabada.Articulo.trimmed(),
                                                                    m_.DMProcesos().SPNuevoNumeroPieza);
        filas::Columnas c = ColumnasLinea(grabada);
        c.emplace_back(QStringLiteral("Primario"), fb::Value(grabada.Primario));
        filas::Inserta(t, QStringLiteral("LinCompras"), c);
    } else {
        // An edited line is rewritten by its key with the same columns a new one inserts.
        filas::Actualiza(t, QStringLiteral("LinCompras"), QStringLiteral("Primario"), fb::Value(grabada.Primario),
                         ColumnasLinea(grabada));
    }
    r.Primario = grabada.Primario;
    const QString articulo = grabada.Articulo.trimmed();
    // The lot question and the bill of materials apply only to new lines with an article.
    if (nueva && !articulo.isEmpty()) {
        const QString lote = grabada.Lote.trimmed();
        // Asked only when the lot option is on, neither lot item of the company is "Si", and the
        // line brings a lot. PreguntaLote is true when that lot differs from the article's.
        if (Si(op.LoteLC) && !Si(AccionesLineaCompras::Item(t, QStringLiteral("LotesAutoLV"))) &&
            !Si(AccionesLineaCompras::Item(t, QStringLiteral("LotesSuperLV"))) && !lote.isEmpty())
            r.PreguntaLote = AccionesLineaCompras::LoteArticulo(t, articulo) != lote;
        if (escandallo && AccionesLineaCompras::EsProducto(t, articulo))
            r.LineasAnadidas = AccionesLineaCompras::DesglosaEscandallo(t, grabada, e);
    }
    // The expiry check, the price per size and the sale price also run on edited lines, each only
    // under its option and, for prices, a non-zero price.
    if (Si(op.FechasCaducidadLC) && !articulo.isEmpty()) r.PideCaducidades = AccionesLineaCompras::Caduca(t, articulo);
    if (Si(m_.OpModulos().TextilTX) && grabada.Precio != 0) AccionesLineaCompras::GrabaPrecioTalla(t, grabada);
    if (Si(op.PrecioVentaLC) && grabada.PrecioVenta != 0) AccionesLineaCompras::GrabaPrecioVenta(t, grabada);
    // The cost-centre spread applies only to new lines, and its keys follow any bill-of-materials
    // keys in LineasAnadidas.
    if (Si(op.CostesLC) && nueva) {
        const auto mas = AccionesLineaCompras::DesglosaCentrosCoste(t, grabada, e);
        r.LineasAnadidas.insert(r.LineasAnadidas.end(), mas.begin(), mas.end());
    }
    return r;
}

// A key no longer stored ends the write without error. Unlike the save, any posted document
// refuses the deletion, and a line whose document has no state is deleted without checks.
void DocumentosCompras::BorraLinea(double Primario, const fb::WritePolicy& Politica) {
    fb::Attachment& db = Base();
    fb::runWrite(
        db,
        [&](fb::Transaction& t) {
            const auto f =
                filas::Consulta(t, {QStringLiteral("select Documento from LinCompras where Primario = :InPrimario")},
                                {{QStringLiteral("InPrimario"), fb::Value(Primario)}});
            if (f.empty()) return;  // gone already
            const auto estado = Estado(t, f.front().N("DOCUMENTO"));
            if (estado) {
                if (estado->ContabilidadCerrada) throw fb::Error(QStringLiteral("Contabilidad CERRADA ..."));
                if (Si(estado->Contabilizada))
                    throw fb::Error(
                        QStringLiteral("Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ..."));
                if (Si(estado->DocumentoCerrado))
                    throw fb::Error(QStringLiteral("Factura Cerrada, Operacion no Aplicable ..."));
            }
            fb::Statement s(&db, &t);
            s.setSql(QStringLiteral("delete from LinCompras where Primario = :InPrimario"));
            s.param(QStringLiteral("InPrimario")).setDouble(Primario);
            s.execQuery();
        },
        {}, Politica);
}

// Both codes are trimmed before binding, and the update runs under the default policy.
void DocumentosCompras::ActualizaLoteArticulo(const QString& Articulo, const QString& Lote) {
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        fb::Statement s(t.database(), &t);
        s.setSql(QStringList{QStringLiteral("update Articulos"), QStringLiteral("   set Lote = :InLote"),
                             QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
        s.param(QStringLiteral("InLote")).setString(Lote.trimmed());
        s.param(QStringLiteral("InCodigoArticulos")).setString(Articulo.trimmed());
        s.execQuery();
    });
}

// The counter is drawn inside a write so its advance is committed. A non-positive result gives an
// empty text; otherwise the whole part is used, so 1234.0 gives "1234".
QString DocumentosCompras::NuevoLote() {
    QString lote;
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        const double n = claves::Nueva(t, m_.DMProcesos().SPNuevoLote);
        lote = n > 0 ? QString::number(static_cast<qint64>(n)) : QString();
    });
    return lote;
}
