// The invoicing form's customer tickets page and period page: PaginasTicketsPeriodo holds them.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/PaginasTicketsPeriodo.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/ui/TIBEditGet.h"

void THFACTURARALBARANESVENTAS::CreaPaginasTicketsPeriodo() { ticketsPeriodo_ = new PaginasTicketsPeriodo(*this); }
void THFACTURARALBARANESVENTAS::CargaAlbaranesSinFacturar() { ticketsPeriodo_->CargaAlbaranesSinFacturar(); }
void THFACTURARALBARANESVENTAS::ModoFacturarTicketsCliente() { ticketsPeriodo_->ModoFacturarTicketsCliente(); }

// The choice page's "Tickets": the customers that tickets name, today's date for the invoice.
void THFACTURARALBARANESVENTAS::JvXPButton3Click() {
    DMFactu().ClienteBusqueda = 0;
    ModoFacturarTicketsCliente();
    ticketsPeriodo_->EFechaFra->setText(core::Reloj::hoy().toString(QStringLiteral("dd/MM")));
}

void THFACTURARALBARANESVENTAS::RenumeraAlbaranesExecute() { ticketsPeriodo_->RenumeraAlbaranesExecute(); }
