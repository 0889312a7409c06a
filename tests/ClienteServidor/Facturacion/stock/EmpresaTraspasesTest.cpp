// Transfers between warehouses on a company copy: the numbering of a typed series, the warehouse
// counters moved by inserting, changing and deleting lines (typed through the screen's methods),
// the bar code and textile codes of the article cell, the expansion of a product, the bulk move
// into warehouse 1 (all or nothing) and the two listings.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "ClienteServidor/Facturacion/negocio/stock/MovimientosStock.h"
#include "ClienteServidor/Facturacion/negocio/stock/TraspasesStock.h"
#include "ClienteServidor/Facturacion/stock/RejillaMovimientos.h"
#include "ClienteServidor/Facturacion/stock/THTRASPASES.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/ClienteServidor/Facturacion/stock/EmpresaStockPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

using MovimientosStock::Documento;

// Fixture for transfer tests. It has articles A1 and B1 and stock rows in warehouses 1 to 3. A
// helper builds transfer lines, and another types a new line into the screen's grid cell by cell.
class EmpresaTraspasesTest : public pruebas::EmpresaStock {
protected:
    // A1 gets bar code 8400001 and 10, 20 and 30 units in warehouses 1, 2 and 3. B1 has 0, 0 and
    // −2. Every counter expectation below starts from these figures: for example, moving 4 of A1
    // out of warehouse 1 leaves 10 − 4 = 6.
    void SetUp() override {
        EmpresaStock::SetUp();
        Articulo("A1", "8400001");
        Articulo("B1");
        for (int a = 1; a <= 3; ++a) {
            Almacen("A1", a, 10 * a);
            Almacen("B1", a, a == 3 ? -2 : 0);
        }
    }
    // The line belongs to transfer A00001 with date text "0503". Its Primario stays at its
    // default, which the tests expect to be 0, so Graba treats the line as new and writes the key
    // back into it.
    TLineaTraspase Linea(const QString& articulo, int origen, int destino, double unidades) {
        TLineaTraspase l;
        l.Traspase = "A00001";
        l.Articulo = articulo;
        l.Denominacion = "Nombre " + articulo;  // as the screen brings it from the article
        l.Origen = origen;
        l.Destino = destino;
        l.Unidades = unidades;
        l.FechaTraspase = "0503";
        return l;
    }
    // What the screen's grid types into a new line, cell by cell; false at the first cell refused.
    bool Teclea(THTRASPASES& f, const std::vector<std::pair<QString, QString>>& celdas) {
        // The row typed into is taken as the last one, after InsertaLinea has added it. Cells are
        // typed in the given order. At the first refused cell it stops and returns false, and the
        // remaining cells are never typed.
        f.BTraspases->InsertaLinea();
        const int fila = f.BTraspases->rowCount() - 1;
        for (const auto& [campo, texto] : celdas)
            if (!f.BTraspases->Teclea(fila, campo, texto)) return false;
        return true;
    }
};

TEST_F(EmpresaTraspasesTest, LaSerieTecleadaSolaDaElSiguienteDelPeriodo) {
    // Row 900 makes A00041 the highest A number of the period, so the next A number is A00042.
    empresa.ejecuta(QString("insert into Traspases( Primario, Traspase, Articulo, Denominacion, Origen, Destino, "
                            "Unidades, Periodo ) values( 900, 'A00041', 'A1', 'x', 1, 2, 0, '%1' )")
                        .arg(periodo));
    // Another period's numbers do not count.
    empresa.ejecuta(
        "insert into Traspases( Primario, Traspase, Articulo, Denominacion, Origen, Destino, Unidades, "
        "Periodo ) values( 901, 'B00077', 'A1', 'x', 1, 2, 0, '1999' )");
    // Each case pairs what is typed with the number expected for a transfer. A bare series, a
    // series padded with zeros, or a padded series with blanks around it gets the next number. A
    // full number or a short one such as "A7" stays as typed. "B" ignores B00077 from 1999 and
    // starts at B00001, and empty stays empty.
    const struct {
        const char* tecleado;
        const char* numero;
    } casos[] = {{"A", "A00042"},
                 {"A000", "A00042"},
                 {" A00000 ", "A00042"},
                 {"A00041", "A00041"},
                 {"A7", "A7"},
                 {"B", "B00001"},
                 {"", ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(MovimientosStock::Consultas(*modulos).ResuelveNumero(Documento::Traspase, c.tecleado, periodo),
                  c.numero)
            << c.tecleado;
        // For regulations, only the next A number differs. The transfer rows inserted above do not
        // count for regulations, so "A" resolves to A00001 there. Every other case expects the
        // same result as for transfers.
        EXPECT_EQ(MovimientosStock::Consultas(*modulos).ResuelveNumero(Documento::Regulacion, c.tecleado, periodo),
                  QString(c.numero).replace("A00042", "A00001").replace("B00001", "B00001"))
            << c.tecleado;
    }
}

TEST_F(EmpresaTraspasesTest, InsertarCambiarYBorrarMuevenLosContadoresDeAlmacen) {
    // The global figure is read first to prove at the end that a transfer leaves it unchanged.
    const double global = UnidadesA("A1");
    TLineaTraspase l = Linea("A1", 1, 2, 4);
    TraspasesStock(*modulos).Graba(l);
    EXPECT_GT(l.Primario, 0);
    // Counters read as entries|exits|current. Warehouse 1 has 4 out and 10 − 4 = 6 left. Warehouse
    // 2 has 4 in and 20 + 4 = 24.
    EXPECT_EQ(Contadores("A1", 1), "0|4|6");
    EXPECT_EQ(Contadores("A1", 2), "4|0|24");

    l.Unidades = 5;
    l.Destino = 3;
    // Saving a line that already has a key changes it: the old move is undone and the new one
    // applied. Warehouse 1 ends with 5 out (10 − 5 = 5), warehouse 2 is back to 20 with no
    // entries, and warehouse 3 gets 30 + 5 = 35.
    TraspasesStock(*modulos).Graba(l);
    EXPECT_EQ(Contadores("A1", 1), "0|5|5");
    EXPECT_EQ(Contadores("A1", 2), "0|0|20");
    EXPECT_EQ(Contadores("A1", 3), "5|0|35");

    // Deleting by key reverses the move completely, so the counters return to zero and current
    // returns to the starting stock.
    TraspasesStock(*modulos).Borra({l.Primario});
    EXPECT_EQ(Contadores("A1", 1), "0|0|10");
    EXPECT_EQ(Contadores("A1", 3), "0|0|30");
    // A transfer changes no global figure.
    EXPECT_EQ(UnidadesA("A1"), global);
    EXPECT_EQ(empresa.numero("select count(*) from Traspases"), 0);
}

// Several lines go in one transaction through statements prepared once: each takes its own key,
// and a line refused half-way leaves nothing written and the caller's lines as they were.
TEST_F(EmpresaTraspasesTest, VariasLineasEnUnaTransaccionTodasONinguna) {
    std::vector<TLineaTraspase> l{Linea("A1", 1, 2, 4), Linea("B1", 3, 2, 1), Linea("A1", 2, 3, 1)};
    TraspasesStock(*modulos).Graba(l);
    EXPECT_GT(l[0].Primario, 0);
    EXPECT_NE(l[0].Primario, l[1].Primario);
    EXPECT_NE(l[1].Primario, l[2].Primario);
    // Warehouse 2 receives 4 of A1 from warehouse 1 and sends 1 to warehouse 3. That gives 4 in, 1
    // out and 20 + 4 − 1 = 23.
    EXPECT_EQ(Contadores("A1", 2), "4|1|23");
    EXPECT_EQ(empresa.numero("select count(*) from Traspases"), 3);

    // The second line has origin warehouse 0. Graba throws on it, after the first line has already
    // been sent in the same transaction.
    std::vector<TLineaTraspase> mal{Linea("A1", 1, 2, 1), Linea("B1", 0, 2, 1), Linea("A1", 1, 3, 1)};
    EXPECT_THROW(TraspasesStock(*modulos).Graba(mal), fb::Error);
    // The first line's key stays 0. A key taken inside the failed transaction is not copied back
    // to the caller, and the row count and counters stay as before.
    EXPECT_EQ(mal[0].Primario, 0);
    EXPECT_EQ(empresa.numero("select count(*) from Traspases"), 3);
    EXPECT_EQ(Contadores("A1", 2), "4|1|23");
}

// The triggers move both counters of a warehouse row in one update: a transfer within one
// warehouse, and counters left empty, end as when each counter had its own update.
TEST_F(EmpresaTraspasesTest, ElMismoAlmacenYLosContadoresVaciosQuedanComoAntes) {
    // This reads entries, exits and current for one warehouse. A null counter shows as "nulo", so
    // an empty counter can be told apart from zero.
    const auto contadores = [this](const QString& articulo, int almacen) {
        return empresa.texto(
            QString("select coalesce( cast( cast( Entradas as integer ) as varchar( 9 ) ), 'nulo' ) || '|' ||"
                    " coalesce( cast( cast( Salidas as integer ) as varchar( 9 ) ), 'nulo' ) || '|' ||"
                    " cast( cast( Actuales as integer ) as varchar( 9 ) ) from MultiAlmacen"
                    " where Articulo = '%1' and Almacen = %2 and Periodo = '%3'")
                .arg(articulo)
                .arg(almacen)
                .arg(periodo));
    };
    TLineaTraspase mismo = Linea("A1", 1, 1, 3);
    TraspasesStock(*modulos).Graba(mismo);
    // Origin and destination are the same warehouse: entries and exits both grow by 3, while
    // current stays at 10.
    EXPECT_EQ(contadores("A1", 1), "3|3|10");

    // Sets both counters of B1 in one warehouse to null and leaves Actuales as it was.
    const auto vacia = [this](int almacen) {
        empresa.ejecuta(QString("update MultiAlmacen set Entradas = null, Salidas = null where Articulo = 'B1' and "
                                "Almacen = %1 and Periodo = '%2'")
                            .arg(almacen)
                            .arg(periodo));
    };
    vacia(1);
    vacia(2);
    TLineaTraspase l = Linea("B1", 1, 2, 2);
    TraspasesStock(*modulos).Graba(l);
    // Moving 2 of B1 from warehouse 1 (current 0) to warehouse 2 (current 0) fills only the
    // counter that moved. Warehouse 1 gets 2 out and −2 current, with entries still null.
    // Warehouse 2 gets 2 in and 2 current, with exits still null.
    EXPECT_EQ(contadores("B1", 1), "nulo|2|-2");
    EXPECT_EQ(contadores("B1", 2), "2|nulo|2");
    // Taking back leaves an empty counter empty.
    vacia(1);
    vacia(2);
    // Both counters are emptied again before deleting. The deletion restores current to 0 and
    // leaves null counters null instead of making them negative.
    TraspasesStock(*modulos).Borra({l.Primario});
    EXPECT_EQ(contadores("B1", 1), "nulo|nulo|0");
    EXPECT_EQ(contadores("B1", 2), "nulo|nulo|0");
}

TEST_F(EmpresaTraspasesTest, LaPantallaGrabaLaLineaTecleadaConCodigoDeBarrasYFecha) {
    THTRASPASES f;
    // Typing "A" resolves to A00001 because the period has no A numbers yet. "3112" is kept as the
    // date text and also turned into 31 December of the period's year.
    ASSERT_TRUE(Teclea(f, {{"TRASPASE", "A"},
                           {"FECHATRASPASE", "3112"},
                           {"ARTICULO", "8400001"},
                           {"ORIGEN", "1"},
                           {"DESTINO", "2"},
                           {"UNIDADES", "4"}}));
    // The bar code gave way to the article's code and description.
    EXPECT_EQ(f.BTraspases->Texto(0, "ARTICULO"), "A1");
    EXPECT_EQ(f.BTraspases->Texto(0, "DENOMINACION"), "Nombre A1");
    EXPECT_EQ(f.BTraspases->Texto(0, "TRASPASE"), "A00001");
    ASSERT_TRUE(f.BTraspases->GrabaLinea());
    EXPECT_EQ(empresa.texto(QString("select Traspase || '|' || Articulo || '|' || FechaTraspase || '|' || "
                                    "extract( day from Fecha ) || '/' || extract( month from Fecha ) || '/' || "
                                    "extract( year from Fecha ) from Traspases where Periodo = '%1'")
                                .arg(periodo)),
              QString("A00001|A1|3112|31/12/%1").arg(periodo));
    // The bar code was resolved to A1, so warehouse 2 receives 4 of A1: 20 + 4 = 24.
    EXPECT_EQ(Contadores("A1", 2), "4|0|24");
    ASSERT_EQ(f.Lineas().size(), 1u);
    // The screen's lines carry the origin warehouse's name, taken from its number.
    EXPECT_EQ(f.Lineas()[0].NombreOrigen, "Almacen 1");

    // An impossible day and month leaves the date empty; the line is saved all the same.
    ASSERT_TRUE(Teclea(f, {{"TRASPASE", "A00001"},
                           {"FECHATRASPASE", "3102"},
                           {"ARTICULO", "B1"},
                           {"ORIGEN", "3"},
                           {"DESTINO", "1"},
                           {"UNIDADES", "1"}}));
    // "3102" would be 31 February, so Fecha is saved as null while FechaTraspase keeps the typed
    // text.
    ASSERT_TRUE(f.BTraspases->GrabaLinea());
    EXPECT_EQ(empresa.numero("select count(*) from Traspases where Articulo = 'B1' and Fecha is null and "
                             "Traspase = 'A00001'"),
              1);
}

TEST_F(EmpresaTraspasesTest, LasCeldasMalasSeRechazanConSuMensajeYNoSeGraba) {
    THTRASPASES f;
    // Every search is cancelled, so an empty article cell is refused without a message box.
    f.Buscador = [](const PeticionBusqueda&) { return std::nullopt; };  // every search cancelled
    const struct {
        const char* campo;
        const char* texto;
        const char* mensaje;  // empty: refused without a box (the search was left)
    } casos[] = {{"ARTICULO", "NOEXISTE", "Codigo No Existe"}, {"ARTICULO", "", ""},
                 {"ORIGEN", "9", "Almacen No Valido .."},      {"DESTINO", "0", "Almacen No Valido .."},
                 {"UPUSUARIO", "77", "Operario No Valido .."}, {"UPUSUARIO", "0", "Operario No Valido .."},
                 {"COLOR", "XX", "Color NO CORRECTO ..."}};
    for (const auto& c : casos) {
        mensajes->limpia();
        f.BTraspases->InsertaLinea();
        // Each case types one cell into a fresh row and expects a refusal with at most one
        // message. CancelaEdicion then drops the unsaved row, which is why the line typed
        // afterwards is row 0.
        EXPECT_FALSE(f.BTraspases->Teclea(f.BTraspases->rowCount() - 1, c.campo, c.texto)) << c.campo << c.texto;
        EXPECT_EQ(mensajes->textos(), QString(c.mensaje).isEmpty() ? QStringList{} : QStringList{c.mensaje});
        f.BTraspases->CancelaEdicion();
    }
    // A line without warehouses is not saved.
    mensajes->limpia();
    f.BTraspases->InsertaLinea();
    ASSERT_TRUE(f.BTraspases->Teclea(0, "ARTICULO", "A1"));
    // Only the article was typed, so origin and destination are unset and the save is refused with
    // the warehouse message.
    EXPECT_FALSE(f.BTraspases->GrabaLinea());
    EXPECT_EQ(mensajes->textos(), QStringList{"Almacen No Valido .."});
    EXPECT_EQ(empresa.numero("select count(*) from Traspases"), 0);
}

TEST_F(EmpresaTraspasesTest, ElCodigoTextilSeParteSoloConSuLargoExacto) {
    const struct {
        const char* texto;
        bool partido;
        const char *articulo, *talla, *color;
    } casos[] = {{"ABC12334RED", true, "ABC123", "34", "RED"},
                 {"ABC12334RE", false, "ABC12334RE", "", ""},
                 {"ABC12334REDX", false, "ABC12334REDX", "", ""}};
    for (const auto& c : casos) {
        // Lengths 6, 2 and 3 add up to 11. Only an 11-character text is split: "ABC12334RED"
        // becomes ABC123 / 34 / RED. Texts of 10 or 12 characters are kept whole as the article,
        // with empty size and colour.
        const auto p = MovimientosStock::PartidoTextil(c.texto, 6, 2, 3);
        EXPECT_EQ(p.Partido, c.partido) << c.texto;
        EXPECT_EQ(p.Articulo, c.articulo);
        EXPECT_EQ(p.Talla, c.talla);
        EXPECT_EQ(p.Color, c.color);
    }
}

TEST_F(EmpresaTraspasesTest, UnProductoSeDesarrollaEnLosComponentesConStock) {
    // P1 is the product, with components A1 ×2, C9 ×1 and B1 ×0.5. C9's stock row for the period
    // is deleted, so that component has nothing to move.
    Articulo("P1", QString(), "Si");
    Articulo("C9");
    empresa.ejecuta(QString("delete from Stocks where CodigoStocks = 'C9' and Periodo = '%1'").arg(periodo));
    int primario = 700;
    for (const auto& [componente, unidades] :
         std::vector<std::pair<QString, double>>{{"A1", 2}, {"C9", 1}, {"B1", 0.5}})
        empresa.ejecuta(QString("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades ) "
                                "values( %1, 'P1', '%2', 'Comp %2', %3 )")
                            .arg(primario++)
                            .arg(componente)
                            .arg(unidades));
    THTRASPASES f;
    // One Ok is queued for the single question the product asks before it is expanded.
    mensajes->respuestas = {core::Respuesta::Ok};
    ASSERT_TRUE(Teclea(f, {{"TRASPASE", "D"},
                           {"FECHATRASPASE", "0503"},
                           {"ARTICULO", "P1"},
                           {"ORIGEN", "1"},
                           {"DESTINO", "2"},
                           {"UNIDADES", "3"}}));
    ASSERT_TRUE(f.BTraspases->GrabaLinea());
    EXPECT_EQ(mensajes->textos(), QStringList{TraspasesStock::kPreguntaProducto});
    // The product line stays beside its components; C9 has no stock row in the period.
    EXPECT_EQ(empresa.numero("select count(*) from Traspases where Traspase = 'D00001'"), 3);
    // Three units of P1 give 3 × 2 = 6 of A1 and 3 × 0.5 = 1.5 of B1. The three rows are the
    // product line plus A1 and B1, since C9 is skipped.
    EXPECT_EQ(empresa.numero("select Unidades from Traspases where Articulo = 'A1'"), 6);
    EXPECT_EQ(empresa.numero("select Unidades from Traspases where Articulo = 'B1'"), 1.5);
    EXPECT_EQ(empresa.numero("select count(*) from Traspases where Articulo = 'C9'"), 0);
    EXPECT_EQ(f.Lineas().size(), 3u);

    // A plain article asks nothing.
    mensajes->limpia();
    // B1 is a plain article, so saving it asks no question and the message list stays empty.
    ASSERT_TRUE(Teclea(f, {{"ARTICULO", "B1"}, {"ORIGEN", "1"}, {"DESTINO", "2"}, {"UNIDADES", "1"}}));
    ASSERT_TRUE(f.BTraspases->GrabaLinea());
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaTraspasesTest, MoverAlmacenesAl1EscribeUnTraspasePorAlmacenYLosDejaACero) {
    TAp().NumeroAlmacenes = 3;
    THTRASPASES f;
    // Two Oks answer the two confirmation questions, in order.
    mensajes->respuestas = {core::Respuesta::Ok, core::Respuesta::Ok};
    f.MueveAlmacenesAl1();
    EXPECT_EQ(mensajes->textos(), (QStringList{TraspasesStock::kPreguntaMover, TraspasesStock::kPreguntaMoverVerdad}));
    // Warehouse 2: A1 only (B1 has nothing there); warehouse 3: A1 and B1's negative stock.
    EXPECT_EQ(empresa.texto(QString("select list( Traspase || ':' || Origen || ':' || Articulo || ':' || "
                                    "cast( Unidades as integer ), ',' ) from ( select * from Traspases where "
                                    "Periodo = '%1' order by Traspase, Articulo )")
                                .arg(periodo)),
              "000001:2:A1:20,000002:3:A1:30,000002:3:B1:-2");
    for (const char* a : {"A1", "B1"}) {
        EXPECT_EQ(Actuales(a, 2), 0) << a;
        EXPECT_EQ(Actuales(a, 3), 0) << a;
    }
    // Warehouse 1 ends with everything: A1 is 10 + 20 + 30 = 60 and B1 is 0 + 0 − 2 = −2.
    EXPECT_EQ(Actuales("A1", 1), 60);
    EXPECT_EQ(Actuales("B1", 1), -2);
    EXPECT_EQ(f.Lineas().size(), 3u);

    // With one warehouse nothing is written.
    const auto r = TraspasesStock(*modulos).MueveAlmacenesAl1(1, periodo, TAp().FechaTrabajo);
    EXPECT_TRUE(r.Traspases.empty());
}

TEST_F(EmpresaTraspasesTest, MoverAlmacenesAl1QueFallaAMitadNoEscribeNada) {
    // The exception and trigger refuse any insert with origin 3. The move therefore fails at
    // warehouse 3, after warehouse 2's transfer has been sent.
    empresa.ejecuta("create exception ExPruebaTraspase 'Fallo de prueba'");
    empresa.ejecuta(
        "create trigger TrPruebaTraspase for Traspases active before insert position 0 as "
        "begin if (new.Origen = 3) then exception ExPruebaTraspase; end");
    TAp().NumeroAlmacenes = 3;
    THTRASPASES f;
    mensajes->respuestas = {core::Respuesta::Ok, core::Respuesta::Ok};
    f.MueveAlmacenesAl1();
    // Three messages are expected: the two questions, then the error text.
    ASSERT_EQ(mensajes->textos().size(), 3);
    EXPECT_EQ(mensajes->textos().last(), TraspasesStock::kErrorMover);
    // Warehouse 2's transfer is rolled back with the rest, so no rows exist and A1 keeps 20 in
    // warehouse 2 and 10 in warehouse 1.
    EXPECT_EQ(empresa.numero("select count(*) from Traspases"), 0);
    EXPECT_EQ(Actuales("A1", 2), 20);
    EXPECT_EQ(Actuales("A1", 1), 10);

    // Refused at the second question: nothing asked of the database.
    mensajes->limpia();
    // Cancel at the second question stops the move, so only the two questions are shown.
    mensajes->respuestas = {core::Respuesta::Ok, core::Respuesta::Cancel};
    f.MueveAlmacenesAl1();
    EXPECT_EQ(mensajes->textos().size(), 2);
}

TEST_F(EmpresaTraspasesTest, LosListadosSalenEnPdfConSusLineasYTotal) {
    // The PDF is read back as text with pdftotext, so the test is skipped where that tool is
    // missing.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    std::vector<TLineaTraspase> l{Linea("A1", 1, 2, 4), Linea("B1", 3, 2, 7)};
    TraspasesStock(*modulos).Graba(l);
    const QString pdf = empresa.carpeta().fichero("traspase.pdf");
    // This output callback sends the listing to the test's PDF without opening it. Returning true
    // lets printing go ahead.
    auto salida = [&](IBQReportGet& r) {
        r.TipoSalidaImpresora = tsPDF;
        r.Pdf().FileName = pdf;
        r.Pdf().AutoLaunch = false;
        return true;
    };
    ASSERT_TRUE(TraspasesStock(*modulos).Imprime("A00001", "05/03/26", false, salida));
    QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("LISTADO TRASPASES")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("A00001"));
    EXPECT_TRUE(texto.contains("Nombre A1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Almacen 3"));

    // The file is removed so the second listing cannot pass by reading the first one's text.
    QFile::remove(pdf);
    ASSERT_TRUE(TraspasesStock(*modulos).Imprime("A00001", "05/03/26", true, salida));
    texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("LISTADO TRASPASES"));
    EXPECT_TRUE(texto.contains("STO.1"));
    // The units column is totalled: 4 + 7.
    EXPECT_TRUE(texto.contains(QRegularExpression("\\b11\\b"))) << texto.toStdString();
    // A cancelled output prints nothing.
    EXPECT_FALSE(TraspasesStock(*modulos).Imprime("A00001", "", true, [](IBQReportGet&) { return false; }));
}

TEST_F(EmpresaTraspasesTest, LaPantallaSeVeConSusLineas) {
    std::vector<TLineaTraspase> l{Linea("A1", 1, 2, 4), Linea("B1", 3, 2, 7)};
    TraspasesStock(*modulos).Graba(l);
    THTRASPASES f;
    // The screen loads the two saved lines when it opens. The size column is hidden in this
    // company.
    EXPECT_EQ(f.BTraspases->rowCount(), 2);
    EXPECT_TRUE(f.BTraspases->isColumnHidden(f.BTraspases->Columna("TALLA")));
    f.BTraspases->setCurrentCell(1, 2);
    // The capture of the screen with a cell selected must not be empty.
    EXPECT_FALSE(pruebas::Captura(f, "THTRASPASES").isEmpty());
}

}  // namespace
