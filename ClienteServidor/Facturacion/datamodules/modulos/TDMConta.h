// The DMConta data module: accounting datasets.
#pragma once

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMConta {
public:
    explicit TDMConta(ModulosDatos& aplicacion);
    TDMConta(const TDMConta&) = delete;
    TDMConta& operator=(const TDMConta&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TApuntes;
    TIBDataGet FApuntes;
    fb::Transaction TAnterior;
    TIBDataGet FAnterior;
    fb::Transaction TExtractos;
    TIBDataGet FExtractos;
    fb::Transaction TConceptos;
    TIBDataGet FConceptos;
    fb::Transaction TGastosAutonomos;
    TIBDataGet FGastosAutonomos;
    fb::Transaction TAutonomos;
    TIBDataGet FAutonomos;
    fb::Transaction TAmortizacion;
    TIBDataGet FAmortizacion;
    fb::Transaction TCuentasAnuales;
    TIBDataGet FCuentasAnuales;
    fb::Transaction TAgenda;
    TIBDataGet FAgenda;
    fb::Transaction TPredefinido;
    TIBDataGet FPredefinido;
    fb::Transaction TNuevoPlan;
    TIBDataGet FNuevoPlan;
};
