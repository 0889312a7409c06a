// The DMDCalidad data module: quality-incident datasets.
#pragma once

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMDCalidad {
public:
    explicit TDMDCalidad(ModulosDatos& aplicacion);
    TDMDCalidad(const TDMDCalidad&) = delete;
    TDMDCalidad& operator=(const TDMDCalidad&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TTipoIncidencia;
    TIBDataGet FTipoIncidencia;
    fb::Transaction TAreaIncidencia;
    TIBDataGet FAreaIncidencia;
    fb::Transaction TIncidencia;
    TIBDataGet FIncidencia;
};
