// The invoicing form's undo pages, load list and notes control.
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"

void THFACTURARALBARANESVENTAS::CreaPaginasDeshacer() {}
void THFACTURARALBARANESVENTAS::CargaControlAlbaranes() {}
void THFACTURARALBARANESVENTAS::CargaFacturasDesde() {}
void THFACTURARALBARANESVENTAS::CargaTicketsFacturadosDesde() {}
void THFACTURARALBARANESVENTAS::CargaDocumentosDesde(int) {}
