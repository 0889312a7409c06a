/*
 * Computes the proposed rate price from the cost and margin, and the step that brings a price up
 * to a multiple of five cents.
 */
#include "ClienteServidor/Facturacion/prices/PropuestaPrecios.h"

#include <cmath>

#include "IBObjetos/core/TIBFunciones.h"

namespace PropuestaPrecios {

bool MargenValido(double margen) { return margen < 100; }

QString TextoMargenExcesivo(int tarifa) {
    return QStringLiteral("Margen de la Tarifa %1 InCorrecto, debe ser menor de 100 ...").arg(tarifa);
}

double SubeACincoCentimos(double precio) {
    // The price is worked in whole cents, so 14.52 becomes 1452. It is raised to 1455 and returned
    // as 14.55.
    qint64 centimos = std::llround(precio * 100);
    // The rate field shows 0 as an empty text, whose last character is neither "5" nor "0".
    while (centimos == 0 || centimos % 5 != 0) ++centimos;
    return static_cast<double>(centimos) / 100;
}

Propuesta Calcula(double coste, double margen, bool ivaIncluido, double tipoIva) {
    Propuesta p;
    // A zero margin returns SinMargen with a price of 0.
    if (margen == 0) return p;
    if (!MargenValido(margen)) {
        p.estado = Estado::MargenExcesivo;
        return p;
    }
    p.estado = Estado::Propuesto;
    if (ivaIncluido) {
        // For example, cost 10 with margin 20 gives 12.00. With 21% VAT that becomes 14.52, which
        // is raised to 14.55.
        const double sinIva = TIBFunciones::Redondea(coste * (margen + 100) / 100, 2);
        const double conIva = TIBFunciones::Redondea(sinIva * (1 + tipoIva / 100), 2);
        p.Precio = SubeACincoCentimos(conIva);
    } else {
        // Here the margin is a share of the price: cost 10 with margin 20 gives 10 / 0.8 = 12.50.
        p.Precio = TIBFunciones::Redondea(coste / ((100 - margen) / 100), 2);
    }
    return p;
}

}  // namespace PropuestaPrecios
