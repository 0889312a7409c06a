// The second-shop transfer of a goods receipt on a company copy: one transfer number for the lines
// with second-shop units, the stock moved from warehouse 1 to 2, and a failure half-way leaving
// neither transfer rows nor stock moved.
#include <gtest/gtest.h>

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/TraspasoSegundaTienda.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture on a company copy: SetUp writes a supplier account, two stocked articles with stock in
// warehouses 1 and 2, and document 101 with three lines, and each test then runs
// TraspasoSegundaTienda on document 101.
class EmpresaTraspasoSegundaTiendaTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Every row inserted and every Actuales read uses this one period, so the fixture's rows
        // and the stock checks always refer to the same period.
        periodo = TAp().Periodo;
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                "values ('400000001', 1, 'PRO', 'Discos Norte SL', '%1')")
                            .arg(periodo));
        for (const char* a : {"D1", "D2"}) {
            empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion, Stock, Periodo) values "
                                    "('%1', 'Disco %1', 'Si', '%2')")
                                .arg(a, periodo));
            // Each article starts with 20 units in warehouse 1 and 1 in warehouse 2; the matching
            // clause keeps a single row per article, warehouse and period even if the copy already
            // had one.
            for (int almacen : {1, 2})
                empresa.ejecuta(QString("update or insert into MultiAlmacen (Articulo, Almacen, Periodo, Actuales) "
                                        "values ('%1', %2, '%3', %4) matching (Articulo, Almacen, Periodo)")
                                    .arg(a)
                                    .arg(almacen)
                                    .arg(periodo)
                                    .arg(almacen == 1 ? 20 : 1));
        }
        // The header's warehouse is 1, and the tests expect the stock to move from warehouse 1 to
        // warehouse 2.
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, FechaAlb, Codigo, Proveedor, "
                                "Almacen) values (101, '%1', 'A00001', '%1-03-02', 1, '400000001', 1)")
                            .arg(periodo));
        // The lines carry D1 with 2 second-shop units, D2 with none and D1 again with 3, so a
        // transfer should hold 2 rows of D1 adding up to 5 units and no row for D2.
        Linea(1011, "D1", 2);
        Linea(1012, "D2", 0);
        Linea(1013, "D1", 3);
    }
    // Each line has 6 units, split as UnidadesA = 6 - tienda2 and UnidadesB = tienda2; for
    // example, Linea(1013, "D1", 3) writes 3 and 3, and UnidadesB is the quantity the tests treat
    // as second-shop units.
    void Linea(int primario, const QString& articulo, double tienda2) {
        empresa.ejecuta(QString("insert into LinCompras (Primario, Documento, Periodo, Articulo, Unidades, "
                                "TotalUnidades, UnidadesA, UnidadesB) values (%1, 101, '%2', '%3', 6, 6, %4, %5)")
                            .arg(primario)
                            .arg(periodo, articulo)
                            .arg(6 - tienda2)
                            .arg(tienda2));
    }
    double Actuales(const QString& articulo, int almacen) {
        return empresa.numero(QString("select Actuales from MultiAlmacen where Articulo = '%1' and Almacen = %2 "
                                      "and Periodo = '%3'")
                                  .arg(articulo)
                                  .arg(almacen)
                                  .arg(periodo));
    }
    QString periodo;
};

TEST_F(EmpresaTraspasoSegundaTiendaTest, UnNumeroParaLasLineasDeLaSegundaTiendaYElStockPasaDe1A2) {
    // The stock is read before Genera so that the checks compare differences rather than absolute
    // values.
    const double antes1 = Actuales("D1", 1), antes2 = Actuales("D1", 2);
    const double otro1 = Actuales("D2", 1), otro2 = Actuales("D2", 2);

    const TResultadoTraspase r = TraspasoSegundaTienda(*modulos).Genera(101, {"04/03", "T"});
    EXPECT_EQ(r.Traspase, "T00001");
    EXPECT_EQ(r.Filas, 2);
    // The typed "04/03" comes back as dd/mm/yy, with the year taken from the last two digits of
    // the period; for period "2026" that is "04/03/26".
    EXPECT_EQ(r.Fecha, QString("04/03/%1").arg(periodo.right(2)));

    // Two lines of the same article: two rows under the same number.
    EXPECT_EQ(empresa.numero(QString("select count(*) from Traspases where Traspase = 'T00001' and Articulo = 'D1' "
                                     "and Origen = 1 and Destino = 2 and FechaTraspase = '0403' and Periodo = '%1' "
                                     "and Fecha = '%1-03-04' and Denominacion = 'Disco D1'")
                                 .arg(periodo)),
              2);
    EXPECT_EQ(empresa.numero("select sum(Unidades) from Traspases"), 5);
    EXPECT_EQ(empresa.numero("select count(*) from Traspases where Articulo = 'D2'"), 0);
    // D1 leaves warehouse 1 and arrives in warehouse 2 by the same 5 units, while D2, which has no
    // second-shop units, keeps its stock in both warehouses.
    EXPECT_EQ(Actuales("D1", 1), antes1 - 5);
    EXPECT_EQ(Actuales("D1", 2), antes2 + 5);
    EXPECT_EQ(Actuales("D2", 1), otro1);
    EXPECT_EQ(Actuales("D2", 2), otro2);

    // The next one of the series takes the next number.
    EXPECT_EQ(TraspasoSegundaTienda(*modulos).Genera(101, {"0503", "T"}).Traspase, "T00002");
}

TEST_F(EmpresaTraspasoSegundaTiendaTest, UnFalloAMitadNoEscribeNadaNiMueveStock) {
    const double antes1 = Actuales("D1", 1), antes2 = Actuales("D1", 2);
    // The exception and the trigger are created on the copy only to force a database failure
    // inside Genera.
    empresa.ejecuta("create exception ExPruebaTraspase 'Fallo de prueba'");
    // The second row fails, after the first has moved its stock.
    empresa.ejecuta(
        "create trigger TrPruebaTraspase for Traspases active before insert position 0 as "
        "begin if (exists (select 1 from Traspases where Articulo = new.Articulo)) then "
        "exception ExPruebaTraspase; end");

    // The test expects Fallo set and Rechazo clear, meaning a failure while writing rather than a
    // rejected input, and the message is the class's kErrorTraspase rather than the trigger's
    // text.
    const pruebas::TFalloRun f = pruebas::Falla([this] {
        TraspasoSegundaTienda(*modulos).Genera(101, {"04/03", "T"});
    });
    EXPECT_TRUE(f.Fallo);
    EXPECT_FALSE(f.Rechazo);
    EXPECT_EQ(f.Mensaje, TraspasoSegundaTienda::kErrorTraspase);
    // No rows and unchanged stock show that the first D1 row, and the stock it had already moved,
    // were undone together with the failure.
    EXPECT_EQ(empresa.numero("select count(*) from Traspases"), 0);
    EXPECT_EQ(Actuales("D1", 1), antes1);
    EXPECT_EQ(Actuales("D1", 2), antes2);
    // Nothing written, nothing printed.
    int salidas = 0;
    // The callback counts its calls and returns true once called, so the expected false result
    // together with a count of 0 means an empty result never reaches the output.
    EXPECT_FALSE(
        TraspasoSegundaTienda(*modulos).Imprime(TResultadoTraspase{}, [&](IBQReportGet&) { return ++salidas > 0; }));
    EXPECT_EQ(salidas, 0);
}

TEST_F(EmpresaTraspasoSegundaTiendaTest, SinUnidadesDeLaSegundaTiendaOConDatosMalosNoHayTraspase) {
    // With UnidadesB null on both D1 lines, only D2 remains, and it has 0 units, so Genera returns
    // an empty number and writes no rows, without failing.
    empresa.ejecuta("update LinCompras set UnidadesB = null where Articulo = 'D1'");
    const TResultadoTraspase r = TraspasoSegundaTienda(*modulos).Genera(101, {"04/03", "T"});
    EXPECT_TRUE(r.Traspase.isEmpty());
    EXPECT_EQ(empresa.numero("select count(*) from Traspases"), 0);

    // Each of these inputs must be rejected as a validation error: an impossible date (31
    // February), an empty series, a date with trailing characters and an empty date.
    const struct { TDatosTraspase Datos; } malos[] = {{{"31/02", "T"}}, {{"04/03", ""}}, {{"0403x", "T"}}, {{"", "T"}}};
    for (const auto& m : malos) {
        const pruebas::TFalloRun e = pruebas::Falla([&] { TraspasoSegundaTienda(*modulos).Genera(101, m.Datos); });
        EXPECT_TRUE(e.Rechazo) << m.Datos.Fecha.toStdString();
        EXPECT_EQ(e.Mensaje, "Revise Condiciones de Validación ...");
    }
}

}  // namespace
