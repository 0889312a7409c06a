// The counter's charge command and the end-of-ticket window through the registry.
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"

#include <QDialog>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/DocumentoPagoTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THFIDELIZA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

namespace CierreMostrador {

// Picks the printout by TipoUltimoDocumento: 0 the invoice, 1 the delivery note, any other value
// the ticket. The search number is used when present, otherwise the current ticket.
CierreTicket::Impresion ImpresionDelPrograma() {
    return [](const TTicketGrabado& d) {
        ImpresionTicket impresion;
        // The period is read from TAp when the printout runs, not when the callable is made.
        const QString& periodo = TAp().Periodo;
        switch (d.TipoUltimoDocumento) {
        case 0:
            impresion.ImprimeFacturaTicket(d.FacturaBusqueda.isEmpty() ? d.TicketActual : d.FacturaBusqueda, periodo);
            break;
        case 1:
            impresion.ImprimeTicket(ImpresionTicket::Documento::Albaran,
                                    d.AlbaranBusqueda.isEmpty() ? d.TicketActual : d.AlbaranBusqueda, periodo, true);
            break;
        default:
            impresion.ImprimeTicket(ImpresionTicket::Documento::Ticket, d.TicketActual, periodo, true);
            // A charge that wrote several tickets: the sale again without its return lines.
            if (d.TicketsGrabados.size() > 1)
                impresion.ImprimeTicketSinDevolucion(d.TicketsGrabados, d.DocumentosGrabados, periodo,
                                                     OpVentas().ArticuloAbonoLV);
        }
    };
}

// Only forwards to DocumentoPagoTicket for the period given.
CierreTicket::DocumentoPago DocumentoPagoDelPrograma(const QString& Periodo) {
    return DocumentoPagoTicket::DelPrograma(Periodo);
}

CierreTicket::VentanaFin VentanaRegistrada(QWidget* Padre) {
    // Padre is captured by value. Each call creates the registered window, prepares it in the
    // lambda and runs it modally. The window result is ignored here, because the window fills c
    // itself.
    return [Padre](const TPreparacionFin& p, TCobroTicket& c) {
        RegistroFormularios::instancia().EjecutaModal(QLatin1String(kFinTickets), Padre, [&](QDialog& d) {
            auto* contrato = dynamic_cast<TContratoFinTickets*>(&d);
            // A registered form without TContratoFinTickets becomes an fb::Error carrying the
            // registry's not-available text.
            if (!contrato) throw fb::Error(RegistroFormularios::TextoNoDisponible(QLatin1String(kFinTickets)));
            contrato->PreparaCobro(p, c);
        });
    };
}

CierreTicket::TarjetaCliente TarjetaRegistrada(QWidget* Padre) {
    return [Padre] {
        core::mensaje(core::TipoMensaje::Aviso, CierreTicket::kPideTarjeta);
        // The card prompt is true only when the window ends Accepted; any other result gives
        // false.
        return RegistroFormularios::instancia().EjecutaModal(QLatin1String(kFinTickets), Padre, [](QDialog& d) {
                   auto* contrato = dynamic_cast<TContratoFinTickets*>(&d);
                   if (!contrato) throw fb::Error(RegistroFormularios::TextoNoDisponible(QLatin1String(kFinTickets)));
                   contrato->PreparaTarjetaCliente();
               }) == QDialog::Accepted;
    };
}

TResultadoCierre Cobra(QWidget* Padre, const TSituacionCierre& Situacion, TCobroTicket& Cobro, bool Imprimir,
                       const TOpcionesCierre& Opciones, const CierreTicket::Impresion& Imprime,
                       const CierreTicket::DocumentoPago& DocumentoPago) {
    try {
        ModulosDatos& m = negocio::ModulosDelPrograma();
        // A new CierreTicket is built for each charge from the program's modules. Every hook is
        // set before CierraTicket runs.
        CierreTicket cierre(m.DMFactu().DataFactu, TPuestoTicket::DelPrograma(m), Opciones, TTasasIva::DelPrograma());
        cierre.PonVentanaFin(VentanaRegistrada(Padre));
        cierre.PonTarjetaCliente(TarjetaRegistrada(Padre));
        // An empty std::function tests false, so a missing Imprime or DocumentoPago falls back to
        // the program's own.
        cierre.PonImpresion(Imprime ? Imprime : ImpresionDelPrograma());
        cierre.PonDocumentoPago(DocumentoPago ? DocumentoPago : DocumentoPagoDelPrograma(TAp().Periodo));
        cierre.PonFidelizacion(FidelizacionDelPrograma(Padre));
        return cierre.CierraTicket(Situacion, Cobro, Imprimir);
    } catch (const fb::Error& e) {
        qCWarning(lcPos, "Cobro del ticket: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        qCWarning(lcPos, "Cobro del ticket: %s", qUtf8Printable(e.mensaje()));
        core::mensaje(core::TipoMensaje::Error, e.mensaje());
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Cobro del ticket: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    // Reached only after a failure: EstadoCobro 1 and a default result leave the ticket open.
    Cobro.EstadoCobro = 1;
    return {};
}

void AbreCajon() {
    // Opens the drawer through DMProcesos with the header's port and code string, passed as
    // Latin-1.
    negocio::ModulosDelPrograma().DMProcesos().AbreCajon(QLatin1String(kPuertoCajon), QLatin1String(kCodigosCajon));
}

}  // namespace CierreMostrador
