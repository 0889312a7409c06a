// The article card on a copy of the template company: a new article typed with the keys and saved
// through the rules, an edit that shows the period's stock beside the rates, refused saves that
// keep the card open with what was typed, the pages and keys, and pictures of the card.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Sales and purchases accounts with names, supplier 1, and the VAT classes 21 / 10 / 4.
class EmpresaArticulos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        for (const char* sql :
             {"update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral ) "
              "values( '700000099', 'VENTAS PRUEBA', 'A' ) matching( CodigoCuentas )",
              "update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral ) "
              "values( '600000099', 'COMPRAS PRUEBA', 'A' ) matching( CodigoCuentas )",
              "update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral, Codigo, TipoCuenta ) "
              "values( '400000001', 'PROVEEDOR UNO', 'A', 1, 'PRO' ) matching( CodigoCuentas )"})
            empresa.ejecuta(sql);
        TRegistroAp& ap = TAp();
        ap.ComprasDefecto = QStringLiteral("600000099");
        ap.VentasDefecto = QStringLiteral("700000099");
        ap.Iva1 = 21;
        ap.Iva2 = 10;
        ap.Iva3 = 4;
        ap.Iva4 = 0;
        ap.Iva5 = 0;
        ap.IvaDefecto = 1;
        ap.RaizArticulo = 0;
        ap.NumeroAlmacenes = 1;
    }
    void TearDown() override {
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& Articulos() { return DMFactu().FArticulos; }

    // As the hub opens it: the list on no row and a row inserted, or the list on one article in edit.
    THARTICULOS& Nuevo() {
        formulario.reset();
        TIBDataGet& a = Articulos();
        a.close();
        a.selectSql = QStringList{"Select * From Articulos", "where CodigoArticulos < '1'"};
        a.Abre();
        a.Anade();
        formulario = std::make_unique<THARTICULOS>();
        formulario->setWindowTitle("Altas Articulos ");
        formulario->ECodigo->setEnabled(true);
        formulario->DesconectaCamposMarcados();
        return *formulario;
    }
    THARTICULOS& Edita(const char* codigo) {
        formulario.reset();
        TIBDataGet& a = Articulos();
        a.close();
        a.selectSql = QStringList{"Select * From Articulos", "where CodigoArticulos = :InCodigo"};
        a.param("InCodigo").setString(codigo);
        a.Abre();
        EXPECT_FALSE(a.isEmpty());
        a.Modifica();
        formulario = std::make_unique<THARTICULOS>();
        formulario->ECodigo->setEnabled(false);
        return *formulario;
    }
    static void Muestra(THARTICULOS& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    static void Teclea(TIBGet* campo, const char* texto) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    std::string Uno(const QString& sql) {
        const auto t = pruebas::Textos(empresa.db(), sql);
        return t.empty() ? std::string("(nada)") : t.front();
    }
    void Articulo(const char* codigo, const char* nombre) {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo},
                              {"Denominacion", nombre},
                              {"Iva", "21"},
                              {"TipoIva", "1"},
                              {"Tarifa1", 4.5},
                              {"Proveedor1", 1},
                              {"Compras", "600000099"},
                              {"Ventas", "700000099"},
                              {"Visible", "Si"},
                              {"Periodo", TAp().Periodo}});
    }

    std::unique_ptr<THARTICULOS> formulario;
};

TEST_F(EmpresaArticulos, UnArticuloNuevoTecleadoSeGrabaPorLasReglas) {
    THARTICULOS& f = Nuevo();
    Muestra(f);
    // The insert's defaults: the default VAT class, the default accounts, the first items.
    EXPECT_FALSE(f.PArticulos->tabBar()->isVisible());
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TStock);
    EXPECT_EQ(f.CIva->count(), 6);
    EXPECT_EQ(f.CIva->currentText(), "21");
    EXPECT_EQ(f.CVisible->currentText(), "Si");
    EXPECT_EQ(f.CProducto->currentText(), "No");
    EXPECT_EQ(Articulos().fieldByName("Ventas").asString(), "700000099");
    // The stock figures of an article that does not exist yet are detached.
    EXPECT_TRUE(f.EUnidadesI->text().isEmpty());
    EXPECT_EQ(f.EUnidadesI->DataSource(), nullptr);

    Teclea(f.ECodigo, "TORN01");
    Teclea(f.EDenominacion, "TORNILLO DE PRUEBA");
    Teclea(f.ETarifas[0], "12,5");
    Teclea(f.EDtos[0], "3");
    Teclea(f.ETarifas[7], "9");
    f.CIva->setCurrentIndex(2);
    QTest::keyClick(f.ETarifas[7], Qt::Key_End);
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TFin);
    EXPECT_EQ(QApplication::focusWidget(), f.BOk);
    QTest::keyClick(f.BOk, Qt::Key_Space);
    // Not the default class's rate: told, and saved all the same.
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo con IVA NO HABITUAL ..."});
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "TORN01");

    EXPECT_EQ(Uno("select Denominacion, Tarifa1, Dto1, Tarifa8, Iva, TipoIva, Visible, Obsoleto, Compras, Ventas, "
                  "Proveedor1, Producto from Articulos where CodigoArticulos = 'TORN01'"),
              "TORNILLO DE PRUEBA|12,5|3|9|10|2|Si|No|600000099|700000099|1|No");
    // The server gave it its stock row of the period.
    EXPECT_EQ(Uno("select count(*) from Stocks where CodigoStocks = 'TORN01' and Periodo = '" + TAp().Periodo + "'"),
              "1");
}

TEST_F(EmpresaArticulos, UnaModificacionMuestraElStockDelPeriodoYGuardaLoCambiado) {
    Articulo("ART9", "ARTICULO NUEVE");
    empresa.ejecuta("update Stocks set UnidadesC = 7, UnidadesI = 2, PrecioI = 1.5 where CodigoStocks = 'ART9'");
    THARTICULOS& f = Edita("ART9");
    Muestra(f);
    EXPECT_EQ(f.CIva->currentText(), "21");
    EXPECT_TRUE(f.ETarifas[0]->text().startsWith("4,5")) << f.ETarifas[0]->text().toStdString();
    auto* unidades = f.findChild<TIBGet*>("EUnidadesC");
    EXPECT_TRUE(unidades->text().startsWith("7")) << unidades->text().toStdString();
    EXPECT_TRUE(unidades->isReadOnly());
    EXPECT_EQ(Articulos().fieldByName("UnidadesI").asString(), "2");

    Teclea(f.ETarifas[1], "6");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Uno("select Denominacion, Tarifa1, Tarifa2, Iva, TipoIva from Articulos where CodigoArticulos = 'ART9'"),
              "ARTICULO NUEVE|4,5|6|21|1");
    EXPECT_EQ(Uno("select count(*) from Articulos where CodigoArticulos = 'ART9'"), "1");
}

TEST_F(EmpresaArticulos, UnGrabadoRechazadoDejaLaFichaAbiertaConLoTecleado) {
    THARTICULOS& f = Nuevo();
    Muestra(f);
    Teclea(f.ECodigo, "NUEVO1");
    Teclea(f.ETarifas[0], "7");
    // No name: refused before anything is written.
    f.BOkClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Denominación Articulo InCorrecto ..."});
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(Articulos().state(), fb::DataSetState::Insert);

    // The code taken by another workstation meanwhile: refused, and what was typed stays.
    Articulo("NUEVO1", "OTRA ESTACION");
    mensajes->limpia();
    Teclea(f.EDenominacion, "SEGUNDO");
    f.BOkClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Código Articulo Ya Existe ..."});
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(Articulos().state(), fb::DataSetState::Insert);
    EXPECT_EQ(f.EDenominacion->text(), "SEGUNDO");
    EXPECT_TRUE(f.ETarifas[0]->text().startsWith("7")) << f.ETarifas[0]->text().toStdString();
    EXPECT_EQ(Articulos().fieldByName("Tarifa1").asFloat(), 7);
    EXPECT_EQ(Uno("select Denominacion from Articulos where CodigoArticulos = 'NUEVO1'"), "OTRA ESTACION");

    // Put right, the same card saves.
    mensajes->limpia();
    Teclea(f.ECodigo, "NUEVO2");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Uno("select Denominacion, Tarifa1 from Articulos where CodigoArticulos = 'NUEVO2'"), "SEGUNDO|7");
}

TEST_F(EmpresaArticulos, LasPaginasYLasTeclas) {
    THARTICULOS& f = Nuevo();
    Muestra(f);
    const auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    Teclea(f.ECodigo, "PAGINAS");
    f.ETarifas[0]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.ETarifas[0]);
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TGenerales);
    f.BAvPag2->click();
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TFin);
    EXPECT_EQ(QApplication::focusWidget(), f.BOk);
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TGenerales);
    f.TarifasStocks->trigger();
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TStock);
    // "Fin" acts only with warehouses; End reaches the save page all the same.
    TAp().NumeroAlmacenes = 0;
    f.Fin->trigger();
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TStock);
    tecla(Qt::Key_End);
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TFin);
    // Esc leaves the typed code for the caller and closes without saving.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    tecla(Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "PAGINAS");
    EXPECT_EQ(Uno("select count(*) from Articulos where CodigoArticulos = 'PAGINAS'"), "0");
}

TEST_F(EmpresaArticulos, Captura) {
    Articulo("ART9", "ARTICULO NUEVE");
    THARTICULOS& f = Edita("ART9");
    Muestra(f);
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosTarifas").isEmpty());
    f.Generales->trigger();
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosGenerales").isEmpty());
    f.Fin->trigger();
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosFin").isEmpty());
}

}  // namespace
