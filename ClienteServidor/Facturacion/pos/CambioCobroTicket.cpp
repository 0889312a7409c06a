/*
 * Runs the ticket list's payment change. It checks the row first, then opens the invoices form in
 * its change mode. The amount the form leaves in DescuentoBusqueda decides the path: 0 changes the
 * payment method, anything else splits that amount into a new ticket. Database errors are logged
 * and shown, and any path that does not complete returns Nada.
 */
#include "ClienteServidor/Facturacion/pos/CambioCobroTicket.h"

#include <QLineEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosTicket.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THLISTADOFACTURASTPV.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

TCambioCobro CambioCobroTicket(QWidget* Padre, const TCambioCobroTicket& Datos) {
    // A ticket that already has an invoice cannot be changed: the user is warned and nothing is
    // done.
    if (!Datos.Factura.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, PagosTicket::kYaFacturado);
        return TCambioCobro::Nada;
    }
    const QString ticket = Datos.Ticket.trimmed();
    if (ticket.isEmpty()) return TCambioCobro::Nada;
    try {
        THLISTADOFACTURASTPV f(Padre);
        // Zeroed before the form runs. Afterwards, 0 means change the method, and any other value
        // is the amount to split off.
        f.DescuentoBusqueda = 0;
        f.MuestraFacturasCambioCobro();
        f.ETicket->setText(ticket);
        const int r = Datos.Ejecuta ? Datos.Ejecuta(f) : f.exec();
        if (r != QDialog::Accepted) return TCambioCobro::Nada;
        if (f.DescuentoBusqueda == 0) {
            const QString aviso =
                PagosTicket::CambiaFormaPago(DMFactu().DataFactu, ticket, f.FormaPagoCambio, TAp().Periodo);
            core::mensaje(core::TipoMensaje::Aviso, aviso.isEmpty() ? PagosTicket::kCambioRealizado : aviso);
            // A non-empty warning from CambiaFormaPago replaces the success message and means
            // nothing changed.
            return aviso.isEmpty() ? TCambioCobro::Cambiado : TCambioCobro::Nada;
        }
        // A split needs the screen free for the open ticket it makes.
        if (Datos.TicketAbierto) return TCambioCobro::Nada;
        // An empty warning means the split was written. Any text is shown and the answer is Nada.
        const QString aviso = PagosTicket::DesdoblaPagoTicket(DMFactu().DataFactu, ticket, f.DescuentoBusqueda,
                                                              TAp().Periodo, TAjustesPagos::DelPrograma());
        if (!aviso.isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, aviso);
            return TCambioCobro::Nada;
        }
        // The callback is optional; Desdoblado is returned either way, so the list reloads.
        if (Datos.AbreTicketDesdoblado) Datos.AbreTicketDesdoblado(f.DescuentoBusqueda);
        return TCambioCobro::Desdoblado;
    } catch (const fb::Error& e) {
        qCWarning(lcPos, "Cobro del ticket %s sin cambiar: %s", qUtf8Printable(ticket), qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    return TCambioCobro::Nada;
}
