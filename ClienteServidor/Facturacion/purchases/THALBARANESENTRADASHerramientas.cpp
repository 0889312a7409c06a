#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"

void THALBARANESENTRADAS::SalidaAlmacenFactura() {}
void THALBARANESENTRADAS::SalidaAlmacen() {}
void THALBARANESENTRADAS::ExtractoProveedor() {}
void THALBARANESENTRADAS::ExtractoArticulo() {}
void THALBARANESENTRADAS::ExtractoProveedoryArticulo() {}
void THALBARANESENTRADAS::ListaMarcasStock() {}
void THALBARANESENTRADAS::ListarEtiquetas() {}
void THALBARANESENTRADAS::Listar1Etiqueta() {}
void THALBARANESENTRADAS::AplicarPromocion() {}
void THALBARANESENTRADAS::RetiraPromocion() {}
void THALBARANESENTRADAS::RedimensionarParrilla() {}
