/*
 * Prints delivery notes from the data module's temporary sales header and lines. ImprimeAlbaran
 * and ImprimeAlbaranes differ only in the query they give Imprime. Imprime opens FTemCabVentas
 * under a wait cursor, binds the two data sources to the printer, prepares the first note, asks
 * for the output and prints. The handlers installed by the constructor then run per header and per
 * field. The header change marks the note listed, loads the design and reopens the lines for the
 * current header row. A std::exception is logged, shown and turned into false, and the print query
 * is closed on every path.
 */
#include "ClienteServidor/Facturacion/orders/ImpresionAlbaranesServir.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConsultasPedidos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/TextosIvaImpresion.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentasCampos.h"
#include "ClienteServidor/Facturacion/sales/ImpresionLineaPiezas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/CursorEspera.h"

using impresion_ventas::Numero;
using impresion_ventas::Texto;

namespace {

// The design kind of a delivery note.
constexpr quint8 DisenoAlbaran = 1;

// Compares the design's header field names without regard to case. It is used so a customer field
// is blanked only when the design has the matching delivery field.
bool DisenoTieneCabecera(const TIBReportDocGet& r, const QString& Nombre) {
    for (const auto& c : r.GetCamposCabecera)
        if (c->Nombre.compare(Nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

ImpresionAlbaranesServir::ImpresionAlbaranesServir(QObject* ventana) : QObject(ventana) {
    setObjectName(QStringLiteral("Impresion"));
    STemCabVentas.setObjectName(QStringLiteral("STemCabVentas"));
    STemLinVentas.setObjectName(QStringLiteral("STemLinVentas"));
    TDMFactu& dm = DMFactu();
    STemCabVentas.setDataSet(&dm.FTemCabVentas);
    STemLinVentas.setDataSet(&dm.FTemLinVentas);
    RDocumento.ProteccionDatos = false;
    // The handlers capture this; RDocumento is a member, so they cannot outlive the object.
    RDocumento.AlCambioCabecera = [this](TIBReportDocGet&) { RDocumentoAlCambioCabecera(); };
    RDocumento.AlCargarNumeroCopias = [this](TIBReportDocGet&) { RDocumentoAlCargarNumeroCopias(); };
    RDocumento.AlEspaciar = [this](TIBReportDocGet&, bool& e) { RDocumentoAlEspaciar(e); };
    RDocumento.AlPintarCabecera = [this](TIBReportDocGet&, const QString& c, QVariant& v) {
        RDocumentoAlPintarCabecera(c, v);
    };
    RDocumento.AlPintarLineas = [this](TIBReportDocGet&, const QString& c, QVariant& v) {
        RDocumentoAlPintarLineas(c, v);
    };
    pedidos::ConectaTextosIvaTramo(RDocumento);
}

bool ImpresionAlbaranesServir::ImprimeAlbaran(const QString& Albaran) {
    return Imprime(
        [&](TIBDataGet& tem) {
            pedidos::ConsultasPedidos::AbreImpresion(tem, ConsultasImpresionVentas::Cabecera(DMFactu(), false,
                                                                                             Albaran.trimmed(),
                                                                                             TAp().Periodo));
        },
        Albaran);
}

bool ImpresionAlbaranesServir::ImprimeAlbaranes(const QStringList& Albaranes) {
    // Returning here skips the query, the output dialog and CierraImpresion.
    if (Albaranes.isEmpty()) return true;
    return Imprime(
        [&](TIBDataGet& tem) {
            pedidos::ConsultasPedidos::AbreImpresion(tem,
                                                     pedidos::ConsultasPedidos::ConsultaAlbaranes(DMFactu(), Albaranes,
                                                                                                  TAp().Periodo));
        },
        Albaranes.join(QLatin1Char(' ')));
}

bool ImpresionAlbaranesServir::Imprime(const std::function<void(TIBDataGet&)>& Abre, const QString& Que) {
    TDMFactu& dm = DMFactu();
    TIBDataGet& tem = dm.FTemCabVentas;
    // termina runs after both the normal and the catch path, so the print query is closed even
    // when printing failed.
    const auto termina = [&tem] { pedidos::ConsultasPedidos::CierraImpresion(tem); };
    bool impreso = false;
    try {
        {
            // The cursor is restored when this block ends, before the output dialog appears.
            CursorEspera espera;
            Abre(tem);
        }
        // Bound after the query is open; header and footer read the same source.
        RDocumento.TablaCabecera = RDocumento.TablaPie = &STemCabVentas;
        RDocumento.TablaLinea = &STemLinVentas;
        // The printer walks the header rows itself: every note in this run, the output asked once.
        RDocumentoAlCambioCabecera();
        RDocumento.SeleccionaSalida();
        // On cancel, impreso stays false and nothing prints.
        if (!RDocumento.Cancelado) {
            RDocumento.Imprime();
            if (RDocumento.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
            // Cancelado is read again after Imprime, so a cancel during printing also gives false.
            impreso = !RDocumento.Cancelado;
        }
    } catch (const std::exception& e) {
        // Only std::exception is caught; its text goes to the log and to the user.
        qCWarning(lcPedidos) << "Albarán" << Que << "sin imprimir:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        impreso = false;
    }
    termina();
    return impreso;
}

void ImpresionAlbaranesServir::RDocumentoAlCambioCabecera() {
    TDMFactu& dm = DMFactu();
    const fb::DataSet* cab = &dm.FTemCabVentas;
    // Used both as the listed mark's parameter and as the key for the note's lines.
    const QString albaran = Texto(cab, QStringLiteral("Albaran")).trimmed();
    // Marked before it prints, and again for every copy: even a cancelled output leaves it listed.
    if (Texto(cab, QStringLiteral("Factura")).trimmed().isEmpty() && !albaran.isEmpty())
        DMProcesos().Ejecuta(DMProcesos().SPListadoAlbaranCabVentas, [&](TProcedimiento& sp) {
            sp.ParamByName(QStringLiteral("InAlbaran")).setString(albaran);
            sp.ParamByName(QStringLiteral("InPeriodo")).setString(TAp().Periodo);
        });
    // Always the delivery-note design of format 1, whatever the customer's format.
    bool existe = false;
    dm.CargaDisenoDocumento(QStringLiteral("Ventas"), 1, DisenoAlbaran, RDocumento, existe);
    // A missing design is only logged and printing continues, unlike the invoice print, which
    // stops.
    if (!existe) qCInfo(lcPedidos, "Albarán %s sin diseño de Ventas 1", qUtf8Printable(albaran));

    TIBDataGet& lin = dm.FTemLinVentas;
    // The note's own lines in entry order; without a number, none.
    pedidos::ConsultasPedidos::PreparaLineasImpresion(
        lin, ConsultasImpresionVentas::Lineas(DMFactu(), QString(), albaran, QStringLiteral("No Acumular"), QString()));
    // Opens the prepared line query so the printer reads this note's lines under the current
    // header.
    lin.Abre();
}

void ImpresionAlbaranesServir::RDocumentoAlCargarNumeroCopias() {
    const qint32 codigo = static_cast<qint32>(Numero(&DMFactu().FTemCabVentas, QStringLiteral("Codigo")));
    RDocumento.Copias = DMProcesos().SacaCopiasFacturas(codigo);
    // A customer set to 0 copies still gets one.
    if (RDocumento.Copias == 0) RDocumento.Copias = 1;
}

void ImpresionAlbaranesServir::RDocumentoAlEspaciar(bool& Espaciar) {
    // Spacing applies only to lines whose trimmed article is exactly "$". A code that merely
    // contains "$" gives no spacing.
    Espaciar = Texto(&DMFactu().FTemLinVentas, QStringLiteral("Articulo")).trimmed() == QLatin1String("$");
}

void ImpresionAlbaranesServir::RDocumentoAlPintarCabecera(const QString& Campo, QVariant& Value) {
    const fb::DataSet* cab = &DMFactu().FTemCabVentas;
    // Upper-cased once, so the design's field names match in any case.
    const QString campo = Campo.toUpper();
    const auto t = [&](const char* c) { return Texto(cab, QString::fromLatin1(c)).trimmed(); };
    // Without a delivery address the customer's own prints once, in the delivery block.
    struct Envio {
        const char *envio, *propio;
    };
    // Each pair is a delivery field and the customer's own field. With DireccionEnvio empty,
    // DireccionEnvio prints Direccion. Direccion itself then prints empty when the design also has
    // DireccionEnvio, so the address appears only once.
    for (const Envio& e : {Envio{"DenominacionEnvio", "Denominacion"}, Envio{"DireccionEnvio", "Direccion"},
                           Envio{"PoblacionEnvio", "PoblacionPostal"}, Envio{"OtroEnvio", "Provincia"}}) {
        const bool vacio = t(e.envio).isEmpty();
        if (campo == QString::fromLatin1(e.envio).toUpper() && vacio) Value = t(e.propio);
        if (campo == QString::fromLatin1(e.propio).toUpper() && vacio && DisenoTieneCabecera(RDocumento, e.envio))
            Value = QString();
    }
    // Header fields of a cash-account sale without a ticket are replaced through SacaCampoContado,
    // by document number with "N". An empty cash-account option disables this.
    const QString cuentaTpv = QString(OpVentas().CtaTpvCV).trimmed();
    if (!cuentaTpv.isEmpty() && t("Cliente") == cuentaTpv && t("Ticket").isEmpty())
        DMProcesos().SacaCampoContado(Value, Campo, Numero(cab, QStringLiteral("Documento")), QStringLiteral("N"));
}

void ImpresionAlbaranesServir::RDocumentoAlPintarLineas(const QString& Campo, QVariant& Value) {
    // An empty field name has nothing to replace.
    if (Campo.isEmpty()) return;
    const fb::DataSet* lin = &DMFactu().FTemLinVentas;
    const QString campo = Campo.toUpper();
    const auto t = [&](const char* c) { return Texto(lin, QString::fromLatin1(c)); };
    try {
        // A "$" anywhere in the article marks a free-text line.
        const bool comodin = t("Articulo").contains(u'$');
        // The description is replaced by the free text only when that text is not blank; otherwise
        // the line's own description prints.
        if (campo == QLatin1String("DENOMINACION") && (comodin || t("Denominacion").contains(u'$')) &&
            !t("Textos").trimmed().isEmpty())
            Value = t("Textos");
        if (campo == QLatin1String("ARTICULO") && comodin) Value = QString();
        // Runs last and for every field name, after the text rules have set Value.
        impresion_ventas::CampoLineaPiezas(lin, campo, Value);
    } catch (const std::exception& e) {
        // The field prints what it had; the note goes on printing.
        qCWarning(lcPedidos) << "Campo" << Campo << "del albarán:" << e.what();
    }
}
