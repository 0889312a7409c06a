// The vehicle plate change: "Comprobar" accepts a plate no vehicle has (the tag becomes 1),
// "Realizar" renames it in the vehicle and in the sales lines of the working period.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class TIBBoton;
class TIBEditGet;

class PestanaCambioMatricula : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambioMatricula(THVARIOSFACTURACION& Forma);

    TIBEditGet* EMatriculaOrigen = nullptr;  // "Matrículas"
    TIBEditGet* EMatriculaDestino = nullptr;
    TIBBoton* BComprobar = nullptr;
    TIBBoton* BRealizar = nullptr;
    TIBBoton* BVolver = nullptr;

    void BComprobarClick();
    void BRealizarClick();
};
