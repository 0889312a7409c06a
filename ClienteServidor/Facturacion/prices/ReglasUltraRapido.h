// What the quick article maintenance reads and writes: the article with its stock row of the
// working period, and the save of the article, the period's last purchase price and stock value
// and the family's rate percentages, all in one transaction.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace fb {
class Attachment;
}

struct DatosUltraRapido {
    QString Codigo, Denominacion, Referencia, Barras, Barras1, Barras2, Familia;
    double Canon = 0;
    double Iva = 0;  // the article's VAT rate in percent
    std::array<double, 8> Tarifa{}, Dto{}, Puntos{}, Tanto{};
    // The stock row of the period.
    double PrecioUltimaC = 0, PrecioUltimaN = 0, PrecioMedioC = 0;
    double Actuales = 0, Compras = 0, Ventas = 0, Reguladas = 0;
    double Iniciales = 0;  // the article's own
    QDate FechaUltimaC, FechaUltimaV;
};

namespace ReglasUltraRapido {

// The article and its stock row of the period; nothing when either is missing. A failed read
// throws.
std::optional<DatosUltraRapido> Lee(fb::Attachment& db, const QString& codigo, const QString& periodo);

// The first margin of 100 or more (1 to 8), 0 when every margin can be proposed.
int TarifaConMargenExcesivo(const DatosUltraRapido& d);

// Saves in one transaction: the article's texts, rates, discounts, points, margins, family and
// canon; the period's last purchase price and the stock value at it; then the family's rate
// percentages. A failure rolls everything back, is shown in an error box and gives false; so do
// margins of 100 or more, before anything is written. An empty code writes nothing.
bool Graba(fb::Attachment& db, const DatosUltraRapido& d, const QString& periodo);

// Decimals of a picture mask: the characters after its ".", 0 without one.
int DecimalesMascara(const QString& mascara);

extern const QString ErrorGrabando;  // "Error Grabando Articulo ..."

}  // namespace ReglasUltraRapido
