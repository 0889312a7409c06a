// Every item of every main menu, under each edition and trade, run against the program's real forms
// on a company copy: it ends in its form, in the registry's message for a form not built, or in its
// routine; never in an error box, a refusal for the administrator, a blocked dialog or a window left
// behind.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "ClienteServidor/Facturacion/FormasPrograma.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/BotonesTactiles.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsPrueba.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The classes the registry made, in order, since the last clear.
QStringList& Creadas() {
    static QStringList creadas;
    return creadas;
}

// The program's forms, each factory wrapped to tell what it made. Once per run: the registry is
// the program's one.
void RegistraFormasUnaVez() {
    static const bool hecho = [] {
        RegistraFormasPrograma();
        RegistroFormularios& r = RegistroFormularios::instancia();
        for (const QString& clase : r.Clases()) {
            RegistroFormularios::Fabrica f = r.FabricaDe(clase);
            r.Registra(clase, [f, clase](QWidget* padre) {
                QWidget* w = f(padre);
                if (w) Creadas() << clase.toUpper();
                return w;
            });
        }
        return true;
    }();
    (void)hecho;
}

// What the option rules decided.
class EstadoGrabado : public EstadoMenus {
public:
    void MuestraItem(const QString& Item, bool Visible) override { visibles[Item] = Visible; }
    void HabilitaItem(const QString& Item, bool Habilitado) override { habilitados[Item] = Habilitado; }
    void PonMenu(const QString& Menu) override { menu = Menu; }
    void MuestraBotonesTactiles(bool Visibles) override { tactiles = Visibles; }
    void DesplazaBotonesTactiles() override {}
    void BotonesFichaje() override {}
    void TituloBoton(const QString&, const QString&) override {}
    void MuestraAutoVenta(bool Visible) override { autoVenta = Visible; }
    int AnchoPantalla() const override { return 1280; }

    QString menu;
    bool tactiles = false;
    bool autoVenta = false;
    std::map<QString, bool> visibles, habilitados;
};

// The routines whose real effect ends the program, changes the session or the database, or copies
// it: recorded instead.
const char* const kRutinasGrabadas[] = {
    "Salida1Click",          "CambioUsuario1Click",          "CambioEmpresa1Click",
    "CambioEmpresa2Click",   "CambioPeriodo1Click",          "CambioPeriodo3Click",
    "MOtraUnidadClick",      "NuevaEmpresa1Click",           "MAPruebaClick",
    "MAKestrimaClick",       "IraDalmuro981Click",           "CopiaSeguridad1Click",
    "CopiaSeguridad2Click",  "CopiasSeguridad1Click",        "MRestauraCopiaSeguridadClick",
    "RestauraCopiaSeguridad2Click", "RestauraCopiaSeguridad3Click", "AnulaVersion1Click",
    "AnulaVersion2Click",    "AnulaVersin1Click",
};

struct Variante {
    const char* nombre;
    void (*aplica)();
};

const Variante kVariantes[] = {
    {"estandar", [] {}},
    {"tactil", [] { OpVentas().PantallaTactilCV = "Si"; }},
    {"peluqueria", [] { TAp().Peluqueria = "Si"; }},
    {"cunicultor", [] { TAp().Cunicultor = "Si"; }},
    {"reparacion", [] { OpVentas().ReparacionCV = "Si"; }},
};

// Items that read a file the user's installation holds: without it their answer is an error box
// that names the file, which is what they must do.
bool LeeFicheroDelPuesto(const ItemMenu& i) {
    return i.Nombre == QLatin1String("AsistenciaRemota1") || i.Nombre == QLatin1String("CargarNuevoFormatoDeclaracion1");
}

// The counter sale checks the till's series, payment method and seller before it opens; the walked
// company has no till set up, so it is told so.
bool CompruebaCajaDelPuesto(const ItemMenu& i) { return i.Nombre == QLatin1String("MIntroduccionesMostrador"); }

// Whether an item's "requiere=" steps let it run.
bool Requisitos(const ItemMenu& i) {
    for (const QString& p : i.Pasos)
        if (p.startsWith("requiere=") && ValorOpcionMenu(p.mid(9)) != "Si") return false;
    return true;
}

class EmpresaRecorrido : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        EntornoUI::reinicia();
        EntornoUI::preparaAplicacion();
        ConModulosEmpresa::SetUp();
        RegistraFormasUnaVez();
        empresa.ejecuta("update Usuarios set Nivel = 'Administrador' where CodigoUsuarios = 1");
        CargaParametros();
    }
    void TearDown() override {
        ventana.reset();
        ConModulosEmpresa::TearDown();
        EntornoUI::reinicia();
    }

    // The company's parameters and options as the start-up loads them, and the administrator
    // logged in; the trade switches off.
    void CargaParametros() {
        TDMFactu& dm = DMFactu();
        dm.Aplicacion->AbreConfiguracion();
        dm.CargaParametrosEmpresa();
        dm.CargaOpcionesVentas();
        dm.CargaOpcionesCompras();
        dm.CargaParametrosTextil();
        dm.CargaParametrosFabricacion();
        dm.Aplicacion->CierraConfiguracion();
        TRegistroAp& ap = TAp();
        ap.Periodo = "2026";
        ap.PerfilUsuario = "Administrador";
        ap.NombreUsuario = "ADMINISTRADOR";
        ap.CodigoUsuario = 1;
        ap.Peluqueria = "No";
        ap.Cunicultor = "No";
        OpVentas().PantallaTactilCV = "No";
        OpVentas().ReparacionCV = "No";
    }

    std::unique_ptr<THMENUFACTURACION> ventana;
};

class EmpresaRecorridoMenus : public EmpresaRecorrido {
protected:
    void SetUp() override {
        EmpresaRecorrido::SetUp();
        ventana = std::make_unique<THMENUFACTURACION>();
        ventana->EjecutaModal = [this](QDialog& d) {
            modales << d.metaObject()->className();
            return int(QDialog::Rejected);
        };
        DespachoMenu& d = ventana->Despacho();
        // A modal form closes at once; a modeless one is kept aside until the item ends.
        d.MuestraModal = [this](QWidget* w) {
            modales << w->metaObject()->className();
            return 2;
        };
        d.MuestraHija = [this](QWidget* w) { hijas << w; };
        for (const char* r : kRutinasGrabadas)
            d.RegistraRutina(QLatin1String(r), [this, r] { rutinas << QLatin1String(r); });
        BotonesTactiles& b = ventana->Botones();
        b.PideClaveAcceso = [this]() -> std::optional<QString> {
            rutinas << "PideClaveAcceso";
            return std::nullopt;
        };
        b.Suspende = [this] {
            rutinas << "Suspende";
            return false;
        };
        b.Cierra = [this] { rutinas << "Cierra"; };
        // The touch message box ends only by its own buttons: it answers at once here.
        tactil.emplace(QStringLiteral("THMENSAJETACTIL"),
                       [](QWidget* p) -> QWidget* { return new pruebas::MensajeTactilRespondido(p); });
        for (QWidget* w : QApplication::topLevelWidgets()) antes.insert(w);
        // A dialog that runs its own loop past the dispatch would block the walk: it is noted and
        // closed.
        vigia.setInterval(300);
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                bloqueos << m->metaObject()->className();
                if (auto* dlg = qobject_cast<QDialog*>(m))
                    dlg->reject();
                else
                    m->close();
            }
        });
        vigia.start();
    }

    // Runs one item and checks how it ended; everything it opened is closed afterwards.
    void Recorre(const QString& Menu, const ItemMenu& i) {
        SCOPED_TRACE(("menu " + Menu + ", elemento " + i.Nombre + " \"" + i.Titulo + "\"").toStdString());
        mensajes->limpia();
        Creadas().clear();
        modales.clear();
        rutinas.clear();
        bloqueos.clear();
        const bool puede = Requisitos(i);
        const bool grabada = std::find_if(std::begin(kRutinasGrabadas), std::end(kRutinasGrabadas), [&](const char* r) {
                                 return i.manejador() == QLatin1String(r);
                             }) != std::end(kRutinasGrabadas);
        const bool tieneRutina = ventana->Despacho().TieneRutina(i.manejador());

        ventana->Despacho().Ejecuta(i);
        QApplication::processEvents();

        const QStringList textos = mensajes->textos();
        EXPECT_TRUE(bloqueos.isEmpty()) << "diálogo con bucle propio: " << bloqueos.join(", ").toStdString();
        for (const auto& m : mensajes->mensajes) {
            if (m.tipo == core::TipoMensaje::Error && LeeFicheroDelPuesto(i))
                EXPECT_TRUE(m.texto.contains("No se puede abrir")) << m.texto.toStdString();
            else if (m.tipo == core::TipoMensaje::Error && CompruebaCajaDelPuesto(i))
                EXPECT_TRUE(m.texto.startsWith("Imposible Confeccionar Tickets")) << m.texto.toStdString();
            else
                EXPECT_NE(m.tipo, core::TipoMensaje::Error) << m.texto.toStdString();
            EXPECT_FALSE(m.texto.startsWith("Usuario No Autorizado")) << "rechazo al administrador";
        }
        if (!puede) {
            EXPECT_TRUE(Creadas().isEmpty() && textos.isEmpty()) << "un elemento que su opción apaga actuó";
        } else if ((i.Marcas & PeriodoAntiguo) && TAp().Periodo > "2007") {
            EXPECT_EQ(textos, QStringList{"Error en Periodo ..."});
            ++cuentas["periodo"];
        } else if (i.Como != ComoAbre::Rutina) {
            if (RegistroFormularios::instancia().Existe(i.Forma)) {
                EXPECT_TRUE(Creadas().contains(i.Forma.toUpper()))
                    << i.Forma.toStdString() << " no se creó; mensajes: " << textos.join(" | ").toStdString();
                EXPECT_FALSE(hijas.isEmpty() && modales.isEmpty()) << i.Forma.toStdString() << " no se mostró";
                ++cuentas["forma"];
            } else {
                ASSERT_FALSE(textos.isEmpty()) << i.Forma.toStdString();
                // Named by the item the user chose, not by the form's class.
                EXPECT_EQ(textos.front(),
                          RegistroFormularios::TextoNoDisponible(i.Titulo.trimmed().isEmpty() ? i.Forma : i.Titulo));
                ++cuentas["ausente"];
            }
        } else if (grabada) {
            EXPECT_EQ(rutinas, QStringList{i.manejador()});
            ++cuentas["rutina grabada"];
        } else if (!tieneRutina && i.Pasos.isEmpty()) {
            EXPECT_EQ(textos, QStringList{RegistroFormularios::TextoNoDisponible(i.Titulo)});
            ++cuentas["rutina ausente"];
        } else {
            ++cuentas["rutina"];
        }

        // Every modeless form goes, as a user closing it would.
        for (const QPointer<QWidget>& w : std::as_const(hijas))
            if (w) w->close();
        for (const QPointer<QWidget>& w : std::as_const(hijas)) delete w.data();
        hijas.clear();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.contains(w)) {
                ADD_FAILURE() << "ventana suelta: " << w->metaObject()->className() << " \""
                              << w->windowTitle().toStdString() << "\"";
                w->close();
            }
    }

    std::optional<RegistroFormularios::Temporal> tactil;
    QList<QPointer<QWidget>> hijas;
    QStringList modales, rutinas, bloqueos;
    QSet<QWidget*> antes;
    QTimer vigia;
    std::map<std::string, int> cuentas;
};

TEST_F(EmpresaRecorridoMenus, CadaElementoDeCadaMenuLlegaASuFormaOSuMensaje) {
    QSet<QString> menusVistos;
    for (const quint8 edicion : {quint8(0), quint8(1)})
        for (const Variante& v : kVariantes) {
            SCOPED_TRACE(std::string("edición ") + std::to_string(edicion) + ", " + v.nombre);
            CargaParametros();
            TAp().EdicionCompleta = edicion;
            v.aplica();
            EstadoGrabado estado;
            AplicaReglasOpciones(DMFactu(), estado, true);
            EXPECT_EQ(estado.tactiles, QLatin1String(v.nombre) == QLatin1String("tactil"));
            const DefinicionMenu* menu = BuscaMenu(estado.menu);
            ASSERT_NE(menu, nullptr) << estado.menu.toStdString();
            menusVistos.insert(estado.menu);
            for (const ItemMenu& i : menu->Items) {
                if (i.Como == ComoAbre::Submenu || i.Titulo == QLatin1String("-")) continue;
                Recorre(menu->Nombre, i);
            }
        }
    // The five menus, each under some variant.
    EXPECT_EQ(menusVistos, (QSet<QString>{"MMenuFacturacion", "MMenuKestrima", "MMenuPeluqueria", "MMenuCunicultor",
                                           "MMenuReparacion"}));
    for (const auto& [que, n] : cuentas) std::printf("  %s: %d\n", que.c_str(), n);
}

// Pictures of the main window as each trade sees it, one with a top menu dropped.
class EmpresaCapturasVentana : public EmpresaRecorrido {};

TEST_F(EmpresaCapturasVentana, TresOficios) {
    struct Caso {
        const char* captura;
        quint8 edicion;
        void (*aplica)();
        const char* menu;
        int abierto;  // the top menu dropped in the picture; -1: none
    };
    const Caso casos[] = {
        {"VentanaEstandarTactil", 0,
         [] {
             OpVentas().PantallaTactilCV = "Si";
             OpVentas().AutoVentaCV = "Si";
         },
         "MMenuFacturacion", -1},
        {"VentanaPeluqueria", 0, [] { TAp().Peluqueria = "Si"; }, "MMenuPeluqueria", 0},
        {"VentanaLaboratorio", 1, [] {}, "MMenuKestrima", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.captura);
        CargaParametros();
        TAp().EdicionCompleta = c.edicion;
        c.aplica();
        ventana.reset();
        ventana = std::make_unique<THMENUFACTURACION>();
        ventana->EjecutaModal = [](QDialog&) { return int(QDialog::Rejected); };
        // Past the start-up: each activation applies the option rules.
        ventana->PrimeraActivacion = 1;
        ventana->resize(1024, 738);
        ASSERT_TRUE(ventana->FormActivate());
        EXPECT_EQ(ventana->MenuActual(), c.menu);
        if (c.abierto < 0) {
            EXPECT_FALSE(pruebas::Captura(*ventana, c.captura).isEmpty());
            EXPECT_TRUE(ventana->SBTerminal->isVisible());
            continue;
        }
        ventana->show();
        QApplication::processEvents();
        QList<QAction*> superiores;
        for (QAction* a : ventana->menuBar()->actions())
            if (a->isVisible() && a->menu()) superiores << a;
        ASSERT_GT(superiores.size(), c.abierto);
        QAction* superior = superiores[c.abierto];
        QMenu* m = superior->menu();
        const QRect donde = ventana->menuBar()->actionGeometry(superior);
        m->popup(ventana->menuBar()->mapToGlobal(donde.bottomLeft()));
        for (int n = 0; n < 5; ++n) QApplication::processEvents();
        // Offscreen the drop-down is a window of its own: painted over the main window's picture.
        QPixmap foto = ventana->grab();
        {
            QPainter p(&foto);
            p.drawPixmap(ventana->menuBar()->mapTo(ventana.get(), donde.bottomLeft()), m->grab());
        }
        m->hide();
        QDir().mkpath(pruebas::CarpetaCapturas());
        EXPECT_TRUE(foto.save(QDir(pruebas::CarpetaCapturas()).filePath(QString(c.captura) + ".png")));
    }
}

// The document screens as the menu opens them, inside a window of a usual size: maximized in the
// work area, with the program's icon, the title beside the navigator and not over it, and no
// process chosen for the user.
TEST_F(EmpresaCapturasVentana, PantallasMaximizadasConElIconoDelPrograma) {
    CargaParametros();
    TAp().EdicionCompleta = 0;
    ventana = std::make_unique<THMENUFACTURACION>();
    ventana->EjecutaModal = [](QDialog&) { return int(QDialog::Rejected); };
    ventana->PrimeraActivacion = 1;
    ventana->resize(1024, 738);
    ASSERT_TRUE(ventana->FormActivate());
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    ASSERT_EQ(ventana->MenuActual(), "MMenuFacturacion");
    const struct {
        const char* item;
        const char* titulo;
        const char* navegador;
        const char* menu;
        const char* captura;
    } casos[] = {
        {"AlbaranesFacturas", "Introducción Albaranes Facturas Ventas", "NDocumentos", "MCAlbaranesFacturas",
         "VentasMaximizada"},
        {"MPresupuestosVentas", "Introducción Presupuestos Ventas", "NPedidos", "MCPedidosVentas",
         "PresupuestosVentas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        mensajes->limpia();
        ventana->Despacho().Ejecuta(ventana->MenuActual(), c.item);
        for (int n = 0; n < 5; ++n) QApplication::processEvents();
        QMdiSubWindow* marco = ventana->AreaMdi->activeSubWindow();
        ASSERT_NE(marco, nullptr);
        QWidget* forma = marco->widget();
        EXPECT_EQ(forma->windowTitle(), c.titulo);
        EXPECT_TRUE(marco->isMaximized());
        EXPECT_EQ(marco->geometry(), ventana->AreaMdi->viewport()->rect());
        // The program's own icon on the child's title bar, not the toolkit's logo.
        EXPECT_FALSE(marco->windowIcon().isNull());
        EXPECT_EQ(marco->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        // The process menu waits for the user's choice.
        auto* menu = forma->findChild<TIBMenuCombo*>(c.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Lista()->currentIndex(), -1);
        EXPECT_EQ(menu->Lista()->currentText(), "");
        // The kind's title does not lie over the navigator's buttons.
        auto* navegador = forma->findChild<QWidget*>(c.navegador);
        ASSERT_NE(navegador, nullptr);
        for (auto* rotulo : forma->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!rotulo->isVisible() || rotulo->text().isEmpty()) continue;
            for (QWidget* boton : navegador->findChildren<QWidget*>()) {
                if (!boton->isVisible()) continue;
                EXPECT_FALSE(QRect(boton->mapTo(forma, QPoint(0, 0)), boton->size()).intersects(rotulo->geometry()))
                    << rotulo->text().toStdString() << " / " << boton->objectName().toStdString();
            }
        }
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
        EXPECT_FALSE(pruebas::Captura(*ventana, c.captura).isEmpty());
    }
    // Closed and opened again, and opened again while open: maximized each time.
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        if (vez == 1) ventana->AreaMdi->closeAllSubWindows();
        for (int n = 0; n < 3; ++n) QApplication::processEvents();
        ventana->Despacho().Ejecuta(ventana->MenuActual(), "AlbaranesFacturas");
        for (int n = 0; n < 5; ++n) QApplication::processEvents();
        QMdiSubWindow* marco = ventana->AreaMdi->activeSubWindow();
        ASSERT_NE(marco, nullptr);
        EXPECT_EQ(marco->widget()->windowTitle(), "Introducción Albaranes Facturas Ventas");
        EXPECT_TRUE(marco->isMaximized());
        EXPECT_EQ(marco->geometry(), ventana->AreaMdi->viewport()->rect());
    }
    ventana->AreaMdi->closeAllSubWindows();
}

}  // namespace
