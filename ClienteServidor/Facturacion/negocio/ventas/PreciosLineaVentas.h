// The price look-ups of a sales line beyond its article's tariff: the customer's special price, the
// family tariff, the agent's price by quantity, the discount tiers, the customer's last price and
// the price by size. Each read runs in a transaction of its own that it rolls back; a failed read
// throws, so that an unread price is never taken for a missing one.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace fb {
class Attachment;
}

// A row of PreciosEspeciales of customer and article.
struct TPrecioEspecial {
    double Precio = 0, Descuento = 0, Porte = 0;
};

// The family of an article and, when the family has one, its price of the tariff asked.
struct TPrecioFamilia {
    QString Familia;  // 20 characters
    std::optional<double> Precio;
};

// The customer's last sale of the article.
struct TUltimoPrecio {
    double Precio = 0, PrecioConIva = 0;
};

class PreciosLineaVentas {
public:
    explicit PreciosLineaVentas(fb::Attachment& base) : base_(base) {}

    // The customer's special price of the article; with a reference (and a vehicle) only the rows
    // of that reference (and vehicle). Nothing without a row.
    std::optional<TPrecioEspecial> PrecioEspecial(qint32 cliente, const QString& articulo,
                                                  std::optional<qint32> referencia = std::nullopt,
                                                  std::optional<qint32> vehiculo = std::nullopt);
    // The article's family and its tariff n: 1 to 8 of the article whose code is the family's,
    // 9 the customer's special price of the family. Nothing when the article is not there.
    std::optional<TPrecioFamilia> PrecioFamilia(const QString& articulo, qint32 cliente, int n);
    // The agent's price by quantity: of the rows that reach the units, the tightest tier.
    std::optional<double> PrecioRepresentante(const QString& articulo, qint32 representante, double unidadesA,
                                              double unidadesB);
    // The customer's five cascade discounts.
    std::optional<std::array<double, 5>> TramosDescuento(qint32 cliente);
    // The customer's last sale of the article (by line key).
    std::optional<TUltimoPrecio> UltimoPrecio(const QString& articulo, qint32 cliente);
    // The special price of the article's size.
    std::optional<double> PrecioTalla(const QString& articulo, const QString& talla);

private:
    fb::Attachment& base_;
};
