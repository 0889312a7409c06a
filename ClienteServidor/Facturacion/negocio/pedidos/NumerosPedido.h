// The numbered columns of a sales order header and the numbers a header carries. Orders are
// numbered over all periods, each column in its own series.
#pragma once

#include <QString>

// The order's numbered columns, in the header's column order.
enum class TNumeroPedido { Pedido, Presupuesto, Modelo, Orden, Proforma, Reserva };

// A header's document numbers; an empty one is a number the header does not carry.
struct TNumerosPedido {
    QString Pedido, Presupuesto, Modelo, Orden, Proforma, Reserva;

    QString& operator[](TNumeroPedido c);
    const QString& operator[](TNumeroPedido c) const;
};
