// The article code change, or the merge of an article into an existing one.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaCambioArticulos : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambioArticulos(THVARIOSFACTURACION& Forma);
};
