// A supplier's marked delivery notes given one purchase-invoice entry.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaAlbaranesProveedoresCostes : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaAlbaranesProveedoresCostes(THVARIOSFACTURACION& Forma);
};
