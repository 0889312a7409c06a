// The rate proposal of the quick article maintenance as a table: prices with VAT take the
// article's own rate and end on a multiple of 0.05, prices without VAT take the margin on the
// selling price; a margin of 0 proposes nothing and one of 100 or more is refused.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/prices/PropuestaPrecios.h"

namespace {

using PropuestaPrecios::Estado;

struct Caso {
    double coste, margen;
    bool ivaIncluido;
    double iva;
    Estado estado;
    double precio;
};

TEST(UltraRapidoPropuesta, PrecioPorMargenEIvaDelArticulo) {
    const Caso casos[] = {
        // With VAT: cost + margin, the article's rate added, raised to the next 0.05.
        {10, 30, true, 16, Estado::Propuesto, 15.10},  // 13.00 * 1.16 = 15.08
        {10, 30, true, 21, Estado::Propuesto, 15.75},  // 15.73
        {10, 30, true, 10, Estado::Propuesto, 14.30},
        {10, 30, true, 4, Estado::Propuesto, 13.55},   // 13.52
        {10, 30, true, 0, Estado::Propuesto, 13.00},
        {10, 50, true, 21, Estado::Propuesto, 18.15},
        {10, 99.99, true, 21, Estado::Propuesto, 24.20},  // 20.00 * 1.21
        {0, 30, true, 21, Estado::Propuesto, 0.05},       // a zero price shows empty and is raised
        {10, 0, true, 21, Estado::SinMargen, 0},
        {10, 100, true, 21, Estado::MargenExcesivo, 0},
        // Without VAT: the margin is on the selling price.
        {10, 30, false, 21, Estado::Propuesto, 14.29},
        {10, 50, false, 21, Estado::Propuesto, 20.00},
        {10, 99.99, false, 21, Estado::Propuesto, 100000.00},
        {10, 0, false, 21, Estado::SinMargen, 0},
        {10, 100, false, 21, Estado::MargenExcesivo, 0},
        {10, 150, false, 21, Estado::MargenExcesivo, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "coste " << c.coste << " margen " << c.margen << " iva "
                                        << (c.ivaIncluido ? "incluido " : "no ") << c.iva);
        const auto p = PropuestaPrecios::Calcula(c.coste, c.margen, c.ivaIncluido, c.iva);
        EXPECT_EQ(p.estado, c.estado);
        if (c.estado == Estado::Propuesto) {
            EXPECT_NEAR(p.Precio, c.precio, 1e-9);
        }
    }
}

TEST(UltraRapidoPropuesta, SubeHastaTerminarEnCincoOCero) {
    const std::pair<double, double> casos[] = {{15.08, 15.10}, {15.10, 15.10}, {15.05, 15.05},
                                               {15.06, 15.10}, {0, 0.05},      {0.01, 0.05}};
    for (const auto& [precio, esperado] : casos) {
        SCOPED_TRACE(precio);
        EXPECT_NEAR(PropuestaPrecios::SubeACincoCentimos(precio), esperado, 1e-9);
    }
    EXPECT_TRUE(PropuestaPrecios::TextoMargenExcesivo(3).contains("Tarifa 3"));
}

}  // namespace
