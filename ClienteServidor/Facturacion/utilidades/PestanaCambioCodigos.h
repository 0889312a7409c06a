// The account code and customer or supplier number change of one account, by "Cambiar" or "Mover".
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaCambioCodigos : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambioCodigos(THVARIOSFACTURACION& Forma);
};
