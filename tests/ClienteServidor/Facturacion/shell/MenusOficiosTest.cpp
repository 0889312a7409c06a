// The hairdresser, rabbit-farm and repair-shop menus: the rows they borrow from the other menus
// resolve to a defining row, the items that differ from their standard twins, the windows that
// replace each other, and the restore that asks its right whichever menu runs it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/ConstruccionMenus.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/ClienteServidor/Facturacion/shell/DespachoPrueba.h"
#include "tests/support/CarpetaPrueba.h"

// A business form as the trade menus see it: the presets they call, the properties they write, the
// expense range of the self-employed balance, the grids and the process combos of the code-table
// form and of the masters hub.
class FormaOficioPrueba : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Ventas MEMBER Ventas)
    Q_PROPERTY(int TipoPedido MEMBER TipoPedido)

public:
    explicit FormaOficioPrueba(QWidget* padre) : QDialog(padre) {
        for (const char* e : {"EGastoD", "EGastoH"}) (new QLineEdit(this))->setObjectName(e);
        for (const char* g : {"BRemuneraciones", "BUsuarios"}) (new TIBGridGet(this))->setObjectName(g);
        Combo("CMTablas", {"Remuneraciones", "Usuarios", "Gastos Autonomos"});
        Combo("MCConsultas", {"Clientes", "Proveedores", "Articulos", "Productos y Escandallos"});
    }

    Q_INVOKABLE void MuestraClientes() { Llamadas << "MuestraClientes"; }
    Q_INVOKABLE void MuestraArticulos() { Llamadas << "MuestraArticulos"; }
    Q_INVOKABLE void CargaMenuOpciones(int tipo) { Llamadas << QString("CargaMenuOpciones %1").arg(tipo); }
    Q_INVOKABLE void MuestraOrdenesAbiertas() { Llamadas << "MuestraOrdenesAbiertas"; }
    Q_INVOKABLE void CargaOrdenesCerradas() { Llamadas << "CargaOrdenesCerradas"; }
    Q_INVOKABLE void AjustaRejillas() { Llamadas << "AjustaRejillas"; }

    bool Habilitado(const char* campo) { return findChild<QLineEdit*>(campo)->isEnabled(); }
    bool FilaEntera(const char* rejilla) {
        return findChild<TIBGridGet*>(rejilla)->selectionBehavior() == QAbstractItemView::SelectRows;
    }

    int Ventas = -1;
    int TipoPedido = -1;
    QStringList Llamadas;

private:
    void Combo(const QString& nombre, const QStringList& entradas) {
        auto* c = new TIBMenuCombo(this);
        c->setObjectName(nombre);
        auto* dueno = new QObject(c);
        for (const QString& a : entradas) {
            auto* accion = new QAction(a, dueno);
            connect(accion, &QAction::triggered, this, [this, nombre, a] { Llamadas << "accion " + nombre + " " + a; });
        }
        c->ActionList = dueno;
        c->Items = entradas;
        c->Loaded();
    }
};

namespace {

const QStringList kMenusOficios{"MMenuPeluqueria", "MMenuCunicultor", "MMenuReparacion"};

class MenusOficios : public pruebas::DespachoPrueba {
protected:
    void SetUp() override {
        DespachoPrueba::SetUp();
        despacho->MuestraHija = [this](QWidget* w) { mostradas << w; };
        // A modal form goes when its item ends: what it showed is noted here.
        despacho->MuestraModal = [this](QWidget* w) {
            auto* f = static_cast<FormaOficioPrueba*>(w);
            modales << Modal{f->objectName(), f->Ventas, f->Habilitado("EGastoD"), f->Habilitado("EGastoH")};
            return 1;
        };
    }
    std::unique_ptr<RegistroFormularios::Temporal> Registra(const QString& clase) {
        return std::make_unique<RegistroFormularios::Temporal>(clase, [this, clase](QWidget* p) {
            auto* f = new FormaOficioPrueba(p);
            f->setObjectName(clase);
            hechas << f;
            return f;
        });
    }
    FormaOficioPrueba* Instancia(const QString& clase) { return InstanciaDe<FormaOficioPrueba>(clase); }
    void Ejecuta(const QString& menu, const QString& item) { ASSERT_TRUE(despacho->Ejecuta(menu, item)); }

    QList<QPointer<FormaOficioPrueba>> hechas;
    struct Modal {
        QString clase;
        int ventas;
        bool gastoD, gastoH;
    };
    QList<QWidget*> mostradas;
    QList<Modal> modales;
};

// Every row that borrows a handler finds the row that defines it, in whichever menu it stands.
TEST_F(MenusOficios, CadaManejadorPrestadoTieneSuFilaDefinidora) {
    QSet<QString> definidos;
    for (const DefinicionMenu& d : MenusPrincipales())
        for (const ItemMenu& i : d.Items)
            if (i.Manejador.isEmpty() && i.Como != ComoAbre::Submenu) definidos.insert(i.manejador());
    QStringList sinDefinir;
    int prestados = 0;
    for (const QString& menu : kMenusOficios)
        for (const ItemMenu& i : BuscaMenu(menu)->Items) {
            if (i.Manejador.isEmpty()) continue;
            ++prestados;
            if (!definidos.contains(i.Manejador)) sinDefinir << menu + " " + i.Nombre + " (" + i.Manejador + ")";
        }
    EXPECT_GT(prestados, 50);
    EXPECT_TRUE(sinDefinir.isEmpty()) << sinDefinir.join(", ").toStdString();
}

// The three menus keep their tables' shape: top menus in order and the hidden hyper-modifier
// shortcut in each.
TEST_F(MenusOficios, SuperioresYAtajoOculto) {
    const std::map<QString, QStringList> superiores{
        {"MMenuPeluqueria", {"Ficheros", "Contabilidad", "Tesoreria", "Ventas", "Compras", "Existencias", "Empresas"}},
        {"MMenuCunicultor", {"Ficheros", "Ventas", "Compras", "Listados", "Empresas"}},
        {"MMenuReparacion", {"Ficheros", "Reparaciones", "Tesoreria", "Produccion", "Listados", "Empresas"}},
    };
    for (const auto& [menu, titulos] : superiores) {
        SCOPED_TRACE(menu.toStdString());
        QStringList vistos;
        int ocultos = 0;
        for (const ItemMenu& i : BuscaMenu(menu)->Items) {
            if (i.Padre.isEmpty()) vistos << i.Titulo;
            if (!i.Visible) {
                ++ocultos;
                EXPECT_EQ(i.Atajo, "Shift+Ctrl+F9");
                EXPECT_EQ(i.Forma, "THHIPERMODIFICADOR");
                EXPECT_EQ(i.Derecho, "HiperModificador");
            }
        }
        EXPECT_EQ(vistos, titulos);
        EXPECT_EQ(ocultos, 1);
    }
}

// Each trade menu as the user sees it: its bar and every top menu dropped, side by side, in one
// picture; the hidden shortcut item is not among the captions shown.
TEST_F(MenusOficios, CadaMenuDeOficioSeVe) {
    for (const QString& menu : kMenusOficios) {
        SCOPED_TRACE(menu.toStdString());
        QMainWindow ventana;
        const MenusConstruidos m = ConstruyeMenus(*BuscaMenu(menu), &ventana, [](const ItemMenu&) {});
        PonEnBarra(ventana.menuBar(), m);
        ventana.resize(900, 100);
        ventana.show();
        QCoreApplication::processEvents();
        QList<QPixmap> piezas;
        int ancho = 0, alto = 0;
        for (QMenu* superior : m.Superiores) {
            superior->adjustSize();
            piezas << superior->grab();
            ancho += piezas.last().width() + 4;
            alto = std::max(alto, piezas.last().height());
            for (QAction* a : superior->actions()) {
                if (a->isVisible()) {
                    EXPECT_NE(a->text(), "Hiper Modificador");
                }
            }
        }
        const QPixmap barra = ventana.menuBar()->grab();
        QPixmap lienzo(std::max(ancho, barra.width()), barra.height() + alto + 4);
        lienzo.fill(Qt::white);
        QPainter pintor(&lienzo);
        pintor.drawPixmap(0, 0, barra);
        int x = 0;
        for (const QPixmap& p : piezas) {
            pintor.drawPixmap(x, barra.height() + 4, p);
            x += p.width() + 4;
        }
        pintor.end();
        QLabel imagen;
        imagen.setPixmap(lienzo);
        imagen.resize(lienzo.size());
        EXPECT_FALSE(pruebas::Captura(imagen, "menu-" + menu).isEmpty());
    }
}

// "Operarios" of the hairdresser and the repair shop's "Remuneraciones Trabajadores" open the
// remunerations table with whole-row selection, like the standard item.
TEST_F(MenusOficios, OperariosAbreLaTablaDeRemuneraciones) {
    const auto t = Registra("THTABLAS");
    for (const auto& [menu, item] : {std::pair{"MMenuPeluqueria", "Operarios3"}, {"MMenuReparacion", "Trbajadores1"},
                                     {"MMenuFacturacion", "RemuneracionesTrabajadores1"}}) {
        SCOPED_TRACE(item);
        hechas.clear();
        mostradas.clear();
        Ejecuta(menu, item);
        ASSERT_EQ(hechas.size(), 1);
        FormaOficioPrueba* f = hechas[0];
        EXPECT_EQ(f->Llamadas, QStringList{"accion CMTablas Remuneraciones"});
        EXPECT_EQ(f->windowTitle(), "Mantenimiento Tablas");
        EXPECT_TRUE(f->FilaEntera("BRemuneraciones"));
        EXPECT_FALSE(f->FilaEntera("BUsuarios"));
        EXPECT_EQ(mostradas, QList<QWidget*>{f});
        delete f;  // the next item makes its own
    }
}

// "Almacen" and "Servicios" open the same hub page, telling it articles or services.
TEST_F(MenusOficios, AlmacenYServiciosAbrenLaMismaPaginaConSuTipo) {
    const auto t = Registra("THCONSULTAS");
    struct Caso {
        const char* menu;
        const char* item;
        int tipo;
    };
    for (const Caso& c : {Caso{"MMenuPeluqueria", "Servicios1", 1}, Caso{"MMenuPeluqueria", "Almacen3", 0},
                          Caso{"MMenuPeluqueria", "Servicios1", 1}, Caso{"MMenuCunicultor", "MenuItem4", 0}}) {
        SCOPED_TRACE(c.item);
        if (FormaOficioPrueba* f = Instancia("THCONSULTAS")) f->Llamadas.clear();
        DMFactu().TipoConsulta = 0;
        Ejecuta(c.menu, c.item);
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
        EXPECT_EQ(DMFactu().TipoConsulta, 2);
        EXPECT_EQ(DMFactu().TipoArticuloServicio, c.tipo);
        ASSERT_NE(Instancia("THCONSULTAS"), nullptr);
        EXPECT_EQ(Instancia("THCONSULTAS")->Llamadas,
                  (QStringList{"accion MCConsultas Articulos", "MuestraArticulos"}));
    }
    EXPECT_EQ(hechas.size(), 1);  // one hub for all of them

    // The repair shop's bills of materials: page 29 of the same hub.
    Ejecuta("MMenuReparacion", "Escandallos1");
    EXPECT_EQ(DMFactu().TipoConsulta, 29);
}

// The hairdresser's sales balance sets the sales flag but leaves the expense range usable; the
// standard one disables it; the expense balances set the flag to 0.
TEST_F(MenusOficios, BalanceVentasAutonomosDejaElRangoDeGastos) {
    const auto t = Registra("TLRESUMENAUTONOMOS");
    struct Caso {
        const char* menu;
        const char* item;
        int ventas;
        bool rangoGastos;
    };
    for (const Caso& c : {Caso{"MMenuPeluqueria", "BalanceAutnomos2", 1, true},
                          Caso{"MMenuPeluqueria", "BalanceGastosAutnomos1", 0, true},
                          Caso{"MMenuFacturacion", "BalanceVentasAutnomos1", 1, false}}) {
        SCOPED_TRACE(c.item);
        modales.clear();
        Ejecuta(c.menu, c.item);
        ASSERT_EQ(modales.size(), 1);
        EXPECT_EQ(modales[0].ventas, c.ventas);
        EXPECT_EQ(modales[0].gastoD, c.rangoGastos);
        EXPECT_EQ(modales[0].gastoH, c.rangoGastos);
    }
    // Without the right nothing opens.
    TAp().PerfilUsuario = "Fichaje";
    modales.clear();
    Ejecuta("MMenuPeluqueria", "BalanceAutnomos2");
    EXPECT_TRUE(modales.isEmpty());
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
}

// Every "Calendario" of the trade menus is the standard calendar window, shown modally.
TEST_F(MenusOficios, LosCalendariosSonLaMismaVentana) {
    const auto t = Registra("THCALENDARIOLABORAL");
    const ItemMenu* patron = BuscaMenu("MMenuFacturacion")->Busca("Calendario5");
    ASSERT_NE(patron, nullptr);
    for (const auto& [menu, item, titulo] :
         {std::tuple{"MMenuReparacion", "MenuItem18", "Calendario Laboral"},
          {"MMenuPeluqueria", "Calendario6", "Calendario"}, {"MMenuCunicultor", "MenuItem12", "Calendario"}}) {
        SCOPED_TRACE(item);
        const ItemMenu* i = BuscaMenu(menu)->Busca(item);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->Titulo, titulo);
        EXPECT_EQ(i->Pasos, patron->Pasos);
        modales.clear();
        Ejecuta(menu, item);
        ASSERT_EQ(modales.size(), 1);
        EXPECT_EQ(modales[0].clase, "THCALENDARIOLABORAL");
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

// A repair order closes the open clock-in window first; each click is a new order window. The
// clock-in window replaces an open one of its own, and the closed-orders view the production one.
TEST_F(MenusOficios, OrdenesReparacionCierraElFichajeAbierto) {
    const auto fichar = Registra("THFICHARPRODUCCION");
    const auto pedidos = Registra("THPEDIDOSVENTAS");
    const auto produccion = Registra("THPRODUCCION");

    Ejecuta("MMenuReparacion", "Ficharproduccin2");
    QPointer<FormaOficioPrueba> fichaje = Instancia("THFICHARPRODUCCION");
    ASSERT_NE(fichaje, nullptr);
    EXPECT_TRUE(fichaje->Llamadas.contains("AjustaRejillas"));
    fichaje->show();

    Ejecuta("MMenuReparacion", "OrdenesReparacin1");
    EXPECT_EQ(Instancia("THFICHARPRODUCCION"), nullptr);
    EXPECT_FALSE(fichaje && fichaje->isVisible());
    QPointer<FormaOficioPrueba> orden = Instancia("THPEDIDOSVENTAS");
    ASSERT_NE(orden, nullptr);
    EXPECT_EQ(orden->TipoPedido, 4);
    EXPECT_EQ(orden->windowTitle(), "Ordenes Reparación");
    EXPECT_EQ(orden->Llamadas, QStringList{"CargaMenuOpciones 4"});
    EXPECT_TRUE(orden->windowState() & Qt::WindowMaximized);

    // A second order is another window; the first stays open.
    Ejecuta("MMenuReparacion", "OrdenesReparacin1");
    EXPECT_NE(Instancia("THPEDIDOSVENTAS"), orden.data());
    EXPECT_FALSE(orden.isNull());

    // Clock-in twice: the first window is closed for the second.
    Ejecuta("MMenuReparacion", "Ficharproduccin2");
    QPointer<FormaOficioPrueba> primero = Instancia("THFICHARPRODUCCION");
    primero->show();
    Ejecuta("MMenuReparacion", "Ficharproduccin2");
    EXPECT_NE(Instancia("THFICHARPRODUCCION"), primero.data());
    EXPECT_FALSE(primero && primero->isVisible());

    // The closed orders close the production window, not the clock-in one.
    Ejecuta("MMenuReparacion", "ModificaFichajes1");
    QPointer<FormaOficioPrueba> prod = Instancia("THPRODUCCION");
    ASSERT_NE(prod, nullptr);
    prod->show();
    QPointer<FormaOficioPrueba> abierto = Instancia("THFICHARPRODUCCION");
    abierto->show();
    Ejecuta("MMenuReparacion", "OrdenesCerradas2");
    EXPECT_EQ(Instancia("THPRODUCCION"), nullptr);
    EXPECT_TRUE(abierto && abierto->isVisible());
    EXPECT_EQ(Instancia("THFICHARPRODUCCION")->Llamadas, (QStringList{"CargaOrdenesCerradas", "AjustaRejillas"}));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

// The main window: each menu's restore asks the right "Restaura Copia" before anything else.
class MenusOficiosVentana : public ::testing::Test {
protected:
    void SetUp() override {
        EntornoUI::reinicia();
        EntornoUI::preparaAplicacion();
        auto r = std::make_unique<core::RegistroMensajes>();
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
        modulos = std::make_unique<ModulosDatos>();
        TAp().PerfilUsuario = "Administrador";
        ventana = std::make_unique<THMENUFACTURACION>();
    }
    void TearDown() override {
        ventana.reset();
        modulos.reset();
        EntornoUI::reinicia();
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
    }

    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
    std::unique_ptr<THMENUFACTURACION> ventana;
};

TEST_F(MenusOficiosVentana, CadaRestauracionPideSuDerecho) {
    TAp().PerfilUsuario = "Jefe Tienda";  // backups are not for the shop manager
    for (const auto& [menu, item] : {std::pair{"MMenuPeluqueria", "RestauraCopiaSeguridad3"},
                                     {"MMenuCunicultor", "MenuItem56"}, {"MMenuReparacion", "MenuItem70"}}) {
        SCOPED_TRACE(item);
        mensajes->limpia();
        const ItemMenu* i = BuscaMenu(menu)->Busca(item);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->Derecho, "Restaura Copia");
        ASSERT_TRUE(ventana->Despacho().Ejecuta(menu, item));
        EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
    }
}

}  // namespace

#include "MenusOficiosTest.moc"
