// The valuation change of an article: its last purchase price and the value of its stock.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaCambioValoracion : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambioValoracion(THVARIOSFACTURACION& Forma);
};
