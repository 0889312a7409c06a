// The DMKestrima data module: dental-laboratory datasets and routines.
#pragma once

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMKestrima {
public:
    explicit TDMKestrima(ModulosDatos& aplicacion);
    TDMKestrima(const TDMKestrima&) = delete;
    TDMKestrima& operator=(const TDMKestrima&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TVPaciente;
    TIBDataGet VPaciente;
    fb::Transaction TVClinica;
    TIBDataGet VClinica;
    fb::Transaction TVDoctor;
    TIBDataGet VDoctor;
    fb::Transaction TVMaterial;
    TIBDataGet VMaterial;
    fb::Transaction TVProducto;
    TIBDataGet VProducto;
    fb::Transaction TVEscandallo;
    TIBDataGet VEscandallo;
    fb::Transaction TVAlbPendiente;
    TIBDataGet VAlbPendiente;
};
