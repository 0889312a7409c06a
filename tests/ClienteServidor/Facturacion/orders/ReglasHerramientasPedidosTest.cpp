// The plain rules of the order screen's header tools and of the old VAT-rate texts of its prints.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/orders/ReglasHerramientasPedidos.h"

namespace {

// Returns the first matching field as text, or 'ausente' when absent, so a missing field is told
// apart from an empty one.
QString Valor(const pedidos::TCamposCabecera& c, const QString& campo) {
    for (const auto& [nombre, valor] : c)
        if (nombre == campo) return valor.asString();
    return QStringLiteral("ausente");
}

// Returns -1 for a missing field.
double Cifra(const pedidos::TCamposCabecera& c, const QString& campo) {
    for (const auto& [nombre, valor] : c)
        if (nombre == campo) return valor.asDouble();
    return -1;
}

// Before the cut-off date, a bare 21 or 10, optionally followed by %, becomes 18 or 8. Numbers
// embedded in other text, other rates, later dates and an invalid date stay as typed.
TEST(ReglasHerramientasPedidos, TextosDeTiposDeIvaAntesDelCambio) {
    const QDate antes(2012, 8, 31), despues(2012, 9, 1);
    const struct {
        const char* texto;
        QDate fecha;
        const char* esperado;
    } casos[] = {
        {"21%", antes, "18%"},       {"21%", despues, "21%"},     {"10 %", antes, "8 %"},  {"21", antes, "18"},
        {" 10", antes, " 8"},        {"2100", antes, "2100"},      {"Pag 21", antes, "Pag 21"},
        {"210%", antes, "210%"},     {"IVA 21%", antes, "IVA 21%"}, {"4%", antes, "4%"},   {"21%", QDate(), "21%"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(pedidos::TextoIvaPedido(QString::fromLatin1(c.texto), c.fecha), QString::fromLatin1(c.esperado))
            << c.texto << " " << c.fecha.toString().toStdString();
    // Step 2 maps 16 to 18 and 7 to 8; step 1 leaves the text unchanged.
    EXPECT_EQ(pedidos::TextoIvaTramo("16%", 2), "18%");
    EXPECT_EQ(pedidos::TextoIvaTramo("7", 2), "8");
    EXPECT_EQ(pedidos::TextoIvaTramo("17", 2), "17");
    EXPECT_EQ(pedidos::TextoIvaTramo("16%", 1), "16%");
}

// 130 characters are cut to 100, and an unsupplied OBS4 is still present, as empty text.
TEST(ReglasHerramientasPedidos, ReferentesCortadosACien) {
    const auto c = pedidos::CamposReferentes({QString(130, 'x'), "Dos"});
    EXPECT_EQ(Valor(c, "OBS1").size(), 100);
    EXPECT_EQ(Valor(c, "OBS2"), "Dos");
    EXPECT_EQ(Valor(c, "OBS4"), "");
}

TEST(ReglasHerramientasPedidos, ImportesDeExportacionSegunElCambio) {
    // 28 empty strings, so the indexes used below exist.
    QStringList l(28);
    l[18] = "10";
    l[21] = "3,333";
    l[23] = "7";
    // Rate 1: the home-currency amounts, the currency ones untouched.
    const auto euros = pedidos::CamposExportacion(l, 1);
    EXPECT_DOUBLE_EQ(Cifra(euros, "IMPORTEEMBALAJE"), 10);
    EXPECT_EQ(Valor(euros, "EMBALAJEDIVISA"), "ausente");
    EXPECT_DOUBLE_EQ(Cifra(euros, "SUMABULTOS"), 7);
    // At rate 3, 10 becomes 3.33. The comma-decimal '3,333' becomes 1.11, which is 1.111 rounded
    // to two places.
    const auto divisa = pedidos::CamposExportacion(l, 3);
    EXPECT_DOUBLE_EQ(Cifra(divisa, "EMBALAJEDIVISA"), 10);
    EXPECT_DOUBLE_EQ(Cifra(divisa, "IMPORTEEMBALAJE"), 3.33);
    EXPECT_DOUBLE_EQ(Cifra(divisa, "IMPORTEINSPECCION"), 1.11);
}

}  // namespace
