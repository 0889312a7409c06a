#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

void TDMProcesos::CalculaMedidasLinea(quint8 Origen) {
    // The measure rules live with the other line amounts of the main module.
    if (Origen == 0) aplicacion_.DMFactu().MedidasLineaConjunto(aplicacion_.DMFactu().FLinVentas);
    else if (Origen == 1) aplicacion_.DMFactu().MedidasLineaConjunto(aplicacion_.DMPedidos().FLinPedidosVentas);
}
