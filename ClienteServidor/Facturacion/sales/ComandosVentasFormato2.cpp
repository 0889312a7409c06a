// The other prints of the current invoice: "Listar Formato 2" through the document printer, and
// the list form of invoices whose format is above 20.
#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/TLDOCUMENTOVENTA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Empty when the dataset is closed, has no rows or lacks the field; otherwise the field's text is
// trimmed, so " F0012 " gives "F0012".
QString Texto(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// The header grid gets the focus back however the command ends.
struct FocoCabecera {
    TIBGridGet* rejilla;
    // Runs on every way out of the command, early returns and exceptions alike; a null grid is
    // skipped.
    ~FocoCabecera() {
        if (rejilla) rejilla->setFocus();
    }
};

}  // namespace

void ComandosVentasPantalla::ListarFormato2Execute() {
    // Declared first, so it is destroyed after everything else in the method, once the command has
    // finished or thrown.
    const FocoCabecera foco{p_.BCabVentas};
    TIBReportDocGet* r = p_.RDocumento;
    // Without a report component nothing is printed, though the focus still returns to the header
    // grid.
    if (!r) return;
    TDMFactu& dm = p_.Contexto().Factu();
    TIBDataGet& cab = dm.FCabVentas;
    const QString factura = Texto(cab, "Factura");
    const QString albaran = Texto(cab, "Albaran");
    if (factura.isEmpty()) {
        // Format 2 is an invoice design: a delivery note alone has nothing to print with it.
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Documento sin Factura ..."));
        return;
    }
    try {
        // The header's invoice and delivery-note numbers are set before the totals and the
        // customer are reloaded.
        dm.FacturaBusqueda = factura;
        dm.AlbaranBusqueda = albaran;
        p_.RefrescaTotales();
        cabecera_.CargaCliente();
        // Header and footer both read the temporary header source; the lines read the temporary
        // lines source.
        r->TablaCabecera = p_.STemCabVentas;
        r->TablaPie = p_.STemCabVentas;
        r->TablaLinea = p_.STemLinVentas;

        if (OpVentas().FormaPagoCV == QLatin1String("Si")) {
            // The receivables run reads the header as it is kept.
            negocio::ConfirmaRetenidas({cab.transaction()});
            // An invoice already marked as listed in the totals skips the rebuild; only a failed
            // rebuild of an unlisted invoice stops here.
            const bool listada = Texto(dm.FTotVentas, "ListadaFactura") == QLatin1String("Si");
            // Nothing is printed over receivables that could not be rebuilt.
            if (!listada && !p_.Contexto().Procesos().ActualizaRecibosFacturaVentas(factura)) return;
        }
        AbreConsultaImpresion(true, factura);
        // When the print header still holds a different invoice after the first open, it is opened
        // once more; no third attempt follows.
        if (Texto(dm.FTemCabVentas, "Factura") != factura) AbreConsultaImpresion(true, factura);

        constexpr int formato = 2;  // whatever the customer's format
        p_.Estado.Impresion.Factura = true;
        p_.Estado.Impresion.Formato = formato;
        ImpresionDocumentoVentas* impresion = Impresion();
        // The callback runs once before the design is loaded and once after; each call is skipped
        // when no callback is set.
        if (r->AlCambioCabecera) r->AlCambioCabecera(*r);
        bool existe = false;
        dm.CargaDisenoDocumento(QStringLiteral("Ventas"), formato, 0, *r, existe);
        // Again, so that the line query follows the loaded design's options.
        if (r->AlCambioCabecera) r->AlCambioCabecera(*r);
        if (impresion) impresion->Reinicia();
        if (!existe) {
            qCInfo(lcVentas) << "Sin diseño de Ventas 2 Factura: la factura" << factura << "no se imprime";
            core::mensaje(core::TipoMensaje::Aviso, ImpresionVentas::SinDiseno(true, formato));
            return;
        }
        if (impresion) {
            impresion->ColorLV = p_.Estado.ColorLV;
            if (!impresion->CompruebaOpciones()) return;
        }
        r->SeleccionaSalida();
        // A cancelled output choice stops before the current invoice or the screen headers change.
        if (r->Cancelado) return;
        dm.FacturaActual = factura;
        p_.AbreCabecerasFactura();
        if (impresion) impresion->AlbaranEnCurso = Texto(dm.FTemLinVentas, "AlbaranCabecera");
        r->Imprime();
        // Only graphic reports are sent on to the user's terminal.
        if (r->EsGrafico()) p_.Contexto().Procesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        // Marked as listed only when the report says it printed and the print header still holds
        // an invoice number.
        if (r->Impreso && !Texto(dm.FTemCabVentas, "Factura").isEmpty()) MarcaFacturaListada(factura);
        p_.RefrescaTotales();
    } catch (const fb::Error& e) {
        dm.TrataErrorBaseDatos(e.message(), &dm.FTemCabVentas, nullptr);
    }
}

// Reads the print header, not the screen header, so the invoice is the one last opened for
// printing; a blank period falls back to the application's working period.
void ComandosVentasPantalla::ImprimeListaFormato(int Formato) {
    TIBDataGet& tem = p_.Contexto().Conjuntos().FTemCabVentas;
    const QString factura = Texto(tem, "Factura");
    if (factura.isEmpty()) return;
    QString periodo = Texto(tem, "Periodo");
    if (periodo.isEmpty()) periodo = TAp().Periodo;
    try {
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("TLDOCUMENTOVENTA"), Padre(), [&](QDialog& f) {
            auto* lista = qobject_cast<TLDOCUMENTOVENTA*>(&f);
            // A form registered under that name with another class is logged and left unprepared.
            if (!lista) {
                qCWarning(lcVentas) << "TLDOCUMENTOVENTA registrado con otra clase: factura" << factura
                                    << "sin preparar";
                return;
            }
            // The invoice and period are set before the "Ventas" / "Factura" design of this format
            // is loaded, and the report is prepared last.
            lista->PreparaFactura(factura, periodo);
            lista->CargaDisenoFastReport(QStringLiteral("Ventas"), QStringLiteral("Factura"), Formato);
            lista->PreparaInforme(false);
        });
    } catch (const fb::Error&) {
        // Database errors go back to the caller untouched; any other standard exception is logged
        // with the invoice and shown as a notice.
        throw;  // the print routine tells database errors its own way
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Factura" << factura << "sin lista:" << e.what();
        core::mensaje(core::TipoMensaje::Aviso, QString::fromUtf8(e.what()));
    }
}
