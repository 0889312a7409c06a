// The DMProdu data module: production datasets and the moulds database.
#pragma once

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMProdu {
public:
    explicit TDMProdu(ModulosDatos& aplicacion);
    TDMProdu(const TDMProdu&) = delete;
    TDMProdu& operator=(const TDMProdu&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TProduccion;
    TIBDataGet FProduccion;
    fb::Transaction TCabOrdenPro;
    TIBDataGet FCabOrdenPro;
    fb::Transaction TLinOrdenPro;
    TIBDataGet FLinOrdenPro;
    fb::Transaction TLineasPro;
    TIBDataGet FLineasPro;
    fb::Transaction TMaquinasPro;
    TIBDataGet FMaquinasPro;
    fb::Transaction TPartesPro;
    TIBDataGet FPartesPro;
    fb::Transaction TFormatosPro;
    TIBDataGet FFormatosPro;
    fb::Transaction TConejo;
    TIBDataGet FConejo;
    fb::Transaction TCabTerceros;
    TIBDataGet FCabTerceros;
    fb::Transaction TLinTerceros;
    TIBDataGet FLinTerceros;
    fb::Transaction TCodigos;
    TIBDataGet FCodigos;
};
