// The issued receipts of the period.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaRecibos : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaRecibos(THVARIOSFACTURACION& Forma);
};
