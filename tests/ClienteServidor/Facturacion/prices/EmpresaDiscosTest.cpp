// The record shop's article entry on a copy of the template company: a code and Enter opens the
// article or starts a new one, the family rate table gives cost and active rate, the save writes
// the article, its warehouse minimums and its cost in one transaction (a failure half-way changes
// nothing, is told and keeps what was typed), a change keeps the article's flags, a code taken
// meanwhile is refused, the pages, the listing and the form's picture.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/THDISCOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Estado = fb::DataSetState;
using Resultado = ReglasDiscos::Resultado;

// Two warehouses; D100 with non-default flags, accounts and warehouse minimums of 1; D300 above
// it; and a POP rate row for supplier 7 with cost 8, rate 1 at 11 and rate 3 at 15.
class EmpresaDiscos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The warehouse count is set before any form is built; with 2, Minimos1 and Minimos2
        // become MultiAlmacen rows 1 and 2.
        empresa.ejecuta("update Configuracion set ValorItem = '2' where CodigoItem = 'NUMEROALMACENES'");
        Empresa();
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", "D100"},
                              {"Denominacion", "ALBUM UNO"},
                              {"Familia", "POP"},
                              {"Visible", "No"},
                              {"Obsoleto", "Si"},
                              {"Stock", "No"},
                              {"Compras", "600000009"},
                              {"Ventas", "700000009"},
                              {"Periodo", TAp().Periodo}});
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", "D300"}, {"Denominacion", "ALBUM TRES"}, {"Periodo", TAp().Periodo}});
        // Sets D100's minimums to 1 in every warehouse; the change test expects both to stay 1
        // even after Minimos1 is typed.
        empresa.ejecuta("update MultiAlmacen set Minimos = 1 where Articulo = 'D100'");
        pruebas::InsertaFila(empresa.db(), "TarifasFamilia",
                             {{"CodigoTarifa", 1},
                              {"Familia", "POP"},
                              {"Proveedor", 7},
                              {"PrecioUC", "8"},
                              {"PrecioT1", "11"},
                              {"PrecioT3", "15"}});
        // The form is created after all the seeding, so its first page already sees D100 and D300.
        f = new THDISCOS;
    }
    // The company's figures these tests rely on, and the list from "D".
    void Empresa() {
        // A new article takes VAT class 2, which gives 21, and the two default accounts; the list
        // starts from "D". The failure test applies these again after reconnecting.
        TAp().IvaDefecto = 2;
        TAp().Iva1 = 10;
        TAp().Iva2 = 21;
        TAp().ComprasDefecto = QStringLiteral("600000000");
        TAp().VentasDefecto = QStringLiteral("700000000");
        DMFactu().CodigoBusqueda = QStringLiteral("D");
    }
    void TearDown() override {
        delete f.data();
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& D() { return f->Discos(); }
    // The setter follows the variant's type: an int goes to setInteger, a double to setFloat, and
    // anything else, a char string included, is written as text, so TarifaActiva "3" is text while
    // Proveedor1 7 is an integer.
    void Pon(const char* campo, const QVariant& v) {
        fb::Field& c = D().fieldByName(QLatin1String(campo));
        if (v.typeId() == QMetaType::Int)
            c.setInteger(v.toInt());
        else if (v.typeId() == QMetaType::Double)
            c.setFloat(v.toDouble());
        else
            c.setString(v.toString());
    }
    QString Texto(const char* campo) { return D().fieldByName(QLatin1String(campo)).asString().trimmed(); }
    // Writes the code and runs what Enter on the code field runs.
    void Teclea(const QString& codigo) {
        f->ICodigo->setText(codigo);
        f->ICodigoIntro();
    }
    pruebas::FilasTexto Filas(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }

    // QPointer becomes null if the form is destroyed, so delete f.data() in TearDown does nothing
    // then.
    QPointer<THDISCOS> f;
};

TEST_F(EmpresaDiscos, CodigoExistenteSeEditaYOtroEmpiezaNuevo) {
    Teclea("D100");
    // An existing code opens its row in Edit and shows its denominación; Escape returns to Browse
    // and clears the code field.
    EXPECT_EQ(D().state(), Estado::Edit);
    EXPECT_EQ(Texto("Denominacion"), "ALBUM UNO");
    EXPECT_EQ(f->EDenominacion->text().trimmed(), "ALBUM UNO");
    f->Escape(f->EDenominacion);
    EXPECT_EQ(D().state(), Estado::Browse);
    EXPECT_TRUE(f->ICodigo->text().isEmpty());

    // A code between two existing ones starts a new article with the default VAT class.
    Teclea("D200");
    // D200 is not taken, so it starts an Insert with class 2 and 21; choosing index 1 of CTipoIva
    // gives class 1 and 10.
    EXPECT_EQ(D().state(), Estado::Insert);
    EXPECT_EQ(Texto("CodigoArticulos"), "D200");
    EXPECT_EQ(Texto("TipoIva"), "2");
    EXPECT_EQ(Texto("Iva"), "21");
    f->CTipoIva->setCurrentIndex(1);
    f->CTipoIvaChange();
    EXPECT_EQ(Texto("TipoIva"), "1");
    EXPECT_EQ(Texto("Iva"), "10");
    // The release date of a new row starts at the working date.
    f->Reglas().FechaLanzamiento();
    EXPECT_FALSE(D().fieldByName("FechaAlta").isNull());
}

TEST_F(EmpresaDiscos, PreciosDeLaFamiliaPorTarifaActiva) {
    Teclea("D200");
    Pon("Familia", "POP");
    Pon("Proveedor1", 7);
    const struct {
        const char* activa;
        double coste, venta;
    } casos[] = {{"3", 8, 15}, {"1", 8, 11}, {"9", 8, 11}};  // an active rate outside 1-8 sets the cost only
    // PrecioUltimaC is reset before each case, so the 8 proves the cost is written again every
    // time; for "9" the rate 11 is what the previous case left.
    for (const auto& c : casos) {
        Pon("PrecioUltimaC", 0.0);
        Pon("TarifaActiva", c.activa);
        EXPECT_TRUE(f->Reglas().PreciosFamilia()) << c.activa;
        EXPECT_DOUBLE_EQ(D().fieldByName("PrecioUltimaC").asFloat(), c.coste) << c.activa;
        EXPECT_DOUBLE_EQ(D().fieldByName("PrecioTarifaActiva").asFloat(), c.venta) << c.activa;
    }
    // Another supplier has no row: nothing changes.
    Pon("Proveedor1", 8);
    // Supplier 8 has no rate row for POP, so PreciosFamilia returns false and the cost of 1 stays.
    Pon("PrecioUltimaC", 1.0);
    EXPECT_FALSE(f->Reglas().PreciosFamilia());
    EXPECT_DOUBLE_EQ(D().fieldByName("PrecioUltimaC").asFloat(), 1.0);
}

TEST_F(EmpresaDiscos, NuevoGrabaArticuloMinimosYCosteJuntos) {
    Teclea("D200");
    Pon("Denominacion", "ALBUM DOS");
    Pon("Familia", "POP");
    Pon("Proveedor1", 7);
    Pon("TarifaActiva", "3");
    Pon("Soporte", "CD");
    Pon("Minimos", 2.0);
    Pon("Minimos1", 4.0);
    Pon("Minimos2", 5.0);
    f->Reglas().PreciosFamilia();
    // The save takes the article, its minimums per warehouse and the cost of the current period:
    // the flags and accounts come out as the defaults, Minimos1 and Minimos2 become warehouses 1
    // and 2, and the cost 8 goes to Stocks; Modo 1 marks a completed save.
    f->BGrabarClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join("|").toStdString();
    EXPECT_EQ(f->Modo, 1);
    EXPECT_EQ(Filas("select Denominacion, Familia, Proveedor1, TarifaActiva, PrecioTarifaActiva, Soporte, TipoIva, "
                    "Iva, Visible, Obsoleto, Stock, Compras, Ventas, Minimos from Articulos where CodigoArticulos = "
                    "'D200'"),
              (pruebas::FilasTexto{"ALBUM DOS|POP|7|3|15|CD|2|21|Si|No|Si|600000000|700000000|2"}));
    EXPECT_EQ(Filas("select Almacen, Minimos from MultiAlmacen where Articulo = 'D200' order by Almacen"),
              (pruebas::FilasTexto{"1|4", "2|5"}));
    EXPECT_EQ(Filas("select PrecioUltimaC from Stocks where CodigoStocks = 'D200' and Periodo = '" + TAp().Periodo +
                    "'"),
              (pruebas::FilasTexto{"8"}));
    // The page is reloaded from the saved code, which the code entry shows.
    EXPECT_EQ(D().state(), Estado::Browse);
    EXPECT_EQ(Texto("CodigoArticulos"), "D200");
    EXPECT_EQ(f->ICodigo->text(), "D200");
}

TEST_F(EmpresaDiscos, CambioConservaMarcasCuentasYMinimosPorAlmacen) {
    Teclea("D100");
    Pon("Denominacion", "ALBUM UNO BIS");
    Pon("PrecioUltimaC", 9.5);
    Pon("Minimos1", 7.0);
    f->BGrabarClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join("|").toStdString();
    // The change keeps D100's own flags and accounts instead of the defaults, leaves both
    // warehouse minimums at 1, and writes the cost 9.5, which Filas shows as "9,5".
    EXPECT_EQ(Filas("select Denominacion, Visible, Obsoleto, Stock, Compras, Ventas from Articulos "
                    "where CodigoArticulos = 'D100'"),
              (pruebas::FilasTexto{"ALBUM UNO BIS|No|Si|No|600000009|700000009"}));
    EXPECT_EQ(Filas("select Minimos from MultiAlmacen where Articulo = 'D100' order by Almacen"),
              (pruebas::FilasTexto{"1", "1"}));
    EXPECT_EQ(Filas("select PrecioUltimaC from Stocks where CodigoStocks = 'D100'"), (pruebas::FilasTexto{"9,5"}));
}

TEST_F(EmpresaDiscos, FalloAMitadNoCambiaNadaYGuardaLoTecleado) {
    // The database refuses the cost, the last step of the save; the schema changes with the
    // program's connection closed.
    delete f.data();
    // The form is deleted and the modules reset so that the schema changes happen with the
    // program's connection closed; Conecta reopens it, Empresa applies the figures again, and a
    // new form is built.
    modulos.reset();
    empresa.ejecuta("create exception ExPruebaDiscos 'coste rechazado'");
    // The trigger refuses any update of Stocks whose cost is 99, so only the last step of the save
    // fails.
    empresa.ejecuta(
        "create trigger TrPruebaDiscos for Stocks active before update position 99 as "
        "begin if (new.PrecioUltimaC = 99) then exception ExPruebaDiscos; end");
    Conecta();
    Empresa();
    f = new THDISCOS;
    Teclea("D250");
    Pon("Denominacion", "ALBUM FALLIDO");
    Pon("Minimos1", 4.0);
    Pon("PrecioUltimaC", 99.0);
    f->BGrabarClick();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().first().startsWith("Error Grabando Disco ...")) << mensajes->textos().first().toStdString();
    // After the refused cost, neither the article nor its warehouse rows exist; the form stays in
    // Insert with the typed denominación, and Modo is not 1.
    EXPECT_TRUE(Filas("select CodigoArticulos from Articulos where CodigoArticulos = 'D250'").empty());
    EXPECT_TRUE(Filas("select Articulo from MultiAlmacen where Articulo = 'D250'").empty());
    EXPECT_EQ(D().state(), Estado::Insert);
    EXPECT_EQ(Texto("Denominacion"), "ALBUM FALLIDO");
    EXPECT_NE(f->Modo, 1);

    // A change refused the same way leaves the article as it was.
    mensajes->limpia();
    // Escape drops the refused insert before D100 is opened; the same refusal leaves the stored
    // denominación as it was while the form keeps the typed one.
    f->Escape(f->EDenominacion);
    Teclea("D100");
    Pon("Denominacion", "CAMBIO PERDIDO");
    Pon("PrecioUltimaC", 99.0);
    f->BGrabarClick();
    EXPECT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(Filas("select Denominacion from Articulos where CodigoArticulos = 'D100'"),
              (pruebas::FilasTexto{"ALBUM UNO"}));
    EXPECT_EQ(Texto("Denominacion"), "CAMBIO PERDIDO");
}

TEST_F(EmpresaDiscos, RechazosDelGrabado) {
    // Saving without a denominación is refused with a message and the row stays in Insert.
    Teclea("D150");
    f->BGrabarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Denominación Articulo InCorrecto ..."});
    EXPECT_EQ(D().state(), Estado::Insert);
    // Another station takes the code meanwhile.
    mensajes->limpia();
    Pon("Denominacion", "ALBUM REPETIDO");
    // The same code is inserted directly in the database, as another station would; Graba then
    // returns YaExiste and leaves the other row untouched.
    pruebas::InsertaFila(empresa.db(), "Articulos",
                         {{"CodigoArticulos", "D150"}, {"Denominacion", "OTRO"}, {"Periodo", TAp().Periodo}});
    EXPECT_EQ(f->Reglas().Graba(), Resultado::YaExiste);
    EXPECT_EQ(mensajes->textos(), QStringList{"Código Articulo Ya Existe ..."});
    EXPECT_EQ(Filas("select Denominacion from Articulos where CodigoArticulos = 'D150'"), (pruebas::FilasTexto{"OTRO"}));
}

TEST_F(EmpresaDiscos, PaginasDeCodigos) {
    // The page starts at the code asked for.
    DMFactu().CodigoBusqueda = QStringLiteral("D300");
    // The page starts at the code in CodigoBusqueda, D300.
    ASSERT_TRUE(f->Reglas().CargaPagina());
    EXPECT_EQ(Texto("CodigoArticulos"), "D300");
    // Before the first code there is nothing: the page stays.
    f->Primero();
    const QString primero = Texto("CodigoArticulos");
    // Before the first code there is no page, so PaginaAnterior returns false and Anterior leaves
    // the current code unchanged.
    EXPECT_FALSE(f->Reglas().PaginaAnterior());
    f->Anterior();
    EXPECT_EQ(Texto("CodigoArticulos"), primero);
    f->Ultimo();
    EXPECT_TRUE(D().atLastRow());
}

TEST_F(EmpresaDiscos, ListadoSobreLaVistaYCaptura) {
    bool mostrado = false;
    // MuestraListado is replaced so that the listing is inspected instead of shown: its label,
    // title and data source, which must be DMVistas().VDiscos.
    f->MuestraListado = [&](THLISTADOTABLAS& l) {
        mostrado = true;
        EXPECT_EQ(l.Etiqueta->text(), "Listado Especial Discos ...");
        EXPECT_EQ(l.windowTitle(), "Listado Ficheros y Tablas...");
        ASSERT_NE(l.Listador->DataSource, nullptr);
        EXPECT_EQ(l.Listador->DataSource->dataSet(), &DMVistas().VDiscos);
    };
    f->ImprimeDiscos();
    EXPECT_TRUE(mostrado);
    // After the listing, the grid is back on the discs dataset.
    EXPECT_EQ(f->BArticulos->DataSet(), &D());

    f->show();
    Teclea("D100");
    pruebas::Captura(*f, "THDISCOS");
    f->Escape(f->EDenominacion);
    // CargaAcumuladores opens VDiscos, which the second picture shows.
    f->CargaAcumuladores();
    EXPECT_TRUE(DMVistas().VDiscos.active());
    pruebas::Captura(*f, "THDISCOS_Acumuladores");
}

TEST_F(EmpresaDiscos, RegistradoPorSuNombre) {
    RegistraFormasPrecios();
    // The widget comes from the name registered by RegistraFormasPrecios, is owned by unique_ptr,
    // and must be a THDISCOS.
    std::unique_ptr<QWidget> w(RegistroFormularios::instancia().Crea("THDISCOS"));
    ASSERT_NE(qobject_cast<THDISCOS*>(w.get()), nullptr);
    EXPECT_EQ(w->windowTitle(), "Mantenimiento Discos");
}

}  // namespace
