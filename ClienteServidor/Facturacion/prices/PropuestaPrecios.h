// The rate proposal of the quick article maintenance: a rate's price from the last purchase price
// and the rate's margin. With prices that include VAT the margin is a mark-up on the cost, the
// article's own VAT rate is added and the price is raised to the next multiple of 0.05; without,
// the margin is taken on the selling price, so it must stay under 100.
#pragma once

#include <QString>

namespace PropuestaPrecios {

enum class Estado {
    SinMargen,       // margin 0: the rate keeps what it holds
    Propuesto,       // Precio holds the proposed price
    MargenExcesivo,  // a margin of 100 or more: nothing proposed
};

struct Propuesta {
    Estado estado = Estado::SinMargen;
    double Precio = 0;
};

// coste: the last purchase price; margen: the rate's margin percent; ivaIncluido: the sales lines
// take prices with VAT; tipoIva: the article's VAT rate in percent.
Propuesta Calcula(double coste, double margen, bool ivaIncluido, double tipoIva);

// A margin the rule can work with (below 100).
bool MargenValido(double margen);

// The warning of a margin of 100 or more on rate `tarifa` (1 to 8).
QString TextoMargenExcesivo(int tarifa);

// The price raised by cents until its text ends in "5" or "0"; a zero price shows as an empty
// text, so it ends as 0.05.
double SubeACincoCentimos(double precio);

}  // namespace PropuestaPrecios
