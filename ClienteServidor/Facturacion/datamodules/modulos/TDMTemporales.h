// The DMTemporales data module: the per-user work tables that statistics and inventory listings
// fill and print.
#pragma once

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMTemporales {
public:
    explicit TDMTemporales(ModulosDatos& aplicacion);
    TDMTemporales(const TDMTemporales&) = delete;
    TDMTemporales& operator=(const TDMTemporales&) = delete;

    fb::Transaction TEstadisticas;
    fb::Transaction TInventario;
    fb::Transaction TEstadisticaNivel;

    TIBDataGet FEstadisticas;
    TIBDataGet FInventario;
    TIBDataGet FEstadisticaNivel;
};
