// The DMPedidos data module: sales and purchase order datasets and their procedures.
#pragma once

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMPedidos {
public:
    explicit TDMPedidos(ModulosDatos& aplicacion);
    TDMPedidos(const TDMPedidos&) = delete;
    TDMPedidos& operator=(const TDMPedidos&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TCabPedidosVentas;
    TIBDataGet FCabPedidosVentas;
    fb::Transaction TLinPedidosVentas;
    TIBDataGet FLinPedidosVentas;
    fb::Transaction TTecnicas;
    TIBDataGet FTecnicas;
    fb::Transaction TCabPedidosCompras;
    TIBDataGet FCabPedidosCompras;
    fb::Transaction TLinPedidosCompras;
    TIBDataGet FLinPedidosCompras;
};
