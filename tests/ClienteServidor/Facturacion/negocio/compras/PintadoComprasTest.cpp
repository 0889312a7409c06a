// What the purchase printers show for a field: the rate and size-price texts of the labels, the
// free-text lines of the document, and the system date of its header.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/compras/PintadoCompras.h"

namespace {

TEST(PintadoCompras, TextosDePrecioDeLasEtiquetas) {
    struct Caso {
        const char* campo;
        const char* valor;
        const char* impreso;
    };
    const Caso casos[] = {
        {"PVP1", "1234.5", "PVP 1.234,50.-"},
        {"pvp8", "1234,5", "PVP 1.234,50.-"},  // upper-cased name; the system's decimal comma read too
        {"PVP3", "0", "PVP 0,00.-"},
        {"PVP9", "12", "12"},  // only rates 1 to 8
        {"PVP1", "", ""},      // an empty value is left alone
        {"PRECIOTALLA", "T: M P_V_P_ 12.50", "T: M P.V.P. 12,50"},
        {"PrecioTalla", "  T: XL P_V_P_ 7.5  ", "T: XL P.V.P. 7,5"},
        {"PRECIOTALLA", "T: S P_V_P_ 3.14159", "T: S P.V.P. 3,14"},  // cut two places after the point
        {"PRECIOTALLA", "", ""},                                     // no special price for the size
        {"DENOMINACION", "Camisa P_V_P_ 1.5", "Camisa P_V_P_ 1.5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + std::string(" ") + c.valor);
        EXPECT_EQ(PintadoCompras::CampoEtiqueta(c.campo, QString::fromUtf8(c.valor)), QString::fromUtf8(c.impreso));
    }
}

TEST(PintadoCompras, LineasDeTextoLibreDelDocumento) {
    struct Caso {
        const char* campo;
        const char* articulo;
        const char* denominacion;
        const char* impreso;
    };
    const QString textos = "Portes de la obra", valor = "propio";
    const Caso casos[] = {
        {"Denominacion", "$", "Linea libre", "Portes de la obra"},
        {"ARTICULO", "$", "Linea libre", ""},
        {"Denominacion", "A1", "Varios $", "Portes de la obra"},  // a "$" in the name alone
        {"Articulo", "A1", "Varios $", "propio"},                 // keeps its code
        {"Denominacion", "A1", "Tornillo", "propio"},
        {"Precio", "$", "Linea libre", "propio"},  // other fields untouched
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.articulo + " " + c.denominacion);
        EXPECT_EQ(PintadoCompras::CampoLineaDocumento(c.campo, valor, c.articulo, c.denominacion, textos),
                  QString::fromUtf8(c.impreso));
    }
}

TEST(PintadoCompras, FechaDelSistemaEnCabeceraYPie) {
    const QDateTime ahora(QDate(2026, 3, 5), QTime(9, 7, 3));
    EXPECT_EQ(PintadoCompras::CampoCabeceraDocumento("FechaSistema", "", ahora), "05/03/26 09:07:03");
    EXPECT_EQ(PintadoCompras::CampoCabeceraDocumento("Fecha", "01/01/26", ahora), "01/01/26");
}

}  // namespace
