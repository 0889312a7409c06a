// The daily menu on a company copy: the menu families offered, the price-free dishes of a family
// with their ticks, and the ticks saved as Visible, checked by plain SQL.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ConfeccionMenus.h"
#include "ClienteServidor/Facturacion/pos/THCONFECCIONMENUS.h"
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// AvisoAnotado stands in for the touch message dialog: exec never opens a window, it appends the
// memo's text to a shared list and returns kOk at once. A test can then read which notices the
// menu window raised without waiting on a modal loop.
class AvisoAnotado : public THMENSAJETACTIL {
public:
    using THMENSAJETACTIL::THMENSAJETACTIL;
    int exec() override {
        Textos() << LMemoOk->toPlainText();
        setResult(kOk);
        return kOk;
    }
    // The list is a function-local static, so it outlives every dialog that writes to it. SetUp
    // clears it, so texts from an earlier test never reach the next one.
    static QStringList& Textos() {
        static QStringList t;
        return t;
    }
};

class EmpresaConfeccionMenusTest : public pruebas::ConModulosEmpresa {
protected:
    // Of the seven articles, five are in "Menus del Dia": PAELLA, SOPA and FLAN are price-free and
    // current, with Peso 1, 2 and 3. CARO has Tarifa3 12.5 and VIEJO is obsolete. NUGGETS makes a
    // second menu family, and CAFE sits in Bebidas.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        AvisoAnotado::Textos().clear();
        Articulo("SOPA", "Sopa de fideos", "Menus del Dia", "No", "Si", 0, 2);
        Articulo("PAELLA", "Paella", "Menus del Dia", "No", "No", 0, 1);
        Articulo("FLAN", "Flan casero", "Menus del Dia", "No", "Si", 0, 3);
        Articulo("CARO", "Entrecot", "Menus del Dia", "No", "Si", 12.5, 4);    // has a price
        Articulo("VIEJO", "Potaje viejo", "Menus del Dia", "Si", "Si", 0, 5);  // obsolete
        Articulo("NUGGETS", "Nuggets", "MENU NIÑOS", "No", "No", 0, 1);
        Articulo("CAFE", "Café", "Bebidas", "No", "Si", 0, 1);
    }
    // The text fields go into the statement quoted and the two numbers go in bare. The second arg
    // call formats the double, so 12.5 stays 12.5 and 0 becomes 0.
    void Articulo(const char* codigo, const char* nombre, const char* familia, const char* obsoleto,
                  const char* visible, double tarifa, int peso) {
        empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion, Familia, Obsoleto, Visible, "
                                "Tarifa3, Peso) values ('%1', '%2', '%3', '%4', '%5', %6, %7)")
                            .arg(QString::fromUtf8(codigo), QString::fromUtf8(nombre), QString::fromUtf8(familia),
                                 QString::fromUtf8(obsoleto), QString::fromUtf8(visible))
                            .arg(tarifa)
                            .arg(peso));
    }
    // Joins every article's code and Visible, ordered by code and separated by single spaces. This
    // gives one string such as "CAFE|Si CARO|Si ...", so one comparison covers the whole table's
    // ticks.
    std::string Visibles() {
        std::string s;
        for (const std::string& f :
             pruebas::TextosConPunto(empresa.db(),
                                     "select CodigoArticulos, Visible from Articulos order by CodigoArticulos"))
            s += (s.empty() ? "" : " ") + f;
        return s;
    }
};

TEST_F(EmpresaConfeccionMenusTest, FamiliasYPlatos) {
    QStringList familias = ConfeccionMenus::FamiliasMenu(empresa.db());
    // The order FamiliasMenu returns is not relied on; sorting first makes the comparison
    // independent of the query's order.
    familias.sort();
    EXPECT_EQ(familias, (QStringList{QString::fromUtf8("MENU NIÑOS"), "Menus del Dia"}));
    // PAELLA, SOPA and FLAN come back in Peso order 1, 2, 3. Visible "No" reads as false and "Si"
    // as true.
    const std::vector<TPlatoMenu> p = ConfeccionMenus::ArticulosMenu(empresa.db(), "Menus del Dia");
    ASSERT_EQ(p.size(), 3u);  // by Peso; the priced and the obsolete ones stay out
    EXPECT_EQ(p[0].CodigoArticulos, "PAELLA");
    EXPECT_FALSE(p[0].Visible);
    EXPECT_EQ(p[1].CodigoArticulos, "SOPA");
    EXPECT_TRUE(p[1].Visible);
    EXPECT_EQ(p[2].Denominacion, "Flan casero");
}

TEST_F(EmpresaConfeccionMenusTest, VentanaAplicaElMenu) {
    // While this object lives, the window's notices go to AvisoAnotado, so the success text lands
    // in Textos.
    RegistroFormularios::Temporal aviso("THMENSAJETACTIL", [](QWidget* w) { return new AvisoAnotado(w); });
    THCONFECCIONMENUS w;
    w.CargaFamiliasMenu();
    ASSERT_EQ(w.CSolapas->count(), 2);
    const int fila = w.CSolapas->findText("Menus del Dia");
    w.CSolapas->setCurrentIndex(fila);
    // The family is chosen on CSolapas first, because the articles loaded are those of the current
    // tab's family.
    w.CargaArticulosMenu();
    ASSERT_EQ(w.LArticulos->count(), 3);
    // CodigosArticulos runs parallel to the list rows, so row i stands for code i.
    EXPECT_EQ(w.CodigosArticulos, (QStringList{"PAELLA", "SOPA", "FLAN"}));
    EXPECT_EQ(w.LArticulos->item(1)->checkState(), Qt::Checked);
    pruebas::Captura(w, "ConfeccionMenus");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // Paella in, soup out (the arrows and the tick key), flan as it was.
    w.SPArribaClick();
    // The up arrow leaves row 0 (PAELLA) current, and the tick key checks it. The down arrow then
    // moves to row 1 (SOPA), and the tick key unchecks it.
    EXPECT_EQ(w.LArticulos->currentRow(), 0);
    w.SPGrabarClick();
    w.SPAbajoClick();
    w.SPGrabarClick();
    EXPECT_EQ(w.LArticulos->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(w.LArticulos->item(1)->checkState(), Qt::Unchecked);
    {
        // A refused write changes nothing and keeps the window open with the ticks.
        fb::FalloPruebaArmado fallo("update Articulos", 1, 1);
        w.FBProcesar->click();
    }
    // The table still holds the seeded ticks: PAELLA No and SOPA Si.
    EXPECT_EQ(Visibles(), "CAFE|Si CARO|Si FLAN|Si NUGGETS|No PAELLA|No SOPA|Si VIEJO|Si");
    // The failure goes through the message service as a single message. The touch dialog shows
    // nothing and the dialog is not accepted.
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(AvisoAnotado::Textos().isEmpty());
    EXPECT_EQ(w.result(), 0);

    w.FBProcesar->click();
    // Only the two changed rows move: PAELLA becomes Si and SOPA becomes No. CARO, VIEJO and the
    // other families keep their values.
    EXPECT_EQ(Visibles(), "CAFE|Si CARO|Si FLAN|Si NUGGETS|No PAELLA|Si SOPA|No VIEJO|Si");
    EXPECT_EQ(AvisoAnotado::Textos(), QStringList{QString::fromUtf8("Menú Aplicado Satisfactoriamente ...")});
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // "Saca Todos" then "Cerrar": nothing written.
    THCONFECCIONMENUS w2;
    // A fresh window loaded again: clearing every tick and leaving with FBVolver must not write
    // anything.
    w2.CargaFamiliasMenu();
    w2.CSolapas->setCurrentIndex(w2.CSolapas->findText("Menus del Dia"));
    w2.CargaArticulosMenu();
    w2.SBSacaTodosClick();
    w2.FBVolver->click();
    EXPECT_EQ(Visibles(), "CAFE|Si CARO|Si FLAN|Si NUGGETS|No PAELLA|Si SOPA|No VIEJO|Si");
}

TEST_F(EmpresaConfeccionMenusTest, SinFamiliasDeMenu) {
    // Moving every article to 'Cocina' leaves no menu family to offer.
    empresa.ejecuta("update Articulos set Familia = 'Cocina'");
    RegistroFormularios::Temporal aviso("THMENSAJETACTIL", [](QWidget* w) { return new AvisoAnotado(w); });
    THCONFECCIONMENUS w;
    w.CargaFamiliasMenu();
    EXPECT_EQ(w.CSolapas->count(), 0);
    EXPECT_EQ(w.LArticulos->count(), 0);
    const std::string antes = Visibles();
    // With no family loaded, Procesar writes nothing but still raises exactly one notice.
    w.FBProcesar->click();
    EXPECT_EQ(Visibles(), antes);
    EXPECT_EQ(AvisoAnotado::Textos().size(), 1);
}

}  // namespace
