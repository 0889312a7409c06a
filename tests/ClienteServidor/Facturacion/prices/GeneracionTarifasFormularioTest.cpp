// The rate-generation form on a copy of the template company, opened by class name as the menu
// opens it: a "Normal" run typed into its fields, the kind list greying what it does not use, the
// family-percentage run, the searches, the article grid and its Escape, the laboratory page, and
// the pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/GeneracionTarifas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/THGENERATARIFAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The single message expected after every successful run.
const QString kExito = "Operación Ocurrida satisfactoriamente ...";

// Fixture: A1 and A2 in family F1 with supplier 100, B1 in F2 with supplier 0; each has rate 1 =
// 10, rate 2 = 1 and one stock row in the working period with a last purchase price of 8.
class EmpresaFormularioGeneraTarifas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraTHGENERATARIFAS();
        TAp().EdicionCompleta = 0;
        for (const auto& [codigo, familia, proveedor] : std::vector<std::tuple<const char*, const char*, int>>{
                 {"A1", "F1", 100}, {"A2", "F1", 100}, {"B1", "F2", 0}}) {
            pruebas::InsertaFila(empresa.db(), "Articulos",
                                 {{"CodigoArticulos", codigo},
                                  {"Denominacion", QString("ARTICULO ") + codigo},
                                  {"Familia", familia},
                                  {"Referencia", "R"},
                                  {"Proveedor1", proveedor}});
            empresa.ejecuta(QString("update Articulos set Tarifa1 = 10, Tarifa2 = 1 where CodigoArticulos = '%1'")
                                .arg(QLatin1String(codigo)));
            // Stock rows already held for the code are removed first, so the working period's row
            // inserted next is the article's only one.
            empresa.ejecuta(QString("delete from Stocks where CodigoStocks = '%1'").arg(QLatin1String(codigo)));
            empresa.ejecuta(
                QString("insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC ) values( '%1', '%2', 8 )")
                    .arg(QLatin1String(codigo), TAp().Periodo));
        }
    }
    void TearDown() override {
        forma.reset();
        ConModulosEmpresa::TearDown();
    }
    THGENERATARIFAS& Abre() {
        // Created by class name as the menu does; qobject_cast gives null if the registry makes
        // another class, which the check reports. Messages from construction are cleared so each
        // test sees only its own.
        forma.reset(qobject_cast<THGENERATARIFAS*>(RegistroFormularios::instancia().Crea("THGENERATARIFAS")));
        EXPECT_TRUE(forma);
        mensajes->limpia();
        return *forma;
    }
    // Shown and activated so that focus changes and key clicks reach the form; the wait fails the
    // test if the window never becomes active.
    void Muestra() {
        forma->show();
        QApplication::setActiveWindow(forma.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(forma.get()));
    }
    // Types into a field and leaves it, as the user does.
    static void Teclea(QWidget* campo, const QString& texto) {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
        // Tab moves focus out, which runs the field's leave handling, such as filling an empty
        // upper bound.
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    pruebas::FilasTexto Tarifas() {
        return pruebas::TextosConPunto(empresa.db(),
                                       "select CodigoArticulos, Tarifa1, Tarifa2 from Articulos "
                                       "where CodigoArticulos in ( 'A1', 'A2', 'B1' ) order by 1");
    }

    std::unique_ptr<THGENERATARIFAS> forma;
};

TEST_F(EmpresaFormularioGeneraTarifas, NormalTecleadoEnLaForma) {
    THGENERATARIFAS& f = Abre();
    Muestra();
    EXPECT_EQ(f.windowTitle(), "Genera Tarifas Articulos");
    EXPECT_FALSE(f.PGeneraTarifas->tabBar()->isVisible());
    EXPECT_EQ(f.PGeneraTarifas->currentWidget(), f.TGeneraTarifas);
    // With full edition off the origin list offers 11 entries and the destination list 9.
    EXPECT_EQ(f.COrigen->count(), 11);
    EXPECT_EQ(f.CDestino->count(), 9);
    EXPECT_EQ(f.CDecimales->currentText(), "2");
    EXPECT_EQ(f.CTipo->currentText(), "Normal");

    // An upper bound left empty becomes twenty Z; the supplier's the field's highest number.
    Teclea(f.EArticuloH, "");
    EXPECT_EQ(f.EArticuloH->text(), QString(20, 'Z'));
    Teclea(f.EFamiliaD, "F1");
    Teclea(f.EFamiliaH, "F1");
    Teclea(f.EReferenciaH, "");
    Teclea(f.ECodigoProveedorH, "");
    // Only a lower bound is checked for the supplier's highest value.
    EXPECT_GE(f.Rangos().ProveedorH, 999999);
    f.COrigen->setCurrentText("Precio Ultima Compra");
    Teclea(f.ETanto, "12,5");
    f.CDestino->setCurrentText("Tarifa 2");
    pruebas::Captura(f, "thgeneratarifas");
    // Rate 2 of the F1 articles becomes the last purchase price 8 plus 12.5 % = 9; rate 1 is
    // untouched and B1, outside family F1, keeps 1.
    QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{kExito});
    EXPECT_EQ(Tarifas(), (pruebas::FilasTexto{"A1|10|9", "A2|10|9", "B1|10|1"}));
}

TEST_F(EmpresaFormularioGeneraTarifas, TantosTarifasYBusquedas) {
    THGENERATARIFAS& f = Abre();
    Muestra();
    // Leaving the kind list with a kind other than "Normal" greys what it does not use.
    f.ETanto->setText("5");
    f.CTipo->setFocus();
    f.CTipo->setCurrentText("Incremento por Tantos-Tarifas");
    // Moving focus to the button is what leaves the kind list and greys the origin and percentage,
    // emptying the percentage.
    f.FBProcesar->setFocus();
    EXPECT_FALSE(f.COrigen->isEnabled());
    EXPECT_FALSE(f.ETanto->isEnabled());
    EXPECT_TRUE(f.ETanto->text().isEmpty());

    // The article search fills both bounds from the lower one.
    int tipo = -1;
    // Busca is replaced so no search window opens: it records the kind requested and returns
    // article A1 with supplier 100.
    f.Busca = [&tipo](const PeticionBusqueda& p) {
        tipo = p.TipoBusqueda;
        ResultadoBusqueda r;
        r.CodigoBusqueda = "A1";
        r.ProveedorBusqueda = 100;
        return std::optional(r);
    };
    f.EArticuloD->AlBuscar(f.EArticuloD);
    // Kind 2 is asked for an article bound, kind 3 for a supplier bound; a result found from a
    // lower bound is copied into the upper one too.
    EXPECT_EQ(tipo, 2);
    EXPECT_EQ(f.EArticuloH->text(), "A1");
    f.ECodigoProveedorD->AlBuscar(f.ECodigoProveedorD);
    EXPECT_EQ(tipo, 3);
    EXPECT_EQ(f.ECodigoProveedorH->text(), "100");
    // A search that returns nothing leaves the field as it was.
    f.Busca = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
    f.EArticuloH->AlBuscar(f.EArticuloH);
    EXPECT_EQ(f.EArticuloH->text(), "A1");

    f.EArticuloH->setText("A2");
    f.EFamiliaH->setText("ZZ");
    f.EReferenciaH->setText("ZZ");
    f.ECodigoProveedorD->setText("0");
    f.ECodigoProveedorH->setText("999");
    pruebas::InsertaFila(empresa.db(), "TarifasFamilia",
                         {{"CodigoTarifa", 1}, {"Familia", "F1"}, {"Denominacion", "F1"}, {"TantoT2", 50}});
    // The family's 50 % on rate 2 applies to the last purchase price: 8 × 1.5 = 12 for A1 and A2.
    // B1 lies beyond the article bound A2 and keeps 1.
    f.FBProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{kExito});
    EXPECT_EQ(Tarifas(), (pruebas::FilasTexto{"A1|10|12", "A2|10|12", "B1|10|1"}));
}

TEST_F(EmpresaFormularioGeneraTarifas, RejillaDeFichasYEscape) {
    THGENERATARIFAS& f = Abre();
    Muestra();
    f.EArticuloH->setText(QString(20, 'Z'));
    f.EFamiliaD->setText("F1");
    f.EFamiliaH->setText("F1");
    f.EReferenciaH->setText("ZZ");
    f.ECodigoProveedorH->setText("999");
    // "Fichas Articulos" processes nothing: it switches to the grid page on the articles of F1,
    // positioned on A1 with its supplier shown.
    f.CTipo->setCurrentText("Fichas Articulos");
    f.FBProcesarClick();
    EXPECT_EQ(f.PGeneraTarifas->currentWidget(), f.TabRejilla);
    EXPECT_EQ(DMFactu().FArticulos.fieldByName("CodigoArticulos").asString().trimmed(), "A1");
    EXPECT_EQ(f.ECodigoProveedor->text(), "100");
    // The customer's layout goes without rate 4.
    QStringList columnas;
    for (const auto& c : f.BArticulos->Columns) columnas << c->FieldName;
    EXPECT_FALSE(columnas.contains("TARIFA4"));
    EXPECT_FALSE(columnas.contains("DTO4"));
    EXPECT_TRUE(columnas.contains("TARIFA8"));
    EXPECT_EQ(columnas.first(), "CODIGOARTICULOS");
    pruebas::Captura(f, "thgeneratarifas_rejilla");
    // Escape is reported as handled and takes the form back to its main page.
    EXPECT_TRUE(f.BArticulosKeyDown(Qt::Key_Escape));
    EXPECT_EQ(f.PGeneraTarifas->currentWidget(), f.TGeneraTarifas);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaFormularioGeneraTarifas, PaginaLaboratorio) {
    // Full edition with document valuation "Materiales" opens the laboratory page, with one kind,
    // six origins, the material bounds enabled and the product and supplier bounds disabled.
    TAp().EdicionCompleta = 1;
    OpModulos().ValoracionDocumentoPR = QStringLiteral("Materiales");
    THGENERATARIFAS& f = Abre();
    Muestra();
    EXPECT_EQ(f.PGeneraTarifas->currentWidget(), f.TabTarifasKestrima);
    EXPECT_EQ(f.CTipo->count(), 1);
    EXPECT_EQ(f.COrigen->count(), 6);
    EXPECT_FALSE(f.PProductoD->isEnabled());
    EXPECT_TRUE(f.PMaterialD->isEnabled());
    EXPECT_FALSE(f.ECodigoProveedorD->isEnabled());

    f.PMaterialD->setText("A1");
    f.PMaterialH->setText("A2");
    f.PTanto->setText("5");
    f.PAbsoluto->setText("1");
    // A percentage and an absolute amount given together are refused with a message.
    f.PProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Tanto y Absoluto NO CORRECTOS ..."});
    f.PTanto->clear();
    f.PDestino->setCurrentText("Tarifa 2");
    mensajes->limpia();
    pruebas::Captura(f, "thgeneratarifas_laboratorio");
    // With only the absolute 1, rate 2 of A1 and A2 becomes 11, matching rate 1's 10 plus 1; B1,
    // outside the materials A1 to A2, keeps 1.
    f.PProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{kExito});
    EXPECT_EQ(Tarifas(), (pruebas::FilasTexto{"A1|10|11", "A2|10|11", "B1|10|1"}));
}

}  // namespace
