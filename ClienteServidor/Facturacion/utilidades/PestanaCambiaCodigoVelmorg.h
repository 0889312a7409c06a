// The grid where new numbers are typed for every supplier or customer account.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaCambiaCodigoVelmorg : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambiaCodigoVelmorg(THVARIOSFACTURACION& Forma);
};
