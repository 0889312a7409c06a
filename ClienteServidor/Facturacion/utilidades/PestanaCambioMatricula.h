// The vehicle plate change.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaCambioMatricula : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambioMatricula(THVARIOSFACTURACION& Forma);
};
