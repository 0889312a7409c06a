// The columns a purchase header and line write: which values go in as null (the foreign keys take
// no blank account, article or code) and which go in as they are.
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"

#include <gtest/gtest.h>

#include <QDate>
#include <map>

namespace {

// Turns the column list into a map by name and fails the test when a name appears twice, so the
// size checks below count distinct columns.
std::map<QString, fb::Value> PorNombre(const filas::Columnas& c) {
    std::map<QString, fb::Value> r;
    for (const auto& [n, v] : c) {
        EXPECT_TRUE(r.emplace(n, v).second) << "columna repetida " << n.toStdString();
    }
    return r;
}

TEST(FilasCompras, CabeceraNulosYValores) {
    TCabeceraCompras c;
    c.Documento = 7;
    // An empty period still goes in as an empty QString value, not as null, unlike the blank text
    // fields below.
    c.Periodo = QString();  // a key goes in as it is
    // " A00001 " is trimmed to "A00001"; the all-blank Entrada, the zero Codigo and the empty
    // Exportacion each become a null value.
    c.Albaran = QStringLiteral(" A00001 ");
    c.Entrada = QStringLiteral("   ");
    c.Codigo = 0;
    c.Proveedor = QStringLiteral("400000001");
    c.FormaPago = 3;
    c.FechaAlb = QDate(2026, 3, 9);
    // Zero is kept as a value for Cambio (0.0) and RecEquivalencia (0); only the key-like fields
    // turn zero or blank into null.
    c.Cambio = 0;
    c.RecEquivalencia = 0;
    c.Exportacion = QString();

    const auto nueva = PorNombre(filascompras::ColumnasCabecera(c, true));
    // An insert writes 32 columns; FechaFra, which is never set, goes in as null.
    EXPECT_EQ(nueva.size(), 32u);
    const struct {
        const char* columna;
        fb::Value valor;
    } casos[] = {
        {"Documento", fb::Value(7.0)},
        {"Periodo", fb::Value(QString())},
        {"Albaran", fb::Value(QStringLiteral("A00001"))},
        {"Entrada", fb::Value()},
        {"Codigo", fb::Value()},
        {"Proveedor", fb::Value(QStringLiteral("400000001"))},
        {"FormaPago", fb::Value(3)},
        {"FechaAlb", fb::Value(QDate(2026, 3, 9))},
        {"FechaFra", fb::Value()},
        {"Cambio", fb::Value(0.0)},
        {"RecEquivalencia", fb::Value(0)},
        {"Exportacion", fb::Value()},
    };
    for (const auto& k : casos) {
        const auto it = nueva.find(QLatin1String(k.columna));
        ASSERT_NE(it, nueva.end()) << k.columna;
        EXPECT_EQ(it->second, k.valor) << k.columna;
    }

    // An update leaves the key and period alone.
    const auto cambio = PorNombre(filascompras::ColumnasCabecera(c, false));
    // An update writes 30 columns: the same list without Documento and Periodo.
    EXPECT_EQ(cambio.size(), 30u);
    EXPECT_FALSE(cambio.count(QStringLiteral("Documento")));
    EXPECT_FALSE(cambio.count(QStringLiteral("Periodo")));
}

TEST(FilasCompras, LineaCantidadesYDescuentos) {
    TLineaCompras l;
    l.Documento = 7;
    l.Periodo = QStringLiteral("2026");
    // An empty article becomes null, which the foreign key accepts where a blank value would not
    // be.
    l.Articulo = QString();
    // Cantidades[0] is written to Cantidad and Cantidades[3] to UnidadesC, and DtoCascada[4] goes
    // to DtoCascada5, so array indexes start at zero while column suffixes start at one.
    l.Cantidades[0] = 1;
    l.Cantidades[3] = 4;
    l.DtoCascada[4] = 5;
    l.TantoRetencion = 2;
    l.Talla = QStringLiteral(" M ");
    l.CentroCoste = 0;
    l.Tono = QStringLiteral(" T2 ");
    l.VariosB = QStringLiteral("  ");
    l.ReferenciaCliente = 5;

    const auto r = PorNombre(filascompras::ColumnasLinea(l));
    // The line writes 50 columns and never Primario, so this list does not write the line's own
    // key.
    EXPECT_EQ(r.size(), 50u);
    EXPECT_FALSE(r.count(QStringLiteral("Primario")));
    EXPECT_EQ(r.at(QStringLiteral("Periodo")), fb::Value(QStringLiteral("2026")));
    EXPECT_EQ(r.at(QStringLiteral("Articulo")), fb::Value());
    EXPECT_EQ(r.at(QStringLiteral("Cantidad")), fb::Value(1.0));
    EXPECT_EQ(r.at(QStringLiteral("UnidadesC")), fb::Value(4.0));
    EXPECT_EQ(r.at(QStringLiteral("DtoCascada5")), fb::Value(5.0));
    EXPECT_EQ(r.at(QStringLiteral("TantoRetencion")), fb::Value(2.0));
    EXPECT_EQ(r.at(QStringLiteral("Talla")), fb::Value(QStringLiteral("M")));
    // A zero CentroCoste and the blank VariosB become null, while ReferenciaCliente 5 is kept as
    // it is and the unset PiezaNumero is null.
    EXPECT_EQ(r.at(QStringLiteral("CentroCoste")), fb::Value());
    EXPECT_EQ(r.at(QStringLiteral("Tono")), fb::Value(QStringLiteral("T2")));
    EXPECT_EQ(r.at(QStringLiteral("VariosB")), fb::Value());
    EXPECT_EQ(r.at(QStringLiteral("ReferenciaCliente")), fb::Value(5));
    EXPECT_EQ(r.at(QStringLiteral("PiezaNumero")), fb::Value());
}

}  // namespace
