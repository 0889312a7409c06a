// The body of a printed sales document: the text of each line field (free-text lines, languages,
// pieces, tiles, family names, size and tone) and the heading lines printed before a line of a new
// delivery note, order, customer reference or container.
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentasCampos.h"
#include "ClienteServidor/Facturacion/sales/ImpresionLineaPiezas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/TIBReportDocGet.h"

using namespace impresion_ventas;

namespace {

// Numbers in built texts use the library's double formatting.
QString TextoNumero(double v) { return fb::Value::formatDouble(v); }

}  // namespace

QString ImpresionDocumentoVentas::NombreArticuloIdioma(const QString& Articulo, int Idioma) {
    return ConsultasImpresionVentas::NombreArticuloIdioma(DMFactu().DataFactu, Articulo, Idioma);
}

// Rules run in order, and a later rule overwrites Value for the same field. The catch keeps a
// failing lookup from stopping the print.
void ImpresionDocumentoVentas::AlPintarLineas(const QString& Campo, QVariant& Value) {
    if (Campo.isEmpty()) return;
    fb::DataSet* lin = Lineas();
    const QString campo = Campo.toUpper();
    // Unlike the header reader, these lambdas return texts untrimmed; each use trims where it
    // needs to.
    const auto t = [&](const char* c) { return Texto(lin, QString::fromLatin1(c)); };
    const auto n = [&](const char* c) { return Numero(lin, QString::fromLatin1(c)); };
    try {
        // The column itself the printer prints unassisted, with its own type and picture.
        const QString articulo = t("Articulo").trimmed();
        const QString denominacion = t("Denominacion");
        const QString denominacionSin = t("DenominacionSin");
        const QString textos = t("Textos");
        const bool hayTexto = !textos.trimmed().isEmpty();
        // The bold state is set on every call, whatever the field. An empty option leaves the bold
        // of Denominacion untouched.
        const QString epigrafe = QString(OpVentas().ArticuloEpigrafeLV).trimmed();
        if (!epigrafe.isEmpty()) {
            if (articulo == epigrafe)
                r_.PonNegritaCampo(QStringLiteral("Denominacion"));
            else
                r_.QuitaNegritaCampo(QStringLiteral("Denominacion"));
        }
        // A '$' anywhere in the article code marks a free-text line.
        const bool comodin = articulo.contains(u'$');
        // Example: article "$" and Textos "Montaje" print "Montaje" in DENOMINACION, and also in
        // MODELO when TextosEnModelo is on. A blank Textos keeps the printer's value here.
        if ((campo == QLatin1String("DENOMINACION") || (Reglas.TextosEnModelo && campo == QLatin1String("MODELO"))) &&
            (comodin || denominacion.contains(u'$')) && hayTexto)
            Value = textos;
        if (Reglas.DenominacionSin && campo == QLatin1String("DENOMINACIONSIN") &&
            (comodin || denominacionSin.contains(u'$')) && hayTexto)
            Value = textos;
        // The language comes from the header or from the line. It runs after the Textos rule, so a
        // translated name wins there unless the article is exactly "$". An empty translation keeps
        // the earlier value.
        const double idioma = Reglas.IdiomaCabecera ? Numero(Cabecera(), QStringLiteral("Idioma")) : n("Idioma");
        if (campo == QLatin1String("DENOMINACION") && idioma > 0 && articulo != QLatin1String("$")) {
            const QString nombre = NombreArticuloIdioma(articulo, static_cast<int>(idioma));
            if (!nombre.isEmpty()) Value = nombre;
        }
        // The code of a free-text line never prints.
        if (campo == QLatin1String("ARTICULO") && comodin) Value = QString();
        // A '$' denomination with no text prints blank rather than the marker.
        if (campo == QLatin1String("DENOMINACION") && denominacion.contains(u'$') && !hayTexto) Value = QString();
        if (Reglas.DenominacionSin && campo == QLatin1String("DENOMINACIONSIN") && denominacionSin.contains(u'$') &&
            !hayTexto)
            Value = QString();
        CampoLineaPiezas(lin, campo, Value);
        // In tile mode, each unit column shows TotalUnidades only on lines of its own Factor;
        // other lines print blank through VacioNumerico. OTROS takes every factor except Pzs. and
        // Mts., so a Kgs. line shows in both KILOS and OTROS.
        if (EsSi(OpVentas().AzulejoCV)) {
            const QString factor = t("Factor").trimmed();
            const auto unidad = [&](bool suya) { Value = suya ? QVariant(n("TotalUnidades")) : VacioNumerico(); };
            if (campo == QLatin1String("METROS")) unidad(factor == QLatin1String("Mts."));
            if (campo == QLatin1String("PIEZAS1")) unidad(factor == QLatin1String("Pzs."));
            if (campo == QLatin1String("KILOS")) unidad(factor == QLatin1String("Kgs."));
            if (campo == QLatin1String("ML")) unidad(factor == QLatin1String("ML."));
            if (campo == QLatin1String("OTROS"))
                unidad(factor != QLatin1String("Pzs.") && factor != QLatin1String("Mts."));
        }
        // On touch screens, a non-blank Ampliacion replaces whatever the earlier rules put in
        // DENOMINACION.
        if (campo == QLatin1String("DENOMINACION") && EsSi(OpVentas().PantallaTactilCV) &&
            !t("Ampliacion").trimmed().isEmpty())
            Value = t("Ampliacion");
        // A denomination starting with "*#*" prints the family's name, or the article's name when
        // the family has none. It overrides the earlier rules.
        if (campo == QLatin1String("DENOMINACION") && denominacion.left(3) == QLatin1String("*#*")) {
            QString nombre = ConsultasImpresionVentas::NombreFamilia(DMFactu().DataFactu, t("Familia"));
            if (nombre.isEmpty()) nombre = ConsultasImpresionVentas::NombreArticulo(DMFactu().DataFactu, articulo);
            Value = nombre;
        }
        // The last rule for DENOMINACION. Lines without '$' print the denomination, both unit
        // measures and the tone, as in "Gres <UnidadesA> X <UnidadesB> A1".
        if (campo == QLatin1String("DENOMINACION") && ColorLV && !comodin && !denominacion.contains(u'$'))
            Value = denominacion + u' ' + TextoNumero(n("UnidadesA")) + QStringLiteral(" X ") +
                    TextoNumero(n("UnidadesB")) + u' ' + t("Tono");
    } catch (const fb::Error& e) {
        // The field prints what it had; the user learns which one failed.
        qCWarning(lcVentas) << "Campo de línea" << Campo << e.message();
        // The warning is always logged; the user sees the field name only with AvisaErrorLinea.
        if (Reglas.AvisaErrorLinea) core::mensaje(core::TipoMensaje::Error, Campo);
    }
}

// Returns nullptr when no design field matches, and FuenteResaltada then starts from a default
// font.
TGetCampoLinea* ImpresionDocumentoVentas::CampoEpigrafe(bool SoloDenominacion) {
    // The last of the design wins; the field's own font does not count DenominacionSin.
    TGetCampoLinea* campo = nullptr;
    for (const auto& c : r_.GetCamposLinea) {
        const QString nombre = c->Nombre.toUpper();
        if (nombre == QLatin1String("DENOMINACION") ||
            (!SoloDenominacion && (nombre == QLatin1String("MODELO") ||
                                   (!Reglas.FuentesSinCopia && nombre == QLatin1String("DENOMINACIONSIN")))))
            campo = c.get();
    }
    return campo;
}

// Called before each line, this prints a heading whenever the line's delivery note, reference or
// container differs from the last one printed. It then records the new value.
void ImpresionDocumentoVentas::LineaVirtualAntesLineas() {
    fb::DataSet* lin = Lineas();
    const QString incluir = QString(DMFactu().IncluirAlbaranes);
    const QString contenedores = QString(DMFactu().IncluirContenedores);
    const QString albaran = Texto(lin, QStringLiteral("AlbaranCabecera")).trimmed();
    const QString fecha = Texto(lin, QStringLiteral("FechaAlbaranCabecera")).trimmed();
    const TEstilosFuente resalte = TEstilosFuente(efNegrita) | efSubRayado;
    // The font object lives for a single print call. With FuentesSinCopia the field's own style is
    // cleared right after, so the next heading sets it again.
    const auto imprime = [&](const QString& Texto, bool SoloDenominacion) {
        const FuenteResaltada fuente(CampoEpigrafe(SoloDenominacion), Reglas.FuentesSinCopia, resalte);
        r_.ImprimeLineaVirtual(Texto, 0, fuente.get());
    };

    // "Or" only counts with EpigrafeOrden, and then the heading says "Orden" instead of "Albaran".
    const bool orden = Reglas.EpigrafeOrden && incluir == QLatin1String("Or");
    if (incluir == QLatin1String("Si") || incluir == QLatin1String("Pi") || orden) {
        if (albaran != UltimoAlbaranImpreso) {
            const QString nombre = orden ? QStringLiteral("Orden ") : QStringLiteral("Albaran ");
            if (!albaran.isEmpty())
                imprime(nombre + albaran + QStringLiteral(" de Fecha ") + fecha + QStringLiteral("   "), false);
            // The tracker is updated even for an empty delivery note. An empty note prints no
            // heading, and the next non-empty one still counts as a change.
            UltimoAlbaranImpreso = albaran;
        }
    }
    if (incluir == QLatin1String("Re")) {
        const int referencia = static_cast<int>(Numero(lin, QStringLiteral("ReferenciaCabecera")));
        if (referencia != UltimaReferenciaImpresa) {
            if (referencia != 0) {
                // The reference heading uses only DENOMINACION fields for its font.
                imprime(ConsultasImpresionVentas::NombreReferencia(DMFactu().DataFactu, referencia), true);
            }
            // Reference 0 prints nothing but is still recorded.
            UltimaReferenciaImpresa = referencia;
        }
    }
    if (contenedores == QLatin1String("Si") || contenedores == QLatin1String("Pi")) {
        // Subtotals are switched on on every call while containers are included.
        r_.SubTotales = true;
        const QString contenedor = Texto(lin, QStringLiteral("Contenedor")).trimmed();
        // When the delivery-note block above already ran on this line, UltimoAlbaranImpreso is
        // already updated. Then only a change of container triggers this heading.
        if (contenedor != UltimoContenedorImpreso || albaran != UltimoAlbaranImpreso) {
            int columna = 0;
            // The heading starts at the first of Denominacion or DenominacionSin with a non-zero
            // column, times the character width. If neither is in the design, it starts at column
            // 0.
            for (const char* nombre : {"Denominacion", "DenominacionSin"}) {
                const int i = r_.IndiceCampoLinea(QString::fromLatin1(nombre));
                if (i >= 0) columna = r_.GetCamposLinea[i].Columna * r_.AnchoCaracter;
                if (columna != 0) break;
            }
            r_.ColumnaLineaVirtualPixels = static_cast<quint16>(columna);
            const QString base = QStringLiteral("Albaran ") + albaran + QStringLiteral(" de Fecha ") + fecha;
            // The container line needs a container, and the plate line needs a plate; either can
            // print without the other.
            if (!contenedor.isEmpty())
                imprime(base + QStringLiteral(" Contenedor nº  ") + contenedor + QStringLiteral(" Precinto nº ") +
                            Texto(lin, QStringLiteral("Precinto")).trimmed(),
                        false);
            const QString matricula = Texto(lin, QStringLiteral("MatriculaCabecera")).trimmed();
            if (!matricula.isEmpty()) imprime(base + QStringLiteral(" matrícula ") + matricula, false);
            UltimoContenedorImpreso = contenedor;
            UltimoAlbaranImpreso = albaran;
        }
    }
}
