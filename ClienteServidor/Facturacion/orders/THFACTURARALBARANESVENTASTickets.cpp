// The invoicing form's customer tickets page and period page.
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"

void THFACTURARALBARANESVENTAS::CreaPaginasTicketsPeriodo() {}
void THFACTURARALBARANESVENTAS::CargaAlbaranesSinFacturar() {}
void THFACTURARALBARANESVENTAS::ModoFacturarTicketsCliente() {}
void THFACTURARALBARANESVENTAS::JvXPButton3Click() { ModoFacturarTicketsCliente(); }
void THFACTURARALBARANESVENTAS::RenumeraAlbaranesExecute() {}
