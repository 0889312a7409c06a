// The compound code search: the words of the text, the statement (every word a parameter), the
// list on a seeded tile company (which articles, their stock figures), the tone and calibre
// totals, the pick, the keys, the tile card opened from the list, the stock listing and its
// picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/BusquedaCompuesta.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/THBUSCARCOMPUESTO.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/prices/AzulejosSemilla.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using compuesto::Modo;

// Palabras splits on each single blank and neither trims nor merges, so an empty text gives one
// empty word, two blanks give an empty word between the others, and a trailing blank gives a
// trailing empty word.
TEST(BusquedaCompuesta, PalabrasCortadasEnCadaBlanco) {
    const struct {
        const char* texto;
        QStringList palabras;
    } casos[] = {
        {"", {""}},
        {"marmol", {"marmol"}},
        {"marmol blanco", {"marmol", "blanco"}},
        {"marmol  blanco", {"marmol", "", "blanco"}},
        {"marmol ", {"marmol", ""}},
    };
    for (const auto& c : casos) EXPECT_EQ(compuesto::Palabras(QString::fromUtf8(c.texto)), c.palabras) << c.texto;
}

// The words never enter the text: each is a parameter, quotes and all.
TEST(BusquedaCompuesta, PalabrasComoParametros) {
    // The second word carries a quote, a semicolon, comment markers and a double dash; the loop
    // below checks that no line of the statement holds any part of it, so it can only reach the
    // query as the value of InPalabra1.
    const QString malicioso = QStringLiteral("O'NEIL';delete/**/from/**/Articulos--");
    // Both modes must bind the same parameters; they differ only in how the word groups are
    // opened, which the count of "   and ( " lines tells apart.
    for (Modo modo : {Modo::Y, Modo::O}) {
        const SentenciaSQL s = compuesto::SentenciaBusqueda(QStringLiteral("marmol ") + malicioso, modo, "2026");
        // "NEIL" appears only inside the second word, so finding it in any line would mean the
        // word was written into the statement's text.
        for (const QString& l : s.Lineas) EXPECT_FALSE(l.contains(QLatin1String("NEIL"))) << l.toStdString();
        // Words are numbered from 0 in the order they are typed, whatever the mode, and the period
        // travels as InPeriodo rather than in the text.
        EXPECT_EQ(s.ValorParametro("InPalabra0").asString(), "marmol");
        EXPECT_EQ(s.ValorParametro("InPalabra1").asString(), malicioso);
        EXPECT_EQ(s.ValorParametro("InPeriodo").asString(), "2026");
        EXPECT_EQ(s.Lineas.last(), "order by CodigoArticulos");
        // The connector of the last condition of a group is gone.
        const int cierre = s.Lineas.lastIndexOf(QStringLiteral("        )"));
        // The closing line is looked up with its exact indent; requiring it after the first line
        // guarantees there is a line before it to read.
        ASSERT_GT(cierre, 0);
        EXPECT_FALSE(s.Lineas.at(cierre - 1).endsWith(QLatin1String(" or")));
        // With Y each of the two words opens its own "   and ( " group, giving 2; with O a single
        // group holds both words, giving 1.
        EXPECT_EQ(s.Lineas.count(QStringLiteral("   and ( ")), modo == Modo::Y ? 2 : 1);
        // The number of "containing" lines is 14 for these two words in both modes, so the mode
        // changes how the conditions are grouped but not how many there are.
        EXPECT_EQ(s.Lineas.filter(QStringLiteral("containing")).size(), 14);
    }
}

// A company with the price forms registered and the tiles, tones and stocks seeded; every helper
// reads through one transaction and one dataset on DMFactu's DataFactu.
class EmpresaBusquedaCompuesta : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasPrecios();
        pruebas::SiembraAzulejos(empresa);
        pruebas::SiembraTonos(empresa);
        pruebas::SiembraStocks(empresa);
        // The transaction is started after seeding, so both the list and the tones datasets see
        // the seeded rows.
        tr = std::make_unique<fb::Transaction>(&DMFactu().DataFactu);
        lista = std::make_unique<TIBDataGet>(&DMFactu().DataFactu, tr.get());
    }
    void TearDown() override {
        // The form and the dataset are destroyed before the transaction they use, and the rollback
        // discards anything done through it before the base class closes the company.
        formulario.reset();
        lista.reset();
        if (tr && tr->active()) tr->rollback();
        tr.reset();
        ConModulosEmpresa::TearDown();
    }

    // Runs the search into the shared dataset for the current period and collects the trimmed
    // codes in row order; the statement ends with order by CodigoArticulos, so the expected lists
    // are sorted.
    QStringList Codigos(const QString& texto, Modo modo) {
        compuesto::Busca(*lista, texto, modo, TAp().Periodo);
        QStringList codigos;
        for (lista->first(); !lista->eof(); lista->next())
            codigos << lista->fieldByName("CodigoArticulos").asString().trimmed();
        return codigos;
    }

    // Destroys any form left by an earlier call, then writes the text and calls Busca directly,
    // without the field having to lose focus.
    THBUSCARCOMPUESTO& Abre(const QString& texto) {
        formulario = std::make_unique<THBUSCARCOMPUESTO>();
        formulario->EBuscar->setText(texto);
        formulario->Busca();
        return *formulario;
    }

    std::unique_ptr<fb::Transaction> tr;
    std::unique_ptr<TIBDataGet> lista;
    std::unique_ptr<THBUSCARCOMPUESTO> formulario;
};

TEST_F(EmpresaBusquedaCompuesta, ListaSegunPalabrasYModo) {
    // The three articles that pass every filter; all expectations in the table are subsets of it.
    const QStringList todos{"AZ001", "AZ002", "AZ006"};
    const struct {
        const char* texto;
        Modo modo;
        QStringList codigos;
    } casos[] = {
        // Only described articles counted in stock, with a known supplier and a stock row of the
        // period: AZ003 to AZ005 and AZ007 never appear.
        {"", Modo::Y, todos},
        {"", Modo::O, todos},
        {"marmol blanco", Modo::Y, {"AZ001"}},
        {"marmol blanco", Modo::O, todos},
        {"MARMOL  BLANCO", Modo::Y, {"AZ001"}},    // the empty word holds for every row
        {"rojo  zzz", Modo::O, todos},             // and makes every row qualify with OR
        {"levante", Modo::Y, {"AZ002", "AZ006"}},  // the supplier's name
        {"pared 20x20", Modo::Y, {"AZ002", "AZ006"}},
        {"az00", Modo::Y, todos},        // the code
        {"o'neil", Modo::Y, {"AZ006"}},  // a quote is searched literally
        {"zzz", Modo::Y, {}},
        {"zzz marmol", Modo::Y, {}},
        {"zzz marmol", Modo::O, {"AZ001", "AZ002"}},
    };
    // The failure message names both the text and the mode of the failing case.
    for (const auto& c : casos)
        EXPECT_EQ(Codigos(QString::fromUtf8(c.texto), c.modo), c.codigos)
            << c.texto << (c.modo == Modo::Y ? " AND" : " OR");
}

TEST_F(EmpresaBusquedaCompuesta, CifrasDeStockYVirtual) {
    // An empty text with Y loads all three qualifying rows, so each code below can be located.
    Codigos("", Modo::Y);
    const struct {
        const char* codigo;
        double actuales, virtual_;
        const char* proveedor;
    } casos[] = {
        {"AZ001", 10, 10 + 5 - 2 - 1, "CERAMICAS DEL ESTE"},
        {"AZ002", 0.5, 0.5, "AZULEJOS LEVANTE"},  // nothing pending: virtual = in stock
        {"AZ006", 7, 7, "AZULEJOS LEVANTE"},      // missing pending figures count as 0
    };
    for (const auto& c : casos) {
        // ASSERT stops the test on a missing code, since otherwise the reads that follow would
        // check whatever row was current.
        ASSERT_TRUE(lista->locate("CodigoArticulos", fb::Value(QString::fromLatin1(c.codigo)))) << c.codigo;
        EXPECT_DOUBLE_EQ(lista->fieldByName("UnidadesA").asFloat(), c.actuales) << c.codigo;
        EXPECT_DOUBLE_EQ(lista->fieldByName("Virtual").asFloat(), c.virtual_) << c.codigo;
        EXPECT_EQ(lista->fieldByName("NombreProveedor").asString().trimmed(), c.proveedor) << c.codigo;
    }
}

TEST_F(EmpresaBusquedaCompuesta, TonosYCalibresSumadosPorTonoYCalibre) {
    // A second dataset on the same transaction, so the list held by the fixture is left as it was.
    TIBDataGet tonos(&DMFactu().DataFactu, tr.get());
    compuesto::CargaTonosCalibres(tonos, "AZ001");
    std::map<QString, std::vector<double>> filas;
    for (tonos.first(); !tonos.eof(); tonos.next()) {
        std::vector<double> v;
        // The five figures are read in this fixed order, and each expected vector below lists them
        // in the same order.
        for (const char* c : {"ExCompras", "ExVentas", "ExReservadas", "ExPedidasVentas", "ExPedidasCompras"})
            v.push_back(tonos.fieldByName(c).asFloat());
        filas[tonos.fieldByName("ExTono").asString().trimmed() + "/" +
              tonos.fieldByName("ExCalibre").asString().trimmed()] = v;
    }
    // AZ001 yields exactly two tone and calibre pairs; a third pair or a split row would change
    // the size.
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas["T1/C1"], (std::vector<double>{10, 3, 1, 2, 0}));
    EXPECT_EQ(filas["T2/C1"], (std::vector<double>{4, 0, 0, 0, 0}));
}

TEST_F(EmpresaBusquedaCompuesta, EnterEligeYEscapeCancela) {
    THBUSCARCOMPUESTO& f = Abre("pared");
    ASSERT_TRUE(f.XArticulo.active());
    // Locating a row moves the current record, and EDenominacion follows it, showing the
    // denominación of AZ006.
    f.XArticulo.locate("CodigoArticulos", fb::Value(QStringLiteral("AZ006")));
    EXPECT_EQ(f.EDenominacion->text(), "O'NEIL BLANCO");
    // The form is shown and made the active window so that the key click reaches BAzulejos; Return
    // there accepts the dialog and writes the current code into DMFactu().CodigoBusqueda.
    f.show();
    QApplication::setActiveWindow(&f);
    f.BAzulejos->setFocus();
    QTest::keyClick(f.BAzulejos, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "AZ006");

    // Escape on the tones page returns to the list; a second Escape closes, code untouched.
    DMFactu().CodigoBusqueda = QStringLiteral("PREVIO");
    // CodigoBusqueda was first set to a value no article has, so the final check proves that
    // cancelling never writes to it.
    THBUSCARCOMPUESTO& g = Abre("marmol");
    g.show();
    QApplication::setActiveWindow(&g);
    g.BAzulejos->setFocus();
    // Ctrl+T on the grid switches to TabTonosCalibres and loads the tone and calibre rows of the
    // current article, two here.
    QTest::keyClick(g.BAzulejos, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(g.PCompuesto->currentWidget(), g.TabTonosCalibres);
    EXPECT_EQ(g.XTonosCalibres.recordCount(), 2);
    pruebas::Captura(g, "THBUSCARCOMPUESTO_tonos");
    // The first Escape only returns the page control to TCompuesto; the dialog stays open and its
    // result is not yet set.
    QTest::keyClick(g.BTonosCalibres, Qt::Key_Escape);
    EXPECT_EQ(g.PCompuesto->currentWidget(), g.TCompuesto);
    EXPECT_TRUE(g.isVisible());
    QTest::keyClick(g.BAzulejos, Qt::Key_Escape);
    EXPECT_EQ(g.result(), QDialog::Rejected);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "PREVIO");
}

TEST_F(EmpresaBusquedaCompuesta, LeerSaleDelCampoYBusca) {
    formulario = std::make_unique<THBUSCARCOMPUESTO>();
    THBUSCARCOMPUESTO& f = *formulario;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Opening the form searches nothing: the list stays inactive until the search field is left.
    EXPECT_FALSE(f.XArticulo.active());  // nothing searched before the field is left
    f.EBuscar->setFocus();
    QTest::keyClicks(f.EBuscar, "levante");
    // CBuscar is set to its first entry before Enter, so the search runs with that entry's mode.
    f.CBuscar->setCurrentIndex(0);
    // Return in EBuscar leaves the field, which runs the search; "levante" matches the supplier of
    // AZ002 and AZ006, and the focus moves to the grid.
    QTest::keyClick(f.EBuscar, Qt::Key_Return);
    ASSERT_TRUE(f.XArticulo.active());
    EXPECT_EQ(f.XArticulo.recordCount(), 2);
    EXPECT_TRUE(f.BAzulejos->hasFocus());
    pruebas::Captura(f, "THBUSCARCOMPUESTO");
}

// The tile card is replaced by a stub dialog for as long as ficha lives; the stub records what the
// card would see and then closes itself.
TEST_F(EmpresaBusquedaCompuesta, ModificaYNuevoAbrenLaFichaDeAzulejo) {
    struct Visto {
        QString titulo, codigo, formato, denominacion;
        // The state starts as Inactive and the count at 0, so a stub that never ran leaves values
        // that no expectation below accepts.
        fb::DataSetState estado = fb::DataSetState::Inactive;
        bool codigoActivo = false;
        int llamadas = 0;
    } visto;
    RegistroFormularios::Temporal ficha("THAZULEJO", [&](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        auto* codigo = new QLineEdit(d);
        codigo->setObjectName("ECodigo");
        // The zero timer runs once control reaches an event loop; the counts checked right after
        // each click show that this happens before the click returns, and the reject lets the
        // click return.
        QTimer::singleShot(0, d, [d, codigo, &visto] {
            TIBDataGet& a = DMFactu().FArticulos;
            visto.titulo = d->windowTitle();
            visto.estado = a.state();
            visto.codigo = a.fieldByName("CodigoArticulos").asString().trimmed();
            visto.formato = a.fieldByName("Formato").asString().trimmed();
            visto.denominacion = a.fieldByName("Denominacion").asString().trimmed();
            visto.codigoActivo = codigo->isEnabled();
            ++visto.llamadas;
            d->reject();
        });
        return d;
    });
    THBUSCARCOMPUESTO& f = Abre("marmol blanco");
    ASSERT_EQ(f.CodigoActual(), "AZ001");
    // With a null sender no grid is focused, so nothing is opened and the stub is never called.
    f.FBNuevoClick(nullptr);  // no grid with the focus: nothing
    EXPECT_EQ(visto.llamadas, 0);

    // Edit on the grid opens the card with FArticulos in Edit on the current AZ001 and ECodigo
    // disabled, so the code cannot be changed; afterwards the list is searched again.
    f.FBEditarClick(f.BAzulejos);
    ASSERT_EQ(visto.llamadas, 1);
    EXPECT_TRUE(visto.titulo.startsWith("Mantenimiento Azulejo"));
    EXPECT_EQ(visto.estado, fb::DataSetState::Edit);
    EXPECT_EQ(visto.codigo, "AZ001");
    EXPECT_FALSE(visto.codigoActivo);
    EXPECT_TRUE(f.XArticulo.active());  // searched again

    // New opens an Insert with an empty, enabled code, and copies the format and the denominación
    // of the current AZ001 into the new row.
    f.FBNuevoClick(f.BAzulejos);
    ASSERT_EQ(visto.llamadas, 2);
    EXPECT_TRUE(visto.titulo.startsWith("Altas Azulejos"));
    EXPECT_EQ(visto.estado, fb::DataSetState::Insert);
    EXPECT_EQ(visto.codigo, "");
    EXPECT_EQ(visto.formato, "3030");
    EXPECT_EQ(visto.denominacion, "MARMOL BLANCO 30X30 PRIMERA SUELO");
    EXPECT_TRUE(visto.codigoActivo);
}

TEST_F(EmpresaBusquedaCompuesta, ListadoSaltaSinStockYSubtotalPorProveedor) {
    THBUSCARCOMPUESTO& f = Abre("");
    // The old file is removed first, so a successful read proves this print wrote it.
    const QString fichero = pruebas::CarpetaCapturas() + "/posicion_stocks.txt";
    QFile::remove(fichero);
    // EligeSalida replaces the output choice: the report is sent as text to the file, and
    // returning true lets the print go on.
    f.EligeSalida = [&](IBQReportGet& l) {
        l.TipoSalidaImpresora = tsFichero;
        l.NombreFichero = fichero;
        return true;
    };
    f.FBImprimirClick();
    QFile leido(fichero);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly)) << fichero.toStdString();
    // The file is read as Latin-1 to match the text output it is compared against.
    const QString texto = QString::fromLatin1(leido.readAll());
    EXPECT_TRUE(texto.contains("POSICION STOCKS"));
    EXPECT_TRUE(texto.contains("AZ001"));
    // AZ002 is left out with 0.5 units, while AZ001 with 10 and AZ006 with 7 are printed.
    EXPECT_FALSE(texto.contains("AZ002"));  // half a unit in stock
    EXPECT_TRUE(texto.contains("AZ006"));
    // One subtotal per run of the same first supplier (5, then 6), then the totals.
    const QRegularExpression subtotal(R"(^\s+-{10} -{10} -{10} -{10}\s*$)", QRegularExpression::MultilineOption);
    // MultilineOption anchors the pattern to each line, so only lines made of four ten-dash groups
    // and blanks are counted.
    EXPECT_EQ(texto.count(subtotal), 2);
    // After printing, the grid has a data source again.
    EXPECT_EQ(f.BAzulejos->DataSource() != nullptr, true);  // reattached
}

}  // namespace
