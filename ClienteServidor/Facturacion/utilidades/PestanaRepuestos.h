// The spare-part move: a purchase delivery note of the internal supplier with the origin line negative and the destination line positive.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaRepuestos : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaRepuestos(THVARIOSFACTURACION& Forma);
};
