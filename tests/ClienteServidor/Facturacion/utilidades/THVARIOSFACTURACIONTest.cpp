// The utilities window on a copy of the template company: every tool is a page of its own and the
// tabs never show; the window previews the keys of its controls for the page shown (Esc, the
// search key Ctrl+B), tells that page when it becomes active, and stops being the open window as
// soon as it closes, nested windows included; the menu items open it on their page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaDocumento.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaRecibos.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// A page that records what the window hands it; Esc is taken only when asked to.
class PestanaPrueba : public PestanaVarios {
public:
    explicit PestanaPrueba(THVARIOSFACTURACION& f) : PestanaVarios(f), Campo(new QLineEdit(this)) {
        Campo->setObjectName("ECampoPrueba");
    }
    bool Tecla(int tecla, Qt::KeyboardModifiers shift) override {
        Teclas << tecla;
        return TomaEsc ? PestanaVarios::Tecla(tecla, shift) : false;
    }
    bool Buscar(QWidget* control) override {
        Busquedas << control;
        return true;
    }
    void Activada() override { ++Activaciones; }

    QLineEdit* Campo;
    bool TomaEsc = false;
    QList<int> Teclas;
    QList<QWidget*> Busquedas;
    int Activaciones = 0;
};

class EmpresaVentanaVarios : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Periodo = "2026";
        TAp().PerfilUsuario = "Administrador";
        // The window's listings want a printer.
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }
    // A page of the test's own in the window, shown, with the focus in its field.
    PestanaPrueba& PaginaPrueba(THVARIOSFACTURACION& v) {
        auto* p = new PestanaPrueba(v);
        v.PVariosFacturacion->addTab(p, "Prueba");
        v.Muestra(p);
        v.show();
        QApplication::setActiveWindow(&v);
        p->Campo->setFocus();
        QApplication::processEvents();
        return *p;
    }
};

}  // namespace

TEST_F(EmpresaVentanaVarios, PaginasConSusNombresYPestanasOcultas) {
    THVARIOSFACTURACION v;
    EXPECT_EQ(v.windowTitle(), "Varios Facturación");
    EXPECT_EQ(v.EtiquetaVarios->text(), "Varios Facturación");
    EXPECT_EQ(v.PVariosFacturacion->count(), 15);
    EXPECT_TRUE(v.PVariosFacturacion->tabBar()->isHidden());
    for (const char* nombre : {"TabCalendario", "TabCambioCodigos", "TabCambioMatricula", "TabCambiaCodigoVelmorg",
                               "TabCambioArticulos", "TabCambioValoracion", "TabRepuestos",
                               "TabAlbaranesProveedoresCostes", "TabControlCajaProveedor", "TabEscaner", "TabDocumento",
                               "TabObservaciones", "TabRecogida", "TabTextosLineasPedidosCompras", "TabRecibos"})
        EXPECT_NE(v.PVariosFacturacion->findChild<QWidget*>(QLatin1String(nombre)), nullptr) << nombre;
    EXPECT_TRUE(v.TextoFiltroTextos.isEmpty());
    // Choosing an item of the combo runs nothing: the page stays.
    QWidget* antes = v.PVariosFacturacion->currentWidget();
    v.SeleccionaItem("Recogida");
    EXPECT_EQ(v.MCVariosFacturacion->Lista()->currentText(), "Recogida");
    EXPECT_EQ(v.PVariosFacturacion->currentWidget(), antes);
    // Screens of other libraries reach it by name only, the caption in any case.
    ASSERT_TRUE(QMetaObject::invokeMethod(&v, "SeleccionaItem",
                                          Q_ARG(QString, QStringLiteral("Albaranes proveedores Costes"))));
    EXPECT_EQ(v.MCVariosFacturacion->Lista()->currentText(), "Albaranes Proveedores Costes");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// The open window is the last one made; closing it, by any way, gives the place back to the one
// it was opened from, before the opener frees it. A nested window asks as its opener does.
TEST_F(EmpresaVentanaVarios, AlCerrarseDejaDeSerLaVentanaAbierta) {
    EXPECT_EQ(THVARIOSFACTURACION::Instancia(), nullptr);
    THVARIOSFACTURACION fuera;
    EXPECT_EQ(THVARIOSFACTURACION::Instancia(), &fuera);
    fuera.PideTexto = [](const QString&, const QString&, QString& valor) {
        valor = "de fuera";
        return true;
    };
    {
        THVARIOSFACTURACION dentro(&fuera);
        EXPECT_EQ(THVARIOSFACTURACION::Instancia(), &dentro);
        QString respuesta;
        EXPECT_TRUE(dentro.PideTextoUsuario("Selección de Importes", "Introduzca Texto ...", respuesta));
        EXPECT_EQ(respuesta, "de fuera");  // the nested window answers as the one it came from
        dentro.accept();
        EXPECT_EQ(THVARIOSFACTURACION::Instancia(), &fuera);
    }
    EXPECT_EQ(THVARIOSFACTURACION::Instancia(), &fuera);
    fuera.reject();
    EXPECT_EQ(THVARIOSFACTURACION::Instancia(), nullptr);

    // Through the registry, as the openers do: gone once the modal call returns.
    RegistraTHVARIOSFACTURACION();
    QPointer<QDialog> vista;
    const int r = RegistroFormularios::instancia().EjecutaModal("THVARIOSFACTURACION", nullptr, [&](QDialog& d) {
        vista = &d;
        EXPECT_EQ(THVARIOSFACTURACION::Instancia(), &d);
        QMetaObject::invokeMethod(&d, "reject", Qt::QueuedConnection);
    });
    EXPECT_EQ(r, int(QDialog::Rejected));
    EXPECT_TRUE(vista.isNull());
    EXPECT_EQ(THVARIOSFACTURACION::Instancia(), nullptr);
}

// The keys of any control of the window reach the page shown first: Esc closes with Cancel only
// where the page says so, Ctrl+B goes to the page's search with the control that has the focus.
TEST_F(EmpresaVentanaVarios, LaPaginaVeLasTeclasAntesQueSusControles) {
    THVARIOSFACTURACION v;
    PestanaPrueba& p = PaginaPrueba(v);

    QTest::keyClick(p.Campo, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(p.Busquedas, QList<QWidget*>{p.Campo});
    EXPECT_TRUE(p.Campo->text().isEmpty());  // the field never saw it
    QTest::keyClick(p.Campo, Qt::Key_X);
    EXPECT_EQ(p.Campo->text(), "x");  // not taken by the page: on to the field
    EXPECT_EQ(p.Teclas.last(), int(Qt::Key_X));

    // A page that leaves Esc alone keeps the window open.
    QTest::keyClick(p.Campo, Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    p.TomaEsc = true;
    QTest::keyClick(p.Campo, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), int(QDialog::Rejected));
}

// The document-number page: Esc from its fields closes with Cancel and hands nothing back.
TEST_F(EmpresaVentanaVarios, EscEnLaPaginaDelDocumentoCancela) {
    THVARIOSFACTURACION v;
    v.Muestra(v.TabDocumento);
    v.show();
    QApplication::setActiveWindow(&v);
    DMFactu().TextoBusqueda = "anterior";
    v.TabDocumento->EDocumento->setFocus();
    QTest::keyClicks(v.TabDocumento->EDocumento, "P-77");
    QTest::keyClick(v.TabDocumento->EDocumento, Qt::Key_Escape);
    EXPECT_EQ(v.result(), int(QDialog::Rejected));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(QString(DMFactu().TextoBusqueda), "anterior");
}

// The page is told once when the window shows, and again when the window comes back from another
// window of the program; not twice for one showing.
TEST_F(EmpresaVentanaVarios, LaPaginaSeEnteraDeCadaActivacion) {
    THVARIOSFACTURACION v;
    PestanaPrueba& p = PaginaPrueba(v);
    EXPECT_EQ(p.Activaciones, 1);
    QWidget otra;
    otra.show();
    QApplication::setActiveWindow(&otra);
    QApplication::processEvents();
    EXPECT_EQ(p.Activaciones, 1);
    QApplication::setActiveWindow(&v);
    QApplication::processEvents();
    EXPECT_EQ(p.Activaciones, 2);
    v.hide();
    v.show();
    QApplication::processEvents();
    EXPECT_EQ(p.Activaciones, 3);
}

// The main menu's items open the window on their page: the receipts already loaded, the calendar
// on its page.
TEST_F(EmpresaVentanaVarios, ElMenuAbreLaVentanaEnSuPagina) {
    RegistraTHVARIOSFACTURACION();
    DespachoMenu despacho(DMFactu(), nullptr);
    QString pagina;
    bool recibos = false;
    despacho.MuestraModal = [&](QWidget* w) {
        auto* v = qobject_cast<THVARIOSFACTURACION*>(w);
        EXPECT_NE(v, nullptr);
        if (!v) return 0;
        pagina = v->PVariosFacturacion->currentWidget()->objectName();
        if (pagina == "TabRecibos") recibos = DMFactu().FRecibosTesoreria.active();
        return int(QDialog::Rejected);
    };
    const struct {
        const char* item;
        const char* pagina;
    } casos[] = {{"VerRecibos1", "TabRecibos"}, {"Calendario3", "TabCalendario"}, {"Calendario4", "TabCalendario"}};
    for (const auto& c : casos) {
        pagina.clear();
        QString menu;
        for (const DefinicionMenu& d : MenusPrincipales())
            if (d.Busca(c.item)) menu = d.Nombre;
        ASSERT_TRUE(despacho.Ejecuta(menu, c.item)) << c.item;
        EXPECT_EQ(pagina, c.pagina) << c.item;
        EXPECT_EQ(THVARIOSFACTURACION::Instancia(), nullptr) << c.item;
    }
    EXPECT_TRUE(recibos);
}
