// The stock carried into the next period at the year end, and the program ended after it.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

// Fixture for the year-end stock closing: each test starts with the modules running and the
// working period set to 2026.
class EmpresaExistenciasInicialesTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
    }

    double Numero(const QString& sql) { return empresa.numero(sql); }
};

TEST_F(EmpresaExistenciasInicialesTest, ExistenciasPasanAlSiguientePeriodoYLaAplicacionTermina) {
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'ART-CIERRE', 'ARTICULO' )");
    TAp().NumeroAlmacenes = 1;
    // Runs PreparaNuevoPeriodo once for 2026 and once for 2027, before any stock values are set on
    // the 2026 rows.
    for (const char* p : {"2026", "2027"}) {
        TAp().Periodo = p;
        DMProcesos().PreparaNuevoPeriodo();
    }
    // Back to 2026, so HazExistenciasIniciales runs from the period whose stock was just set.
    TAp().Periodo = "2026";
    empresa.ejecuta(
        "update Stocks set UnidadesI = 10, PrecioUltimaC = 2"
        " where CodigoStocks = 'ART-CIERRE' and Periodo = '2026'");
    empresa.ejecuta(
        "update MultiAlmacen set Actuales = 10 where Articulo = 'ART-CIERRE' and Periodo = '2026'"
        " and Almacen = 1");

    DMProcesos().HazExistenciasIniciales();

    // Both the initial and the current units in 2027 take the 10 units left at the end of 2026.
    EXPECT_EQ(Numero("select UnidadesI from Stocks where CodigoStocks = 'ART-CIERRE' and Periodo = '2027'"), 10);
    EXPECT_EQ(Numero("select UnidadesA from Stocks where CodigoStocks = 'ART-CIERRE' and Periodo = '2027'"), 10);
    // The expected 20 is the 10 units times the last purchase price of 2 set above.
    EXPECT_EQ(Numero("select PrecioI from Stocks where CodigoStocks = 'ART-CIERRE' and Periodo = '2027'"), 20);
    EXPECT_EQ(Numero("select PrecioUltimaC from Stocks where CodigoStocks = 'ART-CIERRE' and Periodo = '2027'"), 2);
    EXPECT_EQ(Numero("select Iniciales from MultiAlmacen where Articulo = 'ART-CIERRE' and Periodo = '2027'"
                     " and Almacen = 1"),
              10);
    // After the carry-over the user sees exactly one message, and FinAplicacion is raised.
    EXPECT_EQ(mensajes->textos(), QStringList{"Vuelva a cargar la Aplicación ..."});
    EXPECT_TRUE(DMFactu().FinAplicacion);
}

}  // namespace
