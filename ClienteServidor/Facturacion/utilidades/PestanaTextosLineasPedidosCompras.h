// The texts, prices and discounts used before in purchase-order lines of an article.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaTextosLineasPedidosCompras : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaTextosLineasPedidosCompras(THVARIOSFACTURACION& Forma);
};
