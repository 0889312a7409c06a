// The DMTeso data module: treasury datasets.
#pragma once

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMTeso {
public:
    explicit TDMTeso(ModulosDatos& aplicacion);
    TDMTeso(const TDMTeso&) = delete;
    TDMTeso& operator=(const TDMTeso&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TTesoreria;
    TIBDataGet FTesoreria;
    fb::Transaction TBanco;
    TIBDataGet FBanco;
    fb::Transaction TRiesgoCliente;
    TIBDataGet FRiesgoCliente;
    fb::Transaction TTemLinCartaPago;
    TIBDataGet FTemLinCartaPago;
};
