// The menu tables and the menus built from them: every row well formed and its right spelt as the
// rights table spells it; rows that run another item's handler behave as that item; the menu bar
// shows a menu's top menus; a hidden item's shortcut fires while its menu is the window's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/ConstruccionMenus.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

const QStringList kOperaciones{"titulo",  "titulousuario", "maximiza",   "tamano",   "metodo",   "propiedad",
                               "pagina",  "accion",        "entradas",   "indice",   "etiqueta", "apaga",
                               "columna", "rejilla",       "foco",       "tabla",    "consulta", "eventos",
                               "muestra", "requiere",      "bloquea",    "confirma", "dmfactu",  "departamento",
                               "cierra",  "abreconsultas", "reabremenu", "rutina",   "pulsa",    "temporizador",
                               "crea",    "hoy"};

QString Operacion(QString paso) {
    if (paso.startsWith('@')) paso = paso.mid(1);
    const qsizetype q = paso.indexOf('?');
    const qsizetype e = paso.indexOf('=');
    if (q > 0 && (e < 0 || q < e)) paso = paso.mid(q + 1);
    return paso.section('=', 0, 0);
}

TEST(MenuPrincipal, CadaFilaEstaBienFormada) {
    QSet<QString> nombres;  // the components of one form: unique across the five menus
    for (const DefinicionMenu& d : MenusPrincipales()) {
        SCOPED_TRACE(d.Nombre.toStdString());
        QSet<QString> submenus;
        for (const ItemMenu& i : d.Items) {
            SCOPED_TRACE(i.Nombre.toStdString());
            EXPECT_FALSE(nombres.contains(i.Nombre));
            nombres.insert(i.Nombre);
            EXPECT_FALSE(i.Titulo.isEmpty());
            // Parents come first and are menus.
            if (i.Padre.isEmpty()) {
                EXPECT_EQ(i.Como, ComoAbre::Submenu);
            } else {
                EXPECT_TRUE(submenus.contains(i.Padre));
            }
            if (i.Como == ComoAbre::Submenu) {
                submenus.insert(i.Nombre);
                EXPECT_TRUE(i.Forma.isEmpty());
                EXPECT_TRUE(i.Pasos.isEmpty());
            }
            // A form is opened by a pattern; a routine names a form only when its steps make it.
            const bool abre = i.Como == ComoAbre::Modal || i.Como == ComoAbre::Una || i.Como == ComoAbre::DeNuevo ||
                              i.Como == ComoAbre::DeNuevoLimpia || i.Como == ComoAbre::Nueva;
            if (abre) {
                EXPECT_TRUE(i.Forma.startsWith("TH") || i.Forma.startsWith("TL")) << i.Forma.toStdString();
            }
            if (i.Pasos.contains("crea")) {
                EXPECT_FALSE(i.Forma.isEmpty());
            }
            if (i.Marcas & DerechoPropio) {
                EXPECT_EQ(i.Como, ComoAbre::Rutina);
            }
            if (!i.Atajo.isEmpty()) {
                EXPECT_FALSE(QKeySequence::fromString(i.Atajo, QKeySequence::PortableText).isEmpty());
            }
            EXPECT_LE(i.Pasos.count("muestra"), 1);
            for (const QString& p : i.Pasos) EXPECT_TRUE(kOperaciones.contains(Operacion(p))) << p.toStdString();
        }
    }
}

TEST(MenuPrincipal, LosDerechosSeEscribenComoLaTablaDeDerechos) {
    pruebas::CarpetaPrueba carpeta;
    ModulosDatos modulos;
    // The administrator has every right of the table; an unknown name is granted to nobody.
    for (const DefinicionMenu& d : MenusPrincipales())
        for (const ItemMenu& i : d.Items) {
            if (i.Derecho.isEmpty()) continue;
            EXPECT_TRUE(DMFactu().TieneAcceso("Administrador", i.Derecho))
                << i.Nombre.toStdString() << ": " << i.Derecho.toStdString();
        }
}

TEST(MenuPrincipal, LasFilasConElManejadorDeOtroSeComportanComoEl) {
    int comprobadas = 0;
    for (const DefinicionMenu& d : MenusPrincipales())
        for (const ItemMenu& i : d.Items) {
            if (i.Manejador.isEmpty()) continue;
            for (const DefinicionMenu& o : MenusPrincipales())
                for (const ItemMenu& def : o.Items) {
                    if (!def.Manejador.isEmpty() || def.manejador() != i.Manejador) continue;
                    SCOPED_TRACE(i.Nombre.toStdString());
                    EXPECT_EQ(i.Forma, def.Forma);
                    EXPECT_EQ(i.Como, def.Como);
                    EXPECT_EQ(i.Derecho, def.Derecho);
                    EXPECT_EQ(i.Marcas, def.Marcas);
                    EXPECT_EQ(i.Pasos, def.Pasos);
                    ++comprobadas;
                }
        }
    EXPECT_GT(comprobadas, 20);
    // The laboratory's "Vencimientos" and the standard one.
    const ItemMenu* v = BuscaMenu("MMenuKestrima")->Busca("Vencimientos2");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Forma, "THTESORERIA");
    EXPECT_EQ(v->Atajo, "");  // its own caption and shortcut stay
    EXPECT_EQ(v->manejador(), "VencimientosClick");
}

TEST(MenuPrincipal, LosManejadoresDeRutinaSonLosDeLasFilasSinPasos) {
    const QStringList l = ManejadoresRutina();
    EXPECT_EQ(l.size(), QSet<QString>(l.begin(), l.end()).size());
    for (const char* m : {"CambioUsuario1Click", "CambioPeriodo1Click", "CambioPeriodo3Click", "MOtraUnidadClick",
                          "CopiaSeguridad1Click", "CopiaSeguridad2Click", "MRestauraCopiaSeguridadClick",
                          "AnulaVersion1Click", "NuevaEmpresa1Click", "CambioEmpresa2Click", "Salida1Click"})
        EXPECT_TRUE(l.contains(m)) << m;
    // Routines made of steps need no registration.
    EXPECT_FALSE(l.contains("MAzulejoClick"));
    EXPECT_FALSE(l.contains("AsistenciaRemota1Click"));
}

class ConstruccionMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ventana.resize(800, 600);
        ventana.menuBar();  // made before the window shows, as the main window does
        for (const DefinicionMenu& d : MenusPrincipales())
            construidos.push_back(ConstruyeMenus(d, &ventana, [this](const ItemMenu& i) { pulsados << i.Nombre; }));
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
    MenusConstruidos& Menus(const QString& nombre) {
        for (MenusConstruidos& m : construidos)
            if (m.Nombre == nombre) return m;
        throw std::logic_error("sin menú");
    }
    void Pon(const QString& nombre) {
        for (MenusConstruidos& m : construidos) ActivaAtajos(m, m.Nombre == nombre);
        PonEnBarra(ventana.menuBar(), Menus(nombre));
    }
    QStringList Barra() {
        QStringList l;
        for (QAction* a : ventana.menuBar()->actions())
            if (a->isVisible()) l << a->text();
        return l;
    }

    QMainWindow ventana;
    std::vector<MenusConstruidos> construidos;
    QStringList pulsados;
};

TEST_F(ConstruccionMenusTest, LaBarraMuestraLosMenusSuperioresDelMenuPuesto) {
    Pon("MMenuFacturacion");
    EXPECT_EQ(Barra(),
              QStringList({"&General", "Contabilidad", "Tesoreria", "Ventas", "Compras", "Proyectos", "Producción",
                           "Moldes Cerámicos", "Existencias", "Pedidos", "Almacenes", "Calidad", "Empresas"}));
    Pon("MMenuKestrima");
    EXPECT_EQ(Barra(), QStringList({"Ficheros", "Almacen", "Ventas", "Compras", "Tesorería", "Sociedades", "Empresas",
                                    "Demostración"}));
    // Items and submenus are reachable by name; a click runs the item's row.
    MenusConstruidos& f = Menus("MMenuFacturacion");
    ASSERT_TRUE(f.Acciones.count("MAutonomos"));
    EXPECT_EQ(f.Acciones.at("MAutonomos")->menu()->actions().first()->objectName(), "GastosAutnomos1");
    f.Acciones.at("Apuntes1")->trigger();
    EXPECT_EQ(pulsados, QStringList{"Apuntes1"});
    EXPECT_FALSE(f.Acciones.at("MOtraUnidad")->isVisible());

    // Pictures to look at, when asked for.
    if (const QByteArray dir = qgetenv("DALMURO_CAPTURAS"); !dir.isEmpty()) {
        QCoreApplication::processEvents();
        ventana.grab().save(QString::fromLocal8Bit(dir) + "/menu_kestrima.png");
        Pon("MMenuFacturacion");
        QCoreApplication::processEvents();
        ventana.grab().save(QString::fromLocal8Bit(dir) + "/menu_facturacion.png");
        const MenusConstruidos& k = Menus("MMenuKestrima");
        for (const char* m : {"Contabilidad1", "ProcesadorTextos", "Tesoreria1", "Ventas2", "Sociedades1"}) {
            QMenu* menu = (f.Acciones.count(m) ? f.Acciones.at(m) : k.Acciones.at(m))->menu();
            menu->popup(ventana.mapToGlobal(QPoint(0, 0)));
            menu->grab().save(QString::fromLocal8Bit(dir) + "/menu_" + m + ".png");
            menu->hide();
        }
    }
}

TEST_F(ConstruccionMenusTest, UnOcultoConAtajoFiraSoloMientrasSuMenuEsElDeLaVentana) {
    Pon("MMenuFacturacion");
    // "Otra Unidad" is hidden; Ctrl+Alt+B still runs it.
    QTest::keyClick(&ventana, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(pulsados, QStringList{"MOtraUnidad"});
    // A visible item fires through its own action, once.
    QTest::keyClick(&ventana, Qt::Key_F5);
    EXPECT_EQ(pulsados, QStringList({"MOtraUnidad", "Apuntes1"}));
    // The laboratory's hidden "HiperModificador" is dead while the standard menu is the window's.
    pulsados.clear();
    QTest::keyClick(&ventana, Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(pulsados.isEmpty());
    Pon("MMenuKestrima");
    QTest::keyClick(&ventana, Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(&ventana, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(pulsados, QStringList{"HiperModificador2"});
    // An item the rules hide keeps its shortcut; shown again, it fires through its menu only.
    pulsados.clear();
    Pon("MMenuFacturacion");
    QAction* discos = Menus("MMenuFacturacion").Acciones.at("MEspecialDiscos");
    discos->setVisible(false);
    QTest::keyClick(&ventana, Qt::Key_F9);
    discos->setVisible(true);
    QTest::keyClick(&ventana, Qt::Key_F9);
    EXPECT_EQ(pulsados, QStringList({"MEspecialDiscos", "MEspecialDiscos"}));
}

TEST_F(ConstruccionMenusTest, UnAtajoRepetidoEsDelPrimerElementoDelMenu) {
    // F4 is "Entrega Trabajos" and "Extractos" of the laboratory menu, F3 "Introducciones" and "Cuentas".
    Pon("MMenuKestrima");
    MenusConstruidos& k = Menus("MMenuKestrima");
    EXPECT_EQ(k.Acciones.at("EntregaTrabajos1")->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_TRUE(k.Acciones.at("MExtactoKestrima")->shortcut().isEmpty());
    EXPECT_TRUE(k.Acciones.at("MExtactoKestrima")->text().endsWith("\tF4"));
    QTest::keyClick(&ventana, Qt::Key_F4);
    QTest::keyClick(&ventana, Qt::Key_F3);
    EXPECT_EQ(pulsados, QStringList({"EntregaTrabajos1", "Introducciones2"}));
}

}  // namespace
