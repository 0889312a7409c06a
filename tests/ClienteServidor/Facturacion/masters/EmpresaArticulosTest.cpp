// The article card on a copy of the template company: a new article typed with the keys and saved
// through the rules, an edit that shows the period's stock beside the rates, refused saves that
// keep the card open with what was typed and the focus on the refused field, the pages and keys,
// the touch page's save, and pictures of the card.
#include <QImage>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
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
        if (*texto)
            QTest::keyClicks(campo, texto);
        else
            QTest::keyClick(campo, Qt::Key_Delete);
    }
    // As the touch openers show it: the touch page alone.
    static void Tactil(THARTICULOS& f) {
        f.PanelArticulos->hide();
        f.MCArticulos->hide();
        f.PArticulos->setCurrentWidget(f.TabArticulosTactil);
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

// A new company has no supplier: the save of the first article says one is needed and, when the
// user agrees, the supplier search opens (where one is created) and the article is saved with it.
// Declined or left without a supplier, the card stays open with what was typed.
TEST_F(EmpresaArticulos, SinNingunProveedorLaFichaOfreceBuscarloOCrearlo) {
    empresa.ejecuta("delete from Cuentas where TipoCuenta = 'PRO' or CodigoCuentas starting with '400'");
    ASSERT_EQ(Uno("select count(*) from VProveedores"), "0");
    struct Caso {
        const char* nombre;
        core::Respuesta respuesta;
        bool creaProveedor;  // the search creates supplier 7 and returns it
        bool grabado;
    };
    const Caso casos[] = {
        {"no", core::Respuesta::No, false, false},
        {"si, búsqueda cancelada", core::Respuesta::Si, false, false},
        {"si, proveedor creado", core::Respuesta::Si, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        THARTICULOS& f = Nuevo();
        Muestra(f);
        QList<int> busquedas;
        f.BuscaGeneral = [&](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            busquedas << p.TipoBusqueda;
            if (!c.creaProveedor) return std::nullopt;
            empresa.ejecuta("update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral, Codigo,"
                            " TipoCuenta ) values( '400000007', 'PRIMER PROVEEDOR', 'A', 7, 'PRO' )"
                            " matching( CodigoCuentas )");
            ResultadoBusqueda r;
            r.ProveedorBusqueda = 7;
            return r;
        };
        Teclea(f.ECodigo, "PRIMERO");
        Teclea(f.EDenominacion, "PRIMER ARTICULO");
        mensajes->limpia();
        mensajes->respuestas = {c.respuesta};
        f.BOkClick();
        ASSERT_FALSE(mensajes->mensajes.empty());
        const core::RegistroMensajes::Mensaje& m = mensajes->mensajes.front();
        EXPECT_TRUE(m.texto.startsWith("Código Proveedor1 InCorrecto ...")) << m.texto.toStdString();
        EXPECT_TRUE(m.texto.contains("necesita un proveedor")) << m.texto.toStdString();
        EXPECT_EQ(m.botones, core::Botones::SiNo);
        EXPECT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join(" | ").toStdString();
        EXPECT_EQ(busquedas, c.respuesta == core::Respuesta::Si ? QList<int>{3} : QList<int>{});
        EXPECT_EQ(f.result(), c.grabado ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(Uno("select Proveedor1 from Articulos where CodigoArticulos = 'PRIMERO'"),
                  c.grabado ? "7" : "(nada)");
        if (!c.grabado) {
            // Nothing typed is lost and the focus waits on the supplier.
            EXPECT_EQ(f.EDenominacion->text(), "PRIMER ARTICULO");
            EXPECT_EQ(QApplication::focusWidget(), f.EProveedor1);
        }
        if (c.respuesta == core::Respuesta::Si && !c.grabado) {
            EXPECT_FALSE(pruebas::Captura(f, "ArticuloSinProveedor").isEmpty());
        }
    }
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
    // Not while a bill line is being added.
    TIBDataGet& escandallos = DMFactu().FEscandallos;
    escandallos.close();
    escandallos.selectSql = QStringList{"select * from Escandallos", "where Primario < 0"};
    escandallos.Abre();
    escandallos.Anade();
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    escandallos.Cancela();
    // Esc asks about the typed article; No leaves the typed code for the caller and closes without
    // saving.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    mensajes->respuestas = {core::Respuesta::No};
    tecla(Qt::Key_Escape);
    EXPECT_EQ(mensajes->textos(), QStringList{"Desea Ud. Grabar las Modificaciones Realizadas ..."});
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

TEST_F(EmpresaArticulos, ElCodigoDeBarrasSeDibujaAlDejarlo) {
    Articulo("ART9", "ARTICULO NUEVE");
    THARTICULOS& f = Edita("ART9");
    Muestra(f);
    Teclea(f.EBarras, "84123456");
    f.EBarrasExit();
    const QImage dibujo = f.IBarras->pixmap().toImage();
    ASSERT_FALSE(dibujo.isNull());
    // Black bars on white across the picture.
    int negros = 0;
    for (int x = 0; x < dibujo.width(); ++x) negros += qGray(dibujo.pixel(x, dibujo.height() / 2)) < 128;
    EXPECT_GT(negros, dibujo.width() / 5);
    EXPECT_LT(negros, dibujo.width());
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosBarras").isEmpty());
    // Letters are no interleaved 2 of 5: the picture is left empty.
    Teclea(f.EBarras, "ABC");
    f.EBarrasExit();
    EXPECT_TRUE(f.IBarras->pixmap().isNull());
}

TEST_F(EmpresaArticulos, CadaRechazoPoneElFocoEnSuCampo) {
    Articulo("TOMADO", "OTRA ESTACION");
    struct Caso {
        bool tactil;
        const char* campo;  // the editor typed into; empty: none
        const char* texto;
        const char* mensaje;
        const char* foco;
        bool generales;  // on the general page afterwards
    };
    const Caso casos[] = {
        {false, "EVentas", "799999999", "Cuenta de Ventas InCorrecta ...", "EDenominacion", false},
        {false, "ECompras", "699999999", "Cuenta de Compras InCorrecta ...", "EDenominacion", false},
        {false, "EProveedor1", "9999", "Código Proveedor1 InCorrecto ...", "EProveedor1", true},
        {false, "EDenominacion", "", "Denominación Articulo InCorrecto ...", "EDenominacion", false},
        {false, "ECodigo", "TOMADO", "Código Articulo Ya Existe ...", "ECodigo", false},
        {true, "TDenominacion", "", "Denominación Articulo InCorrecto ...", "TDenominacion", false},
        {true, "TCodigo", "TOMADO", "Código Articulo Ya Existe ...", "TCodigo", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        THARTICULOS& f = Nuevo();
        if (c.tactil) Tactil(f);
        Muestra(f);
        Teclea(c.tactil ? f.TCodigo : f.ECodigo, "FOCO1");
        Teclea(c.tactil ? f.TDenominacion : f.EDenominacion, "FOCO");
        // Typed at once, past the code checks that leaving the field makes.
        Articulos().fieldByName(f.findChild<TIBGet*>(QString::fromUtf8(c.campo))->DataField()).setString(
            QString::fromUtf8(c.texto));
        if (!c.tactil) f.PArticulos->setCurrentWidget(f.TStock);
        (c.tactil ? f.TTarifas[0] : f.ETarifas[0])->setFocus();
        mensajes->limpia();
        c.tactil ? f.BGrabarClick() : f.BOkClick();
        EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(f.isVisible());
        EXPECT_NE(f.result(), QDialog::Accepted);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.foco));
        if (!c.tactil) {
            EXPECT_EQ(f.PArticulos->currentWidget() == f.TGenerales, c.generales);
        }
        // Nothing lost: still inserting, with what was typed.
        EXPECT_EQ(Articulos().state(), fb::DataSetState::Insert);
        EXPECT_EQ(f.findChild<TIBGet*>(QString::fromUtf8(c.campo))->text(), QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(Uno("select count(*) from Articulos where CodigoArticulos in ( 'FOCO1', 'TOMADO' )"), "1");
}

TEST_F(EmpresaArticulos, LaPaginaTactilGrabaConLasTeclas) {
    OpVentas().PantallaTactilCV = QStringLiteral("Si");
    Articulo("$", "TEXTOS LIBRES");
    Articulo("TAC9", "ARTICULO TACTIL");
    THARTICULOS& f = Edita("TAC9");
    Tactil(f);
    Muestra(f);
    // The header's supplier name, looked up on activation.
    EXPECT_EQ(f.ENombreProveedor->text(), "PROVEEDOR UNO");
    EXPECT_EQ(f.TIva->currentText(), "21");
    EXPECT_EQ(f.TVisible->currentText(), "Si");
    // The initial figures of the period, as the rates page holds them.
    Articulos().fieldByName("UnidadesI").setFloat(1234567.89);
    Articulos().fieldByName("PrecioI").setFloat(0.35);
    Teclea(f.TDenominacion, "CAFE CON LECHE");
    Teclea(f.TTarifas[1], "1,2");
    // Chosen with the keys, as a user does: "21" to "10", "No" to "Si".
    f.TIva->setFocus();
    QTest::keyClick(f.TIva, Qt::Key_Down);
    f.TProducto->setFocus();
    QTest::keyClick(f.TProducto, Qt::Key_Down);
    EXPECT_EQ(f.TIva->currentText(), "10");
    EXPECT_EQ(f.TProducto->currentText(), "Si");
    f.TDenominacion->setFocus();
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosTactil").isEmpty());
    QTest::keyClick(f.TDenominacion, Qt::Key_End);
    ASSERT_EQ(QApplication::focusWidget(), f.BGrabar);
    QTest::keyClick(f.BGrabar, Qt::Key_Space);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Uno("select Denominacion, Tarifa2, Iva, TipoIva, Producto, Stock, TarifaActiva from Articulos "
                  "where CodigoArticulos = 'TAC9'"),
              "CAFE CON LECHE|1,2|10|2|Si|Si|1");
    const auto periodo = TAp().Periodo;
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Cast( UnidadesI * 100 as Numeric( 18, 0 ) ), "
                                            "Cast( PrecioI * 100 as Numeric( 18, 0 ) ) from Stocks "
                                            "where CodigoStocks = 'TAC9' and Periodo = '" +
                                                periodo + "'"),
              std::vector<std::string>{"123456789|35"});
    EXPECT_EQ(Uno("select count(*) from Escandallos where Producto = 'TAC9' and Articulo = '$'"), "1");

    // Closing remembers the article for the map; the next card starts from it.
    EXPECT_EQ(Uno("select ValorItem from Configuracion where CodigoItem = 'TextoNodo'"), "CAFE CON LECHE");

    // In map mode the card stays open on the saved article.
    THARTICULOS& m = Edita("TAC9");
    EXPECT_EQ(m.TextoNodo, "CAFE CON LECHE");
    m.Tag = 1;
    Tactil(m);
    Muestra(m);
    Teclea(m.TDenominacion, "CAFE SOLO");
    m.BGrabar->click();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_TRUE(m.isVisible());
    EXPECT_NE(m.result(), QDialog::Accepted);
    EXPECT_EQ(m.TextoNodo, "CAFE SOLO");
    EXPECT_EQ(Uno("select Denominacion from Articulos where CodigoArticulos = 'TAC9'"), "CAFE SOLO");
}

TEST_F(EmpresaArticulos, BusquedasYComprobacionesDeCampos) {
    Articulo("ALIAS1", "CON ALIAS");
    empresa.ejecuta("update Articulos set Barras2 = 'AL-1', Familia = 'BEBIDAS' where CodigoArticulos = 'ALIAS1'");
    THARTICULOS& f = Nuevo();
    Muestra(f);
    Teclea(f.ECodigo, "BUSCA1");
    int tipo = -1;
    f.BuscaGeneral = [&](const PeticionBusqueda& p) {
        tipo = p.TipoBusqueda;
        ResultadoBusqueda r;
        r.ProveedorBusqueda = 1;
        r.CuentaBusqueda = QStringLiteral("700000099");
        r.CodigoBusqueda = QStringLiteral("ALIAS1");
        return std::optional(r);
    };
    // Ctrl+B serves the focused field; a field none serves looks the first supplier up.
    struct Caso {
        TIBGet* desde;
        int tipo;
        TIBGet* destino;
        const char* columna;
        const char* valor;
    };
    const Caso casos[] = {
        {f.EProveedor2, 3, f.EProveedor2, "Proveedor2", "1"},
        {f.EVentas, 8, f.EVentas, "Ventas", "700000099"},
        {f.EAlternativo3, 2, f.EAlternativo3, "Alternativo3", "ALIAS1"},
        {f.EDenominacion, 3, f.EProveedor1, "Proveedor1", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.columna);
        f.PArticulos->setCurrentWidget(c.desde == f.EDenominacion ? f.TStock : f.TGenerales);
        Teclea(c.desde, "");
        Teclea(c.destino, "");
        c.desde->setFocus();
        tipo = -1;
        QTest::keyClick(c.desde, Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(c.destino->text().trimmed(), c.valor);
        EXPECT_EQ(Articulos().fieldByName(c.columna).asString().trimmed(), c.valor);
    }

    // The family has its own list.
    QString titulo;
    f.BuscaLista = [&](TBuscar& b) {
        titulo = b.Titulo;
        return QStringLiteral("BEBIDAS");
    };
    f.EFamilia->setFocus();
    tipo = -1;
    QTest::keyClick(f.EFamilia, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(tipo, -1);
    EXPECT_EQ(titulo, "BUSCAR FAMILIA");
    EXPECT_EQ(Articulos().fieldByName("Familia").asString(), "BEBIDAS");

    // An alias of another article: told, and Enter keeps the field.
    Teclea(f.EAlias, "AL-1");
    QTest::keyClick(f.EAlias, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Alias YA EXISTE ..."});
    EXPECT_EQ(QApplication::focusWidget(), f.EAlias);
    mensajes->limpia();
    Teclea(f.EAlias, "AL-2");
    QTest::keyClick(f.EAlias, Qt::Key_Return);
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_NE(QApplication::focusWidget(), f.EAlias);

    // F3 in the first rate: the price without VAT and its class.
    f.PrecioIva = [] {
        Entorno().IvaDevuelto = 2;
        Entorno().PrecioSinIvaDevuelto = 8.25;
        return true;
    };
    f.PArticulos->setCurrentWidget(f.TStock);
    f.ETarifas[0]->setFocus();
    QTest::keyClick(f.ETarifas[0], Qt::Key_F3);
    EXPECT_EQ(f.CIva->currentText(), "10");
    EXPECT_EQ(Articulos().fieldByName("Tarifa1").asFloat(), 8.25);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

}  // namespace
