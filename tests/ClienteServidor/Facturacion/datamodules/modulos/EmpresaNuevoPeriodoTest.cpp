// The rows a new period needs: balances of every account below 900000000, stock of every article
// and one warehouse row per article and warehouse; the chart marks only in 2007 and 2008; and
// the end of the processes module.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

// Fixture that starts the modules with Arranca, then adds an account below 900000000, one above it
// and one article for the new-period run to find.
class EmpresaNuevoPeriodoTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '570000077', 'CAJA NUEVA' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '900000001', 'ORDEN' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'ART-NUEVO', 'NUEVO' )");
    }

    // Returns the first value of the query's column as a number, or 0 when there is no row.
    int Cuenta(const QString& sql) { return Columna(sql).value(0).toInt(); }
    // Totals the rows a period has in the three tables the run fills, so counts before and after a
    // second run can be compared.
    int Filas(const QString& periodo) {
        return Cuenta("select count(*) from TotCuentas where Periodo = '" + periodo + "'") +
               Cuenta("select count(*) from Stocks where Periodo = '" + periodo + "'") +
               Cuenta("select count(*) from MultiAlmacen where Periodo = '" + periodo + "'");
    }
};

TEST_F(EmpresaNuevoPeriodoTest, CadaCuentaArticuloYAlmacenTieneSuFilaUnaVez) {
    TAp().Periodo = "2031";
    TAp().NumeroAlmacenes = 3;
    DMProcesos().PreparaNuevoPeriodo();

    EXPECT_EQ(Cuenta("select count(*) from TotCuentas where Periodo = '2031' and CodigoTotCuentas = '570000077'"), 1);
    // 900000001 is not below 900000000, so it gets no balance row.
    EXPECT_EQ(Cuenta("select count(*) from TotCuentas where Periodo = '2031' and CodigoTotCuentas = '900000001'"), 0);
    EXPECT_EQ(Cuenta("select count(*) from Stocks where Periodo = '2031' and CodigoStocks = 'ART-NUEVO'"), 1);
    EXPECT_EQ(Columna("select Almacen from MultiAlmacen where Periodo = '2031' and Articulo = 'ART-NUEVO'"
                      " order by Almacen"),
              (QStringList{"1", "2", "3"}));
    // Together these checks require balances for exactly the accounts below 900000000 and a stock
    // row for every article, with no row for an account that does not exist.
    EXPECT_EQ(Cuenta("select count(*) from TotCuentas T where Periodo = '2031' and not exists("
                     " select 1 from Cuentas C where C.CodigoCuentas = T.CodigoTotCuentas )"),
              0);
    EXPECT_EQ(Cuenta("select count(*) from Cuentas C where C.CodigoCuentas < '900000000' and not exists("
                     " select 1 from TotCuentas T where T.CodigoTotCuentas = C.CodigoCuentas and T.Periodo = '2031')"),
              0);
    EXPECT_EQ(Cuenta("select count(*) from Articulos A where not exists( select 1 from Stocks S"
                     " where S.CodigoStocks = A.CodigoArticulos and S.Periodo = '2031')"),
              0);

    // A second run finds nothing missing.
    const int filas = Filas("2031");
    DMProcesos().PreparaNuevoPeriodo();
    EXPECT_EQ(Filas("2031"), filas);
}

TEST_F(EmpresaNuevoPeriodoTest, SinAlmacenesNoHayFilasDeAlmacen) {
    TAp().Periodo = "2032";
    TAp().NumeroAlmacenes = 0;
    DMProcesos().PreparaNuevoPeriodo();
    EXPECT_EQ(Cuenta("select count(*) from MultiAlmacen where Periodo = '2032'"), 0);
    EXPECT_EQ(Cuenta("select count(*) from Stocks where Periodo = '2032' and CodigoStocks = 'ART-NUEVO'"), 1);
}

TEST_F(EmpresaNuevoPeriodoTest, ElPlanSeMarcaSoloEn2007Y2008) {
    struct Caso {
        const char* periodo;
        bool marca;
    };
    // The account's group is in the old chart, so the marking gives it a mark of its own.
    empresa.ejecuta("update or insert into MaestroCuentas( CodigoMaestro, Denominacion ) values( '5700', 'CAJA' )"
                    " matching( CodigoMaestro )");
    for (const Caso& c : {Caso{"2009", false}, Caso{"2008", true}}) {
        SCOPED_TRACE(c.periodo);
        // PlanGeneral is reset to 'X' before each run, so a changed value can only come from that
        // run's marking. 2009 must leave it unchanged and 2008 must change it.
        empresa.ejecuta("update Cuentas set PlanGeneral = 'X' where CodigoCuentas = '570000077'");
        TAp().Periodo = c.periodo;
        DMProcesos().PreparaNuevoPeriodo();
        EXPECT_EQ(Columna("select PlanGeneral from Cuentas where CodigoCuentas = '570000077'").value(0) != "X",
                  c.marca);
    }
}

TEST_F(EmpresaNuevoPeriodoTest, AlDestruirseDeshaceLaTransaccionActivaSinFallar) {
    // Work is done on TProcesos and left uncommitted before the module is destroyed.
    DMProcesos().TProcesos.start();
    {
        fb::Statement s(&DMFactu().DataFactu, &DMProcesos().TProcesos);
        s.setSql("insert into Cuentas( CodigoCuentas, Denominacion ) values( '570000078', 'AL CERRAR' )");
        s.execQuery();
    }
    DMProcesos().DataModuleDestroy();
    EXPECT_FALSE(DMProcesos().TProcesos.active());
    // Only a run's own commit keeps its work.
    EXPECT_EQ(Cuenta("select count(*) from Cuentas where CodigoCuentas = '570000078'"), 0);
    // Nothing active: nothing to do, nothing raised.
    EXPECT_NO_THROW(DMProcesos().DataModuleDestroy());
}

}  // namespace
