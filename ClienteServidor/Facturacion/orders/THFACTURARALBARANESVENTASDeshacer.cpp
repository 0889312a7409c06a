// The invoicing form's undo pages, load list and notes control: the pages' object does the work.
#include "ClienteServidor/Facturacion/orders/PaginasDeshacerFacturacion.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"

void THFACTURARALBARANESVENTAS::CreaPaginasDeshacer() { deshacer_ = new PaginasDeshacerFacturacion(*this); }
void THFACTURARALBARANESVENTAS::CargaControlAlbaranes() { deshacer_->CargaControlAlbaranes(); }
void THFACTURARALBARANESVENTAS::CargaFacturasDesde() { deshacer_->CargaFacturasDesde(); }
void THFACTURARALBARANESVENTAS::CargaTicketsFacturadosDesde() { deshacer_->CargaTicketsFacturadosDesde(); }
void THFACTURARALBARANESVENTAS::CargaDocumentosDesde(int Clase) { deshacer_->CargaDocumentosDesde(Clase); }
