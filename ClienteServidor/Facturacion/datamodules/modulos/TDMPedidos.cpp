#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

TDMPedidos::TDMPedidos(ModulosDatos& aplicacion)
    : TCabPedidosVentas(&aplicacion.DMFactu().DataFactu),
      FCabPedidosVentas(&aplicacion.DMFactu().DataFactu, &TCabPedidosVentas),
      TLinPedidosVentas(&aplicacion.DMFactu().DataFactu),
      FLinPedidosVentas(&aplicacion.DMFactu().DataFactu, &TLinPedidosVentas),
      TTecnicas(&aplicacion.DMFactu().DataFactu),
      FTecnicas(&aplicacion.DMFactu().DataFactu, &TTecnicas),
      TCabPedidosCompras(&aplicacion.DMFactu().DataFactu),
      FCabPedidosCompras(&aplicacion.DMFactu().DataFactu, &TCabPedidosCompras),
      TLinPedidosCompras(&aplicacion.DMFactu().DataFactu),
      FLinPedidosCompras(&aplicacion.DMFactu().DataFactu, &TLinPedidosCompras) {
    DeclaraConjunto(FCabPedidosVentas, QStringLiteral("CabPedidosVentas"), ttCommit);
    DeclaraConjunto(FLinPedidosVentas, QStringLiteral("LinPedidosVentas"), ttCommit);
    DeclaraConjunto(FTecnicas, QStringLiteral("Tecnicas"), ttCommit);
    DeclaraConjunto(FCabPedidosCompras, QStringLiteral("CabPedidosCompras"), ttCommit);
    DeclaraConjunto(FLinPedidosCompras, QStringLiteral("LinPedidosCompras"), ttCommit);
}
