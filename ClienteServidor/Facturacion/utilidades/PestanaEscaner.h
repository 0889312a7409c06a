// One picture or attached file per key of table Graficos: scanned, loaded, stored, deleted.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaEscaner : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaEscaner(THVARIOSFACTURACION& Forma);
};
