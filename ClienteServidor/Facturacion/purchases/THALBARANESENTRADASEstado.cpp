#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"

void THALBARANESENTRADAS::EstadoDocumento() {}
void THALBARANESENTRADAS::DesContabilizaEntrada() {}
void THALBARANESENTRADAS::MarcarComoPagada() {}
void THALBARANESENTRADAS::ListaEntradasPendientesMarcaPagada() {}
void THALBARANESENTRADAS::ARecalculaTotales() {}
void THALBARANESENTRADAS::AjustarImporte() {}
void THALBARANESENTRADAS::AjusteIva188() {}
void THALBARANESENTRADAS::AjusteIva2110() {}
void THALBARANESENTRADAS::CreaEstadoDocumento() {}
bool THALBARANESENTRADAS::PermiteEdicion(bool) { return true; }
bool THALBARANESENTRADAS::PermiteBorrado() { return true; }
void THALBARANESENTRADAS::BorraDocumentoActual() {}
void THALBARANESENTRADAS::PintaEstadoDocumento() {}
