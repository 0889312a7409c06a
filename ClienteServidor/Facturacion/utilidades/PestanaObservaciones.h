// The treasury bill's explanation.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaObservaciones : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaObservaciones(THVARIOSFACTURACION& Forma);
};
