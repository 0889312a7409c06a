// The collection data of a purchase order.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaRecogida : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaRecogida(THVARIOSFACTURACION& Forma);
};
