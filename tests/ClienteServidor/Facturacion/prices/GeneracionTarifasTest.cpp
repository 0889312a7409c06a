// Rate generation on a copy of the template company: the "Normal" run's rounding examples as a
// table, the special prices raised from their own price, the family-percentage run, the
// laboratory runs, a run the database refuses half-way (nothing changed, the user told), and the
// article grid's rules.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/GeneracionTarifas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test starts from empty special prices and family rates and from three articles with the
// rates and purchases of Restablece, so every expected row below can be worked out from those
// numbers alone.
class EmpresaGeneracionTarifas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Both tables are emptied so that no row from the template company can be raised by the
        // Tarifa 9 run or feed the family-percentage run.
        empresa.ejecuta("delete from PreciosEspeciales");
        empresa.ejecuta("delete from TarifasFamilia");
        // A1 and A2 of family F1 from supplier 100, B1 of family F2 from supplier 300.
        Articulo("A1", "F1", "R1", 100);
        Articulo("A2", "F1", "R2", 100);
        Articulo("B1", "F2", "R1", 300);
        // The table-driven test also calls Restablece before each case, because every case writes
        // over the same three rows.
        Restablece();
    }

    // Rates 10, 5, 1 (A2: 12.3456, 5, 1; B1: 20, 5, 1); last and average purchase 10 and 7 (A2: 8
    // and 6; B1: none) in the working period.
    void Restablece() {
        PonTarifas("A1", "Tarifa1 = 10, Tarifa2 = 5, Tarifa3 = 1");
        PonTarifas("A2", "Tarifa1 = 12.3456, Tarifa2 = 5, Tarifa3 = 1");
        PonTarifas("B1", "Tarifa1 = 20, Tarifa2 = 5, Tarifa3 = 1");
        Compra("A1", 10, 7);
        Compra("A2", 8, 6);
        Compra("B1", 0, 0);
    }

    // Only code, description, family, reference and first supplier are set; the description is
    // "ARTICULO" plus the code, e.g. "ARTICULO A1".
    void Articulo(const char* codigo, const char* familia, const char* referencia, int proveedor) {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo},
                              {"Denominacion", QStringLiteral("ARTICULO %1").arg(QLatin1String(codigo))},
                              {"Familia", familia},
                              {"Referencia", referencia},
                              {"Proveedor1", proveedor}});
    }
    // The assignment list goes into the SQL as it is, so callers pass column = value pairs such as
    // "Tarifa1 = 10, Tarifa2 = 5".
    void PonTarifas(const char* codigo, const char* tarifas) {
        empresa.ejecuta(QStringLiteral("update Articulos set %1 where CodigoArticulos = '%2'")
                            .arg(QLatin1String(tarifas), QLatin1String(codigo)));
    }
    void Compra(const char* codigo, double ultima, double media) {
        // Deleting first leaves exactly one Stocks row per article, so calling Compra again, as
        // the family test does, replaces the purchase prices instead of adding a second row.
        empresa.ejecuta(QStringLiteral("delete from Stocks where CodigoStocks = '%1'").arg(QLatin1String(codigo)));
        // The row is written in TAp().Periodo, the working period; B1's 0 and 0 are its "none"
        // purchases.
        empresa.ejecuta(QStringLiteral("insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC, PrecioMedioC ) "
                                       "values( '%1', '%2', %3, %4 )")
                            .arg(QLatin1String(codigo), TAp().Periodo)
                            .arg(ultima)
                            .arg(media));
    }
    // Rows come back as "code|rate1|rate2|rate3" with a decimal point, in the order A1, A2, B1
    // that every expected list in this file follows.
    pruebas::FilasTexto Tarifas() {
        return pruebas::TextosConPunto(empresa.db(),
                                       "select CodigoArticulos, Tarifa1, Tarifa2, Tarifa3 from Articulos "
                                       "where CodigoArticulos in ( 'A1', 'A2', 'B1' ) order by 1");
    }
    // The upper bounds of articles, families, references and suppliers are set to the class's top
    // values; the lower bounds keep what RangosTarifas starts with, and the tests use the result
    // to reach all three articles.
    static RangosTarifas Todo() {
        RangosTarifas r;
        r.ArticuloH = r.FamiliaH = r.ReferenciaH = GeneracionTarifas::TopeTexto;
        r.ProveedorH = GeneracionTarifas::TopeProveedor;
        return r;
    }
    static ParametrosGeneracion Normal(int origen, double tanto, int destino, int decimales) {
        ParametrosGeneracion p;
        p.Rangos = Todo();
        p.Rangos.FamiliaD = p.Rangos.FamiliaH = "F1";
        p.Origen = origen;
        p.Tanto = tanto;
        p.Destino = destino;
        p.Decimales = decimales;
        return p;
    }
};

struct CasoNormal {
    const char* nombre;
    int origen, destino, decimales;
    double tanto;
    pruebas::FilasTexto esperado;  // A1, A2 (family F1); B1 of F2 never changes
};

// The Part's examples and the rounding to each number of decimals.
TEST_F(EmpresaGeneracionTarifas, NormalRedondeaComoDicenLosEjemplos) {
    // Worked examples: origin 10 is the last purchase, so A1 10 * 1.30 = 13 and A2 8 * 1.30 =
    // 10.4; origin 11 is the average, so A1 7 * 0.77 = 5.39 becomes 5.4 and A2 6 * 0.77 = 4.62
    // becomes 4.6 at one decimal; with origin equal to destination the raise is applied once, A2
    // 12.3456 * 1.10 = 13.58016 giving 13.58.
    const std::vector<CasoNormal> casos{
        {"ultima compra +30% a 2 decimales", 10, 2, 2, 30, {"A1|10|13|1", "A2|12.3456|10.4|1"}},
        {"0% copia la tarifa 1 redondeada", 1, 2, 2, 0, {"A1|10|10|1", "A2|12.3456|12.35|1"}},
        {"misma tarifa +10% una vez", 1, 1, 2, 10, {"A1|11|5|1", "A2|13.58|5|1"}},
        {"0 decimales", 1, 3, 0, 0, {"A1|10|5|10", "A2|12.3456|5|12"}},
        {"4 decimales", 1, 3, 4, 0, {"A1|10|5|10", "A2|12.3456|5|12.3456"}},
        {"medio -23% a 1 decimal", 11, 3, 1, -23, {"A1|10|5|5.4", "A2|12.3456|5|4.6"}},
        {"destino 9 no escribe", 1, 9, 2, 50, {"A1|10|5|1", "A2|12.3456|5|1"}},
    };
    for (const CasoNormal& c : casos) {
        // Every case starts from the same rates, otherwise the "misma tarifa +10%" case would
        // leave 11 in A1's rate 1 for the cases after it.
        Restablece();
        mensajes->limpia();
        ASSERT_TRUE(GeneracionTarifas::Normal(Normal(c.origen, c.tanto, c.destino, c.decimales))) << c.nombre;
        pruebas::FilasTexto esperado = c.esperado;
        // B1 belongs to F2, outside the F1 range of Normal(), so its unchanged row is added to
        // every expectation.
        esperado.push_back("B1|20|5|1");
        EXPECT_EQ(Tarifas(), esperado) << c.nombre;
        // A successful run leaves no message at all.
        EXPECT_TRUE(mensajes->textos().isEmpty()) << c.nombre;
    }
}

// Two range checks: an empty upper article bound selects nothing, and a supplier range alone, with
// families opened fully, reaches only B1.
TEST_F(EmpresaGeneracionTarifas, TopeVacioNoTocaNadaYElProveedorSelecciona) {
    const auto antes = Tarifas();
    ParametrosGeneracion p = Normal(1, 50, 2, 2);
    p.Rangos.ArticuloH.clear();  // never left: matches only empty codes
    ASSERT_TRUE(GeneracionTarifas::Normal(p));
    EXPECT_EQ(Tarifas(), antes);
    // CompletaTope turns an empty upper bound into 20 'Z' characters and returns a non-empty one
    // as it is.
    EXPECT_EQ(GeneracionTarifas::CompletaTope(QString()), QString(20, QLatin1Char('Z')));
    EXPECT_EQ(GeneracionTarifas::CompletaTope("A9"), "A9");

    p = Normal(1, 50, 2, 2);
    p.Rangos.FamiliaD.clear();
    p.Rangos.FamiliaH = GeneracionTarifas::TopeTexto;
    // Supplier 300 is only B1's, so B1's rate 2 becomes 20 * 1.50 = 30 and A1 and A2 stay as they
    // were.
    p.Rangos.ProveedorD = p.Rangos.ProveedorH = 300;
    ASSERT_TRUE(GeneracionTarifas::Normal(p));
    EXPECT_EQ(Tarifas(), (pruebas::FilasTexto{"A1|10|5|1", "A2|12.3456|5|1", "B1|20|30|1"}));
}

// Origin "Tarifa 9": the special prices of customers 100 to 200, each from its own price.
TEST_F(EmpresaGeneracionTarifas, Tarifa9SubeLosPreciosEspecialesDeLosClientes) {
    int clave = 0;
    // Five prices: customers 100 and 150 inside the range, 201 outside it, and B1 outside the F1
    // family range.
    for (const auto& [cliente, articulo, precio] : std::vector<std::tuple<int, const char*, double>>{
             {100, "A1", 10}, {150, "A1", 20}, {150, "A1", 3.33}, {201, "A1", 10}, {150, "B1", 10}}) {
        pruebas::InsertaFila(
            empresa.db(), "PreciosEspeciales",
            {{"CodigoPrecio", ++clave}, {"Cliente", cliente}, {"Articulo", articulo}, {"Precio", precio}});
    }
    const auto tarifas = Tarifas();
    ParametrosGeneracion p = Normal(9, 10, 1, 2);
    // With origin 9 the supplier bounds select the customers of the special prices, here 100 to
    // 200.
    p.Rangos.ProveedorD = 100;
    p.Rangos.ProveedorH = 200;
    ASSERT_TRUE(GeneracionTarifas::Normal(p));
    // Each price grows from its own value: 10 -> 11, 20 -> 22, 3.33 * 1.10 = 3.663 -> 3.66; row 4
    // (customer 201) and row 5 (B1, family F2) stay at 10.
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(), "select CodigoPrecio, Precio from PreciosEspeciales order by 1"),
              (pruebas::FilasTexto{"1|11", "2|22", "3|3.66", "4|10", "5|10"}));
    // An origin-9 run leaves the article rates themselves untouched.
    EXPECT_EQ(Tarifas(), tarifas);
}

// Family F1 has 25% for rate 1 and 0% for rate 2: A1 (last purchase 10) and A2 (8) get their
// rate 1 rebuilt, rate 2 kept; B1 of a family without row keeps all; a price of 0 keeps all.
TEST_F(EmpresaGeneracionTarifas, TantosTarifasDesdeLaUltimaCompraYLaFamilia) {
    // TantoT3 is given as text; 33.333% on the last purchase makes A1 10 * 1.33333 = 13.33 and A2
    // 8 * 1.33333 = 10.67 at two decimals, while TantoT2 of 0 leaves rate 2 as it was.
    pruebas::InsertaFila(empresa.db(), "TarifasFamilia",
                         {{"CodigoTarifa", 1},
                          {"Familia", "F1"},
                          {"Denominacion", "F1"},
                          {"TantoT1", 25},
                          {"TantoT2", 0},
                          {"TantoT3", "33.333"},
                          {"Cambios", "No"}});
    Compra("A2", 8, 6);
    ASSERT_TRUE(GeneracionTarifas::TantosTarifas(Todo(), TAp().Periodo));
    // Rate 1 is last purchase plus 25%: A1 10 -> 12.5, A2 8 -> 10; B1's family F2 has no
    // TarifasFamilia row and keeps 20, 5, 1.
    EXPECT_EQ(Tarifas(), (pruebas::FilasTexto{"A1|12.5|5|13.33", "A2|10|5|10.67", "B1|20|5|1"}));

    // With its last purchase at 0, A1 is skipped: the 1 written by hand and the 13.33 of the
    // previous run both survive.
    Compra("A1", 0, 0);
    empresa.ejecuta("update Articulos set Tarifa1 = 1 where CodigoArticulos = 'A1'");
    ASSERT_TRUE(GeneracionTarifas::TantosTarifas(Todo(), TAp().Periodo));
    EXPECT_EQ(Tarifas().front(), "A1|1|5|13.33");
}

// A trigger of this copy refuses the second change of a rate 1, whichever article comes first:
// the run leaves every rate as it was, says the server's text and shows no success.
TEST_F(EmpresaGeneracionTarifas, UnFalloAMitadNoCambiaNingunaTarifa) {
    // The sequence counts the rate-1 changes the trigger sees; the exception's text is what the
    // user must be shown.
    empresa.ejecuta("create sequence SqPruebaTarifas");
    empresa.ejecuta("create exception ExPruebaTarifas 'Tarifa rechazada por la prueba'");
    // The first rate-1 change passes and the second is refused whichever article comes first, so
    // the failure always lands half-way through the run.
    empresa.ejecuta(
        "create trigger TrPruebaTarifas for Articulos before update as begin "
        "if ( new.Tarifa1 is distinct from old.Tarifa1 and gen_id( SqPruebaTarifas, 1 ) >= 2 ) then "
        "exception ExPruebaTarifas; end");
    Conecta();
    const auto antes = Tarifas();
    // A run from the last purchase into rate 1 meets the refusal on its second update and reports
    // false.
    EXPECT_FALSE(GeneracionTarifas::Normal(Normal(10, 30, 1, 2)));
    // The first article's accepted change is undone as well: no rate differs from before the run.
    EXPECT_EQ(Tarifas(), antes);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Tarifa rechazada por la prueba"));
    // The counter at 2 shows the run made exactly two attempts and stopped at the first refusal
    // instead of going on.
    EXPECT_EQ(empresa.numero("select gen_id( SqPruebaTarifas, 0 ) from rdb$database"), 2);

    // Restarting the counter makes the family run meet the same refusal on its second change.
    empresa.ejecuta("alter sequence SqPruebaTarifas restart with 0");

    pruebas::InsertaFila(empresa.db(), "TarifasFamilia",
                         {{"CodigoTarifa", 1}, {"Familia", "F1"}, {"Denominacion", "F1"}, {"TantoT1", 25}});
    // The family-percentage run, with 25% for F1's rate 1, fails the same way and also keeps every
    // rate.
    EXPECT_FALSE(GeneracionTarifas::TantosTarifas(Todo(), TAp().Periodo));
    EXPECT_EQ(Tarifas(), antes);

    // The next run works on a fresh transaction.
    ASSERT_TRUE(GeneracionTarifas::Normal(Normal(10, 30, 3, 2)));
    // Rate 3 is not watched by the trigger, so this run passes: A1 10 * 1.30 = 13, A2 8 * 1.30 =
    // 10.4.
    EXPECT_EQ(Tarifas(), (pruebas::FilasTexto{"A1|10|5|13", "A2|12.3456|5|10.4", "B1|20|5|1"}));
}

TEST_F(EmpresaGeneracionTarifas, LaboratorioPorTantoOAbsoluto) {
    ParametrosLaboratorio p;
    p.MaterialD = "A1";
    p.MaterialH = "A2";
    p.Origen = 1;
    p.Destino = 3;
    // Percentage and absolute amount both set (5 and 1) and both zero are each refused with the
    // same message.
    for (const auto& [tanto, absoluto] : std::vector<std::pair<double, double>>{{5, 1}, {0, 0}}) {
        p.Tanto = tanto;
        p.Absoluto = absoluto;
        EXPECT_EQ(GeneracionTarifas::Laboratorio(p), GeneracionTarifas::ResultadoLaboratorio::TantoYAbsoluto);
    }
    EXPECT_EQ(mensajes->textos(),
              (QStringList{"Tanto y Absoluto NO CORRECTOS ...", "Tanto y Absoluto NO CORRECTOS ..."}));

    // Absolute only: rate 3 = rate 1 + 0.125, so A1 10.125 and A2 12.3456 + 0.125 = 12.4706; B1
    // lies above the material bound "A2" and is left out.
    p.Tanto = 0;
    p.Absoluto = 0.125;
    ASSERT_EQ(GeneracionTarifas::Laboratorio(p), GeneracionTarifas::ResultadoLaboratorio::Hecho);
    EXPECT_EQ(Tarifas(), (pruebas::FilasTexto{"A1|10|5|10.125", "A2|12.3456|5|12.4706", "B1|20|5|1"}));

    // Products by their product code, the lower bound "0" when empty.
    empresa.ejecuta("update Articulos set Barras2 = 'P7' where CodigoArticulos = 'B1'");
    // Resets every parameter, so the material bounds and Absoluto go back to their defaults before
    // the product run.
    p = {};
    p.Productos = true;
    // Only the upper product bound is given; B1's product code P7 lies between the "0" lower bound
    // and P9.
    p.ProductoH = "P9";
    p.Origen = 1;
    p.Destino = 2;
    p.Tanto = 10;
    p.Decimales = 1;
    // 10% on rate 1 at one decimal: B1's rate 2 becomes 20 * 1.10 = 22.
    ASSERT_EQ(GeneracionTarifas::Laboratorio(p), GeneracionTarifas::ResultadoLaboratorio::Hecho);
    EXPECT_EQ(Tarifas().back(), "B1|20|22|1");
    // For an absolute amount the statement adds :InAbsoluto to the origin rate, limited by the
    // article code bounds when the third argument is false.
    EXPECT_EQ(GeneracionTarifas::SentenciaAbsoluto(3, 1, false),
              (QStringList{"update Articulos", "   set Tarifa3 = Tarifa1 + :InAbsoluto",
                           "where CodigoArticulos >= :InArticuloD", "  and CodigoArticulos <= :InArticuloH"}));
    // Destination 7 yields no statement.
    EXPECT_TRUE(GeneracionTarifas::SentenciaAbsoluto(7, 1, false).isEmpty());
}

// The grid: the selection of the ranges, rate 1 copied to 2 to 8, the row saved.
TEST_F(EmpresaGeneracionTarifas, FichasArticulosCopiaLaTarifa1YGraba) {
    TIBDataGet& articulos = DMFactu().FArticulos;
    RangosTarifas r = Todo();
    r.FamiliaD = r.FamiliaH = "F1";
    // AbreFichas opens the dataset on the articles within the ranges: family F1 gives A1 and A2,
    // with A1 first.
    GeneracionTarifas::AbreFichas(articulos, r);
    ASSERT_FALSE(articulos.isEmpty());
    EXPECT_EQ(articulos.fieldByName("CodigoArticulos").asString().trimmed(), "A1");
    int filas = 0;
    // Counts by walking the whole dataset, then goes back to the first row to edit A1.
    for (articulos.first(); !articulos.eof(); articulos.next()) ++filas;
    EXPECT_EQ(filas, 2);
    articulos.first();
    articulos.edit();
    articulos.fieldByName("Tarifa1").setValue(fb::Value(12.5));
    // CopiaTarifa1 copies the edited 12.5 into rates 2 to 8 of the row being edited; GrabaFicha
    // then writes the row to the database.
    GeneracionTarifas::CopiaTarifa1(articulos);
    GeneracionTarifas::GrabaFicha(articulos);
    // Rates 2, 5 and 8 sample the copied range; rate 9 is outside it and reads as 0.
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Tarifa1, Tarifa2, Tarifa5, Tarifa8, Z( Tarifa9 ) from Articulos "
                                      "where CodigoArticulos = 'A1'"),
              (pruebas::FilasTexto{"12.5|12.5|12.5|12.5|0"}));
    // A supplier code that does not exist gives no name at all rather than an empty one.
    EXPECT_EQ(GeneracionTarifas::NombreProveedor(-5), std::nullopt);
}

}  // namespace
