// The boxes and units of an article still held per supplier, lot and batch.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaControlCajaProveedor : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaControlCajaProveedor(THVARIOSFACTURACION& Forma);
};
