// A document number and a due date handed back to the opener.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaDocumento : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaDocumento(THVARIOSFACTURACION& Forma);
};
