// The one check every road an amount comes in by passes: what is refused, with which message, and
// that an amount a column keeps goes through untouched.
#include <gtest/gtest.h>

#include <QtNumeric>
#include <limits>

#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Error.h"

namespace {

// Used with both signs to check that each infinity is refused.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each value must fail the check and throw fb::Error with the message, the place, the column and
// the value. NaN and the infinities are named in words, and other values are written out in full.
// The maximum itself and its negative are refused.
TEST(ImportesValidos, LoQueNoEsUnImporteSeRechazaNombrandoDondeEsta) {
    const struct {
        const char* que;
        double valor;
        const char* muestra;
    } malos[] = {
        {"NaN", qQNaN(), "no es un número"},
        {"inf", kInf, "infinito"},
        {"-inf", -kInf, "infinito"},
        {"1e300", 1e300, "1.0000000000000001e+300"},
        {"demasiadas cifras", 12345678901234567.0, "12345678901234568"},
        {"el tope", core::ImporteMaximo, "1000000000000000"},
        {"el tope negativo", -core::ImporteMaximo, "-1000000000000000"},
    };
    for (const auto& m : malos) {
        SCOPED_TRACE(m.que);
        EXPECT_FALSE(core::EsImporteValido(m.valor));
        try {
            core::CompruebaImporte(m.valor, "Precio", QString::fromUtf8("Línea 3 (AZ01)"));
            ADD_FAILURE() << "aceptado";
        } catch (const fb::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Importe Incorrecto ...\nLínea 3 (AZ01), Precio: ") +
                                       QString::fromUtf8(m.muestra));
        }
    }
}

TEST(ImportesValidos, LosImportesQueCabenPasan) {
    // Negative zero, tiny values and the largest magnitudes below the maximum all pass both the
    // check and the throwing form.
    for (double v : {0.0, -0.0, -7.75, 0.005, 999999999999.99, -(core::ImporteMaximo - 1), 1e-300}) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(core::EsImporteValido(v));
        EXPECT_NO_THROW(core::CompruebaImporte(v, "Importe", "Cabecera"));
    }
    // The first refused of a list is the one told.
    try {
        core::CompruebaImportes({{"Unidades", 2}, {"Precio", kInf}, {"Iva", qQNaN()}}, QString::fromUtf8("Línea 1"));
        ADD_FAILURE() << "aceptado";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().endsWith(QString::fromUtf8("Línea 1, Precio: infinito"))) << e.what();
    }
    // Named columns: only the numbers are looked at.
    const std::vector<std::pair<QString, fb::Value>> columnas = {{"Articulo", fb::Value(QStringLiteral("nan"))},
                                                                 {"Unidades", fb::Value(3.0)},
                                                                 {"Precio", fb::Value(qQNaN())}};
    // Only the NaN in a numeric column is refused; the text "nan" in the Articulo column is not
    // read as a number.
    EXPECT_THROW(core::CompruebaImportesColumnas(columnas, "Cabecera"), fb::Error);
    EXPECT_NO_THROW(core::CompruebaImportesColumnas({columnas[0], columnas[1]}, "Cabecera"));
}

}  // namespace
