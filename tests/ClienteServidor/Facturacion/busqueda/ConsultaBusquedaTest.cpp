// The query table's builder: branches by position and text, conditional lines, values bound as
// parameters and the search's own message for a value its column cannot take.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/busqueda/ConsultaBusqueda.h"

namespace {

// Two branches: the first is chosen by position 0, the second by the field name Código whatever
// the position. An entry matching neither builds an empty statement.
ConsultaBusqueda Ejemplo() {
    using namespace valores;
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XEjemplo");
    // The middle line stays only while the typed text is not empty, so one entry builds three
    // lines with text and two without.
    c.Ramas.push_back({{0}, {}, {}, {L("select * from T"), Si(condiciones::TNoVacio, L("where Nombre containing ", TextoT)), L("Order By Nombre")}, {}});
    c.Ramas.push_back({{}, {QStringLiteral("Código")}, {}, {L("select * from T"), L("where Codigo >= ", NumeroT), L("Order By Codigo")}, {}});
    return c;
}

TEST(ConsultaBusqueda, RamasLineasYParametros) {
    EntradaConsulta e;
    e.Posicion = 0;
    e.T = QStringLiteral("O'Brien");
    SentenciaSQL s = ConstruyeConsulta(Ejemplo(), e);
    ASSERT_EQ(s.Lineas.size(), 3);
    // The apostrophe never reaches the statement text. The line carries the placeholder :P1, and
    // the value goes in unchanged as parameter P1.
    EXPECT_EQ(s.Lineas[1], QStringLiteral("where Nombre containing :P1"));
    EXPECT_EQ(s.ValorParametro(QStringLiteral("P1")).asString(), QStringLiteral("O'Brien"));

    e.T.clear();
    EXPECT_EQ(ConstruyeConsulta(Ejemplo(), e).Lineas.size(), 2);  // the condition holds no more

    e.Posicion = 1;
    e.Campo = QStringLiteral("Código");
    // NumeroT reads the dot as a thousands mark, so "1.234" binds 1234. "12a" has no such reading
    // and raises ErrorBusqueda before anything reaches the server.
    e.T = QStringLiteral("1.234");
    s = ConstruyeConsulta(Ejemplo(), e);
    EXPECT_EQ(s.ValorParametro(QStringLiteral("P1")).asInt64(), 1234);

    e.T = QStringLiteral("12a");
    EXPECT_THROW(ConstruyeConsulta(Ejemplo(), e), ErrorBusqueda);

    e.Posicion = 5;
    e.Campo = QStringLiteral("Otro");
    EXPECT_TRUE(ConstruyeConsulta(Ejemplo(), e).Lineas.isEmpty());
}

TEST(ConsultaBusqueda, ImportesComoLosLeeElSistema) {
    const struct {
        const char* texto;
        double valor;
        bool vale;
    } casos[] = {{"1.234,50", 1234.5, true}, {"12,5", 12.5, true}, {"-3", -3, true}, {"", 0, true},
                 {"12,5,1", 0, false}, {"1.23,4", 0, false}, {"abc", 0, false}, {"'; drop", 0, false}};
    // Empty text gives 0. A second comma, a misplaced dot, letters or SQL text raise
    // ErrorBusqueda.
    for (const auto& c : casos) {
        EntradaConsulta e;
        e.T = QString::fromUtf8(c.texto);
        if (!c.vale) {
            EXPECT_THROW(valores::ImporteT(e), ErrorBusqueda) << c.texto;
            continue;
        }
        EXPECT_DOUBLE_EQ(valores::ImporteT(e).asDouble(), c.valor) << c.texto;
    }
}

}  // namespace
