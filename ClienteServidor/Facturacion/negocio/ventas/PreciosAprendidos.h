// Prices a sale teaches the masters: an empty tariff price of the article, and the customer's
// special price of a tariff-9 line. Each is one write with the access layer's retry on another
// workstation's lock; a failure is thrown.
#pragma once

#include <QString>

namespace fb {
class Attachment;
}

class PreciosAprendidos {
public:
    explicit PreciosAprendidos(fb::Attachment& base) : base_(base) {}

    // Tariff n (1 to 8) of the article takes the price when it is 0; any other n, or no article,
    // writes nothing.
    void PrecioTarifa(const QString& articulo, int n, double precio);
    // Every row of customer and article takes price and discount, whatever its reference or
    // vehicle; without one, a new row.
    void PrecioEspecial(const QString& articulo, qint32 cliente, double precio, double descuento);

private:
    fb::Attachment& base_;
};
