// Lots of a sales line on a copy of the template company: the lot balance of an article from its
// purchases, sales, production and consumption (one row per lot, or per lot and date), the own lot
// made from the lot window, and the change of a stored line's lot, whole or not at all.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/sales/ReglasLotePropio.h"
#include "ClienteServidor/Facturacion/sales/ReglasLotes.h"
#include "ClienteServidor/Facturacion/sales/THCAMBIALOTES.h"
#include "ClienteServidor/Facturacion/sales/THLOTESFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test starts on articles A1, B1 and P1, two purchase headers dated 2026-02-01 and
// 2026-02-10, six purchase lines, two sales lines and two production rows, and every lot balance
// expected below is traced from these rows.
class EmpresaLotes : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'A1', 'Queso', '2026' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'B1', 'Leche', '2026' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'P1', 'Tarta', '2026' )");
        empresa.ejecuta("insert into CabCompras( Documento, Periodo, FechaAlb ) values( 1, '2026', '2026-02-01' )");
        empresa.ejecuta("insert into CabCompras( Documento, Periodo, FechaAlb ) values( 2, '2026', '2026-02-10' )");
        // L1 received on two dates, L2 sold out, L3 oversold, P9 made here, L4 of another article.
        Compra(1, 1, "A1", "L1", 10);
        // This L1 line sits on purchase document 2, so L1 has 10 units dated 2026-02-01 and 5
        // dated 2026-02-10.
        Compra(2, 2, "A1", "L1", 5);
        Compra(3, 1, "A1", "L2", 10);
        Compra(4, 1, "A1", "L3", 10);
        Compra(5, 1, "B1", "L4", 7);
        // A purchase of 3 units with a blank lot; no expected balance has a row for it.
        Compra(6, 1, "A1", " ", 3);
        empresa.ejecuta("insert into CabVentas( Documento, Periodo ) values( 1, '2026' )");
        // L2 is sold in full (10 bought, 10 sold), so its balance of zero keeps it out of the
        // expected rows.
        Venta(1, "L2", 10);
        // L3 is sold 12 against 10 bought, which gives the -2 expected for it.
        Venta(2, "L3", 12);
        // Consumes 1 unit of A1 from lot L1 on 2026-02-01; it shows as ExConsumidas 1 on L1, and
        // only on that date when dates are kept apart.
        empresa.ejecuta("insert into Produccion( Primario, Articulo, Material, LoteProduccion, InUnidades, FechaPro )"
                        " values( 1, 'P1', 'A1', 'L1', 1, '2026-02-01' )");
        // Makes 4 units of A1 under lot P9 on 2026-03-01; it shows as ExProducidas 4 with no
        // purchase behind it.
        empresa.ejecuta("insert into Produccion( Primario, Articulo, Lote, ExUnidades, FechaPro )"
                        " values( 2, 'A1', 'P9', 4, '2026-03-01' )");
    }
    // The line takes its date from the FechaAlb of the header it names. The two-string arg call
    // fills %3 and %4 at once, and the values go into the SQL text unquoted beyond the quotes
    // written in it.
    void Compra(int primario, int documento, const char* articulo, const char* lote, double unidades) {
        empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, Lote, TotalUnidades )"
                                " values( %1, %2, '2026', '%3', '%4', %5 )")
                            .arg(primario).arg(documento).arg(articulo, lote).arg(unidades));
    }
    // Sales lines always go to article A1 on sales document 1, with FechaLote 2026-02-01.
    void Venta(int primario, const char* lote, double unidades) {
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Lote, FechaLote, TotalUnidades )"
                                " values( %1, 1, '2026', 'A1', '%2', '2026-02-01', %3 )")
                            .arg(primario).arg(lote).arg(unidades));
    }
    // Replaces the FechaFA row for SYSDBA, then empties DMFactu's configuration cache so that a
    // switch made inside one test is seen by the following calls.
    void FechaFA(const char* valor) {
        empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'FECHAFA'");
        empresa.ejecuta(QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'FechaFA', '%1' )").arg(valor));
        modulos->DMFactu().VaciaCacheConfiguracion();
    }
    // Turns each balance into "lot|date|bought|sold|made|consumed|current" so a whole balance
    // compares as one string. Numbers go through QString::arg(double), so 15 prints as "15" and -2
    // as "-2".
    static std::vector<std::string> Resumen(const std::vector<SaldoLote>& saldos) {
        std::vector<std::string> r;
        for (const auto& s : saldos)
            r.push_back(QString("%1|%2|%3|%4|%5|%6|%7")
                            .arg(s.ExLote, s.ExFecha.date().toString("yyyy-MM-dd"))
                            .arg(s.ExCompras).arg(s.ExVentas).arg(s.ExProducidas).arg(s.ExConsumidas).arg(s.ExActuales)
                            .toStdString());
        return r;
    }
};

// "No" gives one row per lot; any other value gives one row per lot and date.
TEST_F(EmpresaLotes, SaldoPorLoteConSuUltimaFechaOPorLoteYFecha) {
    ReglasLotes reglas(modulos->DMFactu());
    // "No": one row per lot with its latest date; sold-out lots and rows without lot never show,
    // an oversold lot shows negative.
    FechaFA("No");
    auto saldos = Resumen(reglas.SaldosLotes("A1"));
    // Only the set of rows is asserted for "No", not their order, so both sides are sorted.
    std::sort(saldos.begin(), saldos.end());
    // L1: 10 + 5 bought minus 1 consumed = 14, dated at its latest receipt. L3: 10 - 12 = -2. P9:
    // 4 made.
    EXPECT_EQ(saldos, (std::vector<std::string>{"L1|2026-02-10|15|0|0|1|14", "L3|2026-02-01|10|12|0|0|-2",
                                                "P9|2026-03-01|0|0|4|0|4"}));
    // Anything else keeps dates apart, in date order.
    FechaFA("Si");
    const auto porFecha = Resumen(reglas.SaldosLotes("A1"));
    // Four rows are expected: L1 on each of its dates, L3 and P9.
    ASSERT_EQ(porFecha.size(), 4u);
    // The first 13 characters are lot and date, checked apart so that a failure shows whether the
    // order or the amounts are off.
    EXPECT_EQ(porFecha[0].substr(0, 13), "L1|2026-02-01");
    // On 2026-02-01, L1 has 10 bought and the 1 consumed that day, so 9 remain. The 5 of
    // 2026-02-10 stand alone in the next check.
    EXPECT_EQ(porFecha[0], "L1|2026-02-01|10|0|0|1|9");
    EXPECT_EQ(porFecha[2], "L1|2026-02-10|5|0|0|0|5");
    EXPECT_EQ(porFecha[3], "P9|2026-03-01|0|0|4|0|4");
    // An article with no movements gives no rows.
    EXPECT_TRUE(reglas.SaldosLotes("ZZ").empty());
}

TEST_F(EmpresaLotes, ElDialogoDevuelveElLoteElegidoOVacioAlCancelar) {
    FechaFA("No");
    TDMFactu& dm = modulos->DMFactu();
    THLOTESFACTURACION dialogo(*modulos);
    dialogo.CargaLotes("A1");
    pruebas::Captura(dialogo, "THLOTESFACTURACION");
    // Down then Return picks grid row 1, whose columns 1 and 2 are what the dialog leaves in
    // TextoResultado and TextoResultado2.
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Down);
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Return);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(QString(dm.TextoResultado), dialogo.BLotes()->item(1, 1)->text());
    EXPECT_EQ(QString(dm.TextoResultado2), dialogo.BLotes()->item(1, 2)->text());
    EXPECT_EQ(QString(dm.TextoResultado2).size(), 8);  // "dd/mm/yy"

    THLOTESFACTURACION vacio(*modulos);
    vacio.CargaLotes("ZZ");
    // On an empty list Return still accepts, but both result texts stay empty.
    QTest::keyClick(vacio.BLotes(), Qt::Key_Return);
    EXPECT_EQ(vacio.result(), QDialog::Accepted);
    EXPECT_TRUE(QString(dm.TextoResultado).isEmpty());
    EXPECT_TRUE(QString(dm.TextoResultado2).isEmpty());

    THLOTESFACTURACION cancela(*modulos);
    cancela.CargaLotes("A1");
    QTest::keyClick(cancela.BLotes(), Qt::Key_Down);
    // Escape after moving to a row rejects, and the result texts stay empty.
    QTest::keyClick(cancela.BLotes(), Qt::Key_Escape);
    EXPECT_EQ(cancela.result(), QDialog::Rejected);
    EXPECT_TRUE(QString(dm.TextoResultado).isEmpty());
    EXPECT_TRUE(QString(dm.TextoResultado2).isEmpty());
}

TEST(ReglasLotePropio, OrdenIncompletaEsLaSiguienteDeSuSerie) {
    // Stands for the last order number of a series: "A00007" for series A and series plus "00000"
    // for any other.
    const auto ultimo = [](const QString& serie) { return serie == "A" ? QString("A00007") : serie + "00000"; };
    const struct {
        const char* tecleado;
        const char* queda;
    } casos[] = {{"A", "A00008"}, {"A00000", "A00008"}, {"A0", "A00008"}, {"B", "B00001"},
                 {"A00012", "A00012"}, {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(ReglasLotePropio::CompletaOrden(c.tecleado, ultimo), c.queda) << c.tecleado;
}

TEST_F(EmpresaLotes, ElLotePropioSeConfeccionaYQuedaEnLaLista) {
    FechaFA("No");
    // Rows this test produces get Primario above 100, which the later query on Produccion uses to
    // pick only them apart from rows 1 and 2 of the fixture.
    empresa.ejecuta("set generator GeProduccion to 100");
    // Gives B1 a stock row for 2026, which the component validation needs before it accepts B1.
    empresa.ejecuta("insert into Stocks( CodigoStocks, Periodo ) values( 'B1', '2026' )");
    THLOTESFACTURACION dialogo(*modulos);
    // The 6 units become the output to be made: they appear in the title and as ExUnidades in the
    // recorded row.
    dialogo.Unidades = 6;
    dialogo.CargaLotes("A1");
    // With no answer queued, the confirmation is taken as given, so Insert draws a lot number and
    // opens the production page.
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Insert);
    ASSERT_EQ(mensajes->textos(), QStringList{"Desea Ud. Confeccionar un Lote Propio..."});
    const double primero = dialogo.LotePropio;
    EXPECT_NE(primero, 0);
    EXPECT_EQ(dialogo.Paginas->currentWidget(), dialogo.PProduccion);
    EXPECT_EQ(dialogo.ArticuloLotePropio, "A1");
    EXPECT_EQ(dialogo.windowTitle(), "Confección de 6 unidades del ArticuloA1 Queso");
    pruebas::Captura(dialogo, "THLOTESFACTURACION_Produccion");

    // A component row: a material that does not exist is refused; one with stock of the period
    // gives its name. Recalculating while the row is typed only warns.
    TIBDataGet& p = modulos->DMProdu().FProduccion;
    ASSERT_EQ(p.state(), fb::DataSetState::Insert);
    // The row being inserted already carries the drawn lot as text.
    EXPECT_EQ(p.fieldByName("Lote").asString(), ReglasLotePropio::TextoLote(primero));
    p.fieldByName("Material").setString("ZZ");
    // Valid is reset before each validation, so the value read afterwards comes from that call
    // alone.
    dialogo.BProduccion->Valid = true;
    dialogo.BProduccionAlValidarCampo("MATERIAL", "ZZ");
    EXPECT_FALSE(dialogo.BProduccion->Valid);
    EXPECT_EQ(dialogo.BProduccion->MensajeValidacion, "Articulo No Encontrado ...");
    p.fieldByName("Material").setString("B1");
    dialogo.BProduccion->Valid = true;
    dialogo.BProduccionAlValidarCampo("MATERIAL", "B1");
    EXPECT_TRUE(dialogo.BProduccion->Valid);
    EXPECT_EQ(p.fieldByName("Denominacion").asString(), "Leche");
    mensajes->limpia();
    // The row is still in Insert, so recalculating only shows the warning, whose text is compared
    // as it stands.
    dialogo.RecalculaTotal();
    EXPECT_EQ(mensajes->textos(), QStringList{"Tabla en Esatodo de Inserción/Edición..."});

    // The row given up, Escape records the output and shows the list again.
    dialogo.BProduccion->CancelaEdicion();
    ASSERT_EQ(p.state(), fb::DataSetState::Browse);
    // Escape on the production grid records the output row and goes back to the list page.
    QTest::keyClick(dialogo.BProduccion, Qt::Key_Escape);
    EXPECT_EQ(dialogo.Paginas->currentWidget(), dialogo.PLotes);
    EXPECT_EQ(dialogo.windowTitle(), "Lotes Facturación...");
    const QString lote = ReglasLotePropio::TextoLote(primero);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Articulo, Denominacion, ExOrden, ExUnidades, Lote, Periodo, Operario"
                                            " from Produccion where Primario > 100"),
              (pruebas::FilasTexto{("A1|Queso|000001|6|" + lote + "|2026|1").toStdString()}));
    bool listado = false;
    for (int i = 0; i < dialogo.BLotes()->rowCount(); ++i)
        listado = listado || (dialogo.BLotes()->item(i, 1)->text() == lote && dialogo.BLotes()->item(i, 5)->text() == "6,00");
    EXPECT_TRUE(listado);

    // Every confirmed Insert draws another number.
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Insert);
    EXPECT_GT(dialogo.LotePropio, primero);
    // Answered No: nothing drawn, the list stays.
    dialogo.BProduccion->CancelaEdicion();
    dialogo.CargaLotes("A1");
    const double segundo = dialogo.LotePropio;
    // A Cancel answer to the question must draw no number and leave the list on screen.
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Insert);
    EXPECT_EQ(dialogo.LotePropio, segundo);
    EXPECT_EQ(dialogo.Paginas->currentWidget(), dialogo.PLotes);
}

// Table Lotes and the allocations of sales lines, on the company copy.
class EmpresaLotesCambio : public EmpresaLotes {
protected:
    // Adds lots LC1 to LC4 of A1 with Primario and Seccion both equal to i and 10 bought each. LC4
    // has 0 available.
    void SetUp() override {
        EmpresaLotes::SetUp();
        for (int i = 1; i <= 4; ++i)
            empresa.ejecuta(QString("insert into Lotes( Primario, Seccion, Proveedor, Compradas, Disponibles, LoteCompra,"
                                    " Fecha, Articulo ) values( %1, %1, 40, 10, %2, 'LC%1', '2026-02-01', 'A1' )")
                                .arg(i).arg(i == 4 ? 0 : 10));
        empresa.ejecuta("update LinVentas set TotalUnidades = 9 where Primario = 2");
        // Line 2 split over three lots.
        for (int i = 1; i <= 3; ++i)
            empresa.ejecuta(QString("insert into LotVentas( Primario, OrigenLote, Seccion, Unidades, OrigenVenta, Articulo,"
                                    " Lote ) values( gen_id( GELotVentas, 1 ), %1, %1, 3, 2, 'A1', 'LC%1' )")
                                .arg(i));
    }
    // The allocations as text rows in Primario order, so a test can compare them before and after
    // a change.
    pruebas::FilasTexto Asignaciones() {
        return pruebas::Textos(empresa.db(),
                               "select OrigenLote, Seccion, Unidades, OrigenVenta, Articulo, Lote from LotVentas order by Primario");
    }
};

TEST_F(EmpresaLotesCambio, LaLineaPasaEnteraAlLoteElegido) {
    ReglasLotes reglas(modulos->DMFactu());
    QString articulo;
    double unidades = 0;
    // LeeLinea fills the article and units of a stored sales line and returns false for a line
    // that does not exist.
    ASSERT_TRUE(reglas.LeeLinea(2, articulo, unidades));
    EXPECT_EQ(articulo, "A1");
    EXPECT_EQ(unidades, 9);
    EXPECT_FALSE(reglas.LeeLinea(999, articulo, unidades));
    const auto lotes = reglas.LotesDisponibles("A1");
    ASSERT_EQ(lotes.size(), 3u);  // the lot with nothing left is not offered

    THCAMBIALOTES dialogo(*modulos);
    dialogo.CargaLotes(2);
    pruebas::Captura(dialogo, "THCAMBIALOTES");
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Down);
    // Down then Return chooses the second offered lot, which is taken to be lotes[1].
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Return);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    const auto elegido = lotes[1];
    // The three allocations are replaced by a single one that holds all 9 units on the chosen lot.
    EXPECT_EQ(Asignaciones(), (pruebas::FilasTexto{QString("%1|%2|9|2|A1|%3")
                                                        .arg(elegido.Primario)
                                                        .arg(elegido.Seccion)
                                                        .arg(elegido.LoteCompra)
                                                        .toStdString()}));
}

TEST_F(EmpresaLotesCambio, UnFalloAlGrabarDejaLasAsignacionesAnteriores) {
    // The next key is taken by another line's allocation: the insert fails after the delete.
    empresa.ejecuta("insert into LotVentas( Primario, OrigenLote, Seccion, Unidades, OrigenVenta, Articulo, Lote )"
                    " values( 100, 1, 1, 1, 1, 'A1', 'LC1' )");
    // The next gen_id now gives 100, which is already taken, so the insert fails after the old
    // allocations have been deleted.
    empresa.ejecuta("set generator GELotVentas to 99");
    const auto antes = Asignaciones();
    ReglasLotes reglas(modulos->DMFactu());
    EXPECT_THROW(reglas.CambiaLote(2, reglas.LotesDisponibles("A1").front(), 9), fb::Error);
    // The delete is undone along with the failed insert: the allocations match the earlier
    // reading.
    EXPECT_EQ(Asignaciones(), antes);

    // The dialog says so and stays open (the failed try used the generator's value up).
    empresa.ejecuta("set generator GELotVentas to 99");
    THCAMBIALOTES dialogo(*modulos);
    dialogo.CargaLotes(2);
    // Return on the first row tries the change, which fails the same way.
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Return);
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(mensajes->textos().isEmpty());
    EXPECT_EQ(Asignaciones(), antes);
}

}  // namespace
