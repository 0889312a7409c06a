// What the trade columns of a sales line read of the article: units per box, the pieces of each
// tariff, and the colours a tone may take. Each read runs in a transaction of its own that it
// rolls back; a failed read throws.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace fb {
class Attachment;
}

class EnvasesLineaVentas {
public:
    explicit EnvasesLineaVentas(fb::Attachment& base) : base_(base) {}

    // UnidadesCaja of the article (null as 0); nothing without the article.
    std::optional<double> UnidadesCaja(const QString& articulo);
    // Puntos1 to Puntos8 of the article (null as 0): the pieces of each tariff.
    std::optional<std::array<double, 8>> PiezasTarifas(const QString& articulo);
    // The colours (VColor of type "COL").
    QStringList ColoresTono();

private:
    fb::Attachment& base_;
};
