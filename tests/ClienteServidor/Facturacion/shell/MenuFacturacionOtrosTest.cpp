// The standard menu's top menus from "Proyectos" to "Empresas" as the dispatch runs them: every item
// opens its form or runs its routine; the production windows and the clock-in windows; the mould
// products of the hub; the product search's kind; the calendar's reminder timer; the routines that
// ask their right themselves.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/ClienteServidor/Facturacion/shell/DespachoPrueba.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/ModulosPrueba.h"

// A form of these menus as the dispatch sees it: the presets the tests follow, the hub's process
// combo and plan button, the utilities form's calendar page.
class FormaOtrosPrueba : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int TipoPedido MEMBER TipoPedido)

public:
    FormaOtrosPrueba(QWidget* padre, const QString& clase) : QDialog(padre), Clase(clase) {
        auto* plano = new QToolButton(this);
        plano->setObjectName("SBGestionPlano");
        plano->hide();
        auto* paginas = new QTabWidget(this);
        paginas->setObjectName("PVariosFacturacion");
        for (const char* p : {"TabAgenda", "TabCalendario"}) {
            auto* hoja = new QWidget;
            hoja->setObjectName(p);
            paginas->addTab(hoja, p);
        }
        auto* combo = new TIBMenuCombo(this);
        combo->setObjectName("MCConsultas");
        auto* dueno = new QObject(combo);
        for (const char* a : {"Clientes", "Articulos", "Productos y Escandallos"}) {
            auto* accion = new QAction(a, dueno);
            connect(accion, &QAction::triggered, this, [this, a] { Llamadas << QString("accion ") + a; });
        }
        combo->ActionList = dueno;
        combo->Items = {"Clientes", "Articulos", "Agenda", "Productos y Escandallos"};
        combo->Loaded();
    }

    Q_INVOKABLE void ModoProductosAcabados() { Llamadas << "ModoProductosAcabados"; }
    Q_INVOKABLE void ModoIntroducciones() { Llamadas << "ModoIntroducciones"; }
    Q_INVOKABLE void ModoModificaFichajes() { Llamadas << "ModoModificaFichajes"; }
    Q_INVOKABLE void ModoTratamientos() { Llamadas << "ModoTratamientos"; }
    Q_INVOKABLE void ModoEnvasado() { Llamadas << "ModoEnvasado"; }
    Q_INVOKABLE void ModoImputaServicios() { Llamadas << "ModoImputaServicios"; }
    Q_INVOKABLE void ModoPartesOperaciones() { Llamadas << "ModoPartesOperaciones"; }
    Q_INVOKABLE void ModoPartesMateriales() { Llamadas << "ModoPartesMateriales"; }
    Q_INVOKABLE void MuestraOrdenesAbiertas() { Llamadas << "MuestraOrdenesAbiertas"; }
    Q_INVOKABLE void CargaOrdenesAbiertas() { Llamadas << "CargaOrdenesAbiertas"; }
    Q_INVOKABLE void CargaOrdenesCerradas() { Llamadas << "CargaOrdenesCerradas"; }
    Q_INVOKABLE void AjustaRejillas() { Llamadas << "AjustaRejillas"; }
    Q_INVOKABLE void MuestraArticulos() { Llamadas << "MuestraArticulos"; }
    Q_INVOKABLE void MuestraAgendaDiaria() { Llamadas << "MuestraAgendaDiaria"; }
    Q_INVOKABLE void CargaMenuOpciones(int tipo) { Llamadas << QString("CargaMenuOpciones %1").arg(tipo); }

    bool PlanoVisible() const { return !findChild<QToolButton*>("SBGestionPlano")->isHidden(); }
    QString Pagina() const { return findChild<QTabWidget*>("PVariosFacturacion")->currentWidget()->objectName(); }

    QString Clase;
    int TipoPedido = -1;
    QStringList Llamadas;
};

namespace {

// What the dispatch logs, so that a test can see the timer steps among the shows.
QStringList* gRegistro = nullptr;
void Captura(QtMsgType, const QMessageLogContext&, const QString& texto) {
    if (gRegistro) *gRegistro << texto;
}

const QStringList kSuperiores{"MProyectos", "MProduccion", "MMoldesCeramicos", "Existencias1",
                              "Pedidos1",   "AlmacenesBarra", "Calidad1",     "Otros1"};

// The top menu that holds an item, through its submenus.
QString Superior(const DefinicionMenu& d, const ItemMenu& i) {
    const ItemMenu* p = &i;
    while (p && !p->Padre.isEmpty()) p = d.Busca(p->Padre);
    return p ? p->Nombre : QString();
}

class MenuFacturacionOtrosTest : public pruebas::DespachoPrueba {
protected:
    void SetUp() override {
        DespachoPrueba::SetUp();
        despacho->MuestraHija = [this](QWidget* w) { mostradas << static_cast<FormaOtrosPrueba*>(w); };
        despacho->MuestraModal = [this](QWidget* w) {
            auto* f = static_cast<FormaOtrosPrueba*>(w);
            modales << f->Clase;
            if (alMostrar) alMostrar(f);
            return 1;
        };
    }
    void Registra(const QString& clase) {
        registros.push_back(std::make_unique<RegistroFormularios::Temporal>(clase, [this, clase](QWidget* p) {
            auto* f = new FormaOtrosPrueba(p, clase);
            hechas << f;
            return f;
        }));
    }
    FormaOtrosPrueba* Instancia(const QString& clase) { return InstanciaDe<FormaOtrosPrueba>(clase); }
    void Ejecuta(const QString& item) { ASSERT_TRUE(despacho->Ejecuta("MMenuFacturacion", item)); }

    QList<QPointer<FormaOtrosPrueba>> hechas;
    QList<QPointer<FormaOtrosPrueba>> mostradas;
    QStringList modales;
    std::function<void(FormaOtrosPrueba*)> alMostrar;
};

// With every form there, each item shows the form of its row (the hub for the routines that open
// it), or runs its routine, and says nothing.
TEST_F(MenuFacturacionOtrosTest, CadaElementoMuestraSuFormularioOEjecutaSuRutina) {
    const DefinicionMenu* d = BuscaMenu("MMenuFacturacion");
    ASSERT_NE(d, nullptr);
    QSet<QString> clases{"THCONSULTAS"};
    for (const ItemMenu& i : d->Items)
        if (kSuperiores.contains(Superior(*d, i)) && !i.Forma.isEmpty()) clases.insert(i.Forma);
    for (const QString& c : clases) Registra(c);
    QStringList rutinas;
    for (const QString& m : ManejadoresRutina()) despacho->RegistraRutina(m, [&rutinas, m] { rutinas << m; });

    QSet<QString> vistos;
    for (const ItemMenu& i : d->Items) {
        const QString superior = Superior(*d, i);
        if (!kSuperiores.contains(superior) || i.Como == ComoAbre::Submenu || i.Titulo == "-") continue;
        SCOPED_TRACE(i.Nombre.toStdString());
        vistos.insert(superior);
        mensajes->limpia();
        rutinas.clear();
        modales.clear();
        mostradas.clear();
        despacho->Ejecuta(i);
        EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
        if (i.Como == ComoAbre::Rutina && i.Pasos.isEmpty()) {
            EXPECT_EQ(rutinas, QStringList{i.manejador()});
            continue;
        }
        const QString esperada = i.Como == ComoAbre::Rutina ? QStringLiteral("THCONSULTAS") : i.Forma;
        if (i.Como == ComoAbre::Modal) {
            EXPECT_EQ(modales, QStringList{esperada});
        } else {
            ASSERT_EQ(mostradas.size(), 1);
            ASSERT_FALSE(mostradas[0].isNull());
            EXPECT_EQ(mostradas[0]->Clase, esperada);
            EXPECT_EQ(Instancia(esperada), mostradas[0].data());
        }
    }
    EXPECT_EQ(vistos.size(), kSuperiores.size());
}

TEST_F(MenuFacturacionOtrosTest, FicharProduccionCierraLaProduccionPeroNoOtroFichaje) {
    Registra("THPRODUCCION");
    Registra("THFICHARPRODUCCION");
    Ejecuta("ProductosAcabados1");
    QPointer<FormaOtrosPrueba> produccion = Instancia("THPRODUCCION");
    ASSERT_TRUE(produccion);
    Ejecuta("FicharProduccin1");
    QPointer<FormaOtrosPrueba> primero = Instancia("THFICHARPRODUCCION");
    Ejecuta("FicharProduccin1");
    QPointer<FormaOtrosPrueba> segundo = Instancia("THFICHARPRODUCCION");
    LiberaCerradas();
    EXPECT_TRUE(produccion.isNull());
    EXPECT_EQ(Instancia("THPRODUCCION"), nullptr);
    ASSERT_TRUE(primero && segundo);
    EXPECT_NE(primero.data(), segundo.data());  // a second clock-in window; the first stays open
    EXPECT_EQ(primero->Llamadas, QStringList({"MuestraOrdenesAbiertas", "AjustaRejillas"}));
    EXPECT_TRUE(segundo->windowState() & Qt::WindowMaximized);
}

// The open orders are loaded by line when either line switch is on.
TEST_F(MenuFacturacionOtrosTest, FicharProduccionCargaLasOrdenesSegunLasLineas) {
    Registra("THFICHARPRODUCCION");
    struct Caso {
        const char* material;
        const char* producto;
        const char* carga;
    };
    for (const Caso& c : {Caso{"No", "No", "MuestraOrdenesAbiertas"}, Caso{"Si", "No", "CargaOrdenesAbiertas"},
                          Caso{"No", "Si", "CargaOrdenesAbiertas"}, Caso{"Si", "Si", "CargaOrdenesAbiertas"}}) {
        SCOPED_TRACE(std::string(c.material) + " " + c.producto);
        OpModulos().MaterialLineaFA = c.material;
        OpModulos().ProductoLineaFA = c.producto;
        Ejecuta("FicharProduccin1");
        ASSERT_FALSE(hechas.isEmpty());
        EXPECT_EQ(hechas.last()->Llamadas, QStringList({c.carga, "AjustaRejillas"}));
    }
}

// Each production item closes the production window that is open and opens its own mode.
TEST_F(MenuFacturacionOtrosTest, LosElementosDeProduccionCierranLaVentanaDeProduccionAbierta) {
    Registra("THPRODUCCION");
    const std::vector<std::pair<const char*, const char*>> casos{
        {"M1ProductoAcabado", "ModoProductosAcabados"},  {"Introducciones5", "ModoIntroducciones"},
        {"ModificaFihajes1", "ModoModificaFichajes"},     {"Tratamientos1", "ModoTratamientos"},
        {"Envasado1", "ModoEnvasado"},                    {"ImputaServicios1", "ModoImputaServicios"},
        {"PartesOperaciones1", "ModoPartesOperaciones"}, {"PartesMateriales1", "ModoPartesMateriales"},
        {"ProductoAcabado1", "ModoProductosAcabados"}};
    QPointer<FormaOtrosPrueba> anterior;
    for (const auto& [item, modo] : casos) {
        SCOPED_TRACE(item);
        Ejecuta(item);
        LiberaCerradas();
        EXPECT_TRUE(anterior.isNull());
        anterior = Instancia("THPRODUCCION");
        ASSERT_TRUE(anterior);
        EXPECT_EQ(anterior->Llamadas, QStringList{modo});
        EXPECT_TRUE(anterior->windowState() & Qt::WindowMaximized);
    }
}

// The three mould products differ only in TipoProductoMolde and the bill view; the materials bring
// the plan button.
TEST_F(MenuFacturacionOtrosTest, LosProductosDeMoldesDifierenSoloEnElTipoYElPlano) {
    Registra("THCONSULTAS");
    for (const auto& [item, tipo] : std::vector<std::pair<const char*, int>>{
             {"hProductosMateriales", 1}, {"HProductosOPERACIONES", 2}, {"ProductosVENTAS1", 3}}) {
        SCOPED_TRACE(item);
        DMFactu().TipoProductoMolde = 0;
        DMFactu().TipoEscandallo = 0;
        Ejecuta(item);
        FormaOtrosPrueba* hub = Instancia("THCONSULTAS");
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(DMFactu().TipoConsulta, 76);
        EXPECT_EQ(DMFactu().TipoProductoMolde, tipo);
        EXPECT_EQ(DMFactu().TipoEscandallo, tipo);
        EXPECT_EQ(hub->Llamadas, QStringList({"accion Productos y Escandallos", "MuestraArticulos"}));
        EXPECT_EQ(hub->PlanoVisible(), tipo == 1);
        delete hub;  // the next item builds the hub afresh
    }
    // Refused: no hub, no button, the refusal alone.
    TAp().PerfilUsuario = "Nadie";
    mensajes->limpia();
    Ejecuta("hProductosMateriales");
    EXPECT_EQ(Instancia("THCONSULTAS"), nullptr);
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
}

TEST_F(MenuFacturacionOtrosTest, BuscarProductosDejaElTipoDeBusqueda76) {
    Registra("THBUSCARGENERAL");
    DMFactu().TipoBusqueda = 26;
    int alMostrarse = -1;
    alMostrar = [&alMostrarse](FormaOtrosPrueba*) { alMostrarse = DMFactu().TipoBusqueda; };
    Ejecuta("BuscarProductos1");
    EXPECT_EQ(modales, QStringList{"THBUSCARGENERAL"});
    EXPECT_EQ(alMostrarse, 76);
    EXPECT_EQ(DMFactu().TipoBusqueda, 76);
}

// The reminder timer stops before the calendar shows and starts again once it has closed.
TEST_F(MenuFacturacionOtrosTest, ElCalendarioParaElRecordatorioMientrasEstaAbierto) {
    Registra("THVARIOSFACTURACION");
    QStringList registro;
    gRegistro = &registro;
    const QtMessageHandler antes = qInstallMessageHandler(Captura);
    alMostrar = [&registro](FormaOtrosPrueba* f) {
        registro << "muestra " + f->Pagina() + " " + f->Llamadas.join(",");
    };
    Ejecuta("Calendario4");
    qInstallMessageHandler(antes);
    gRegistro = nullptr;
    QStringList pasos;
    for (const QString& r : registro) {
        if (r.contains("Tempo:para")) pasos << "para";
        else if (r.contains("Tempo:arranca")) pasos << "arranca";
        else if (r.startsWith("muestra")) pasos << r;
    }
    EXPECT_EQ(pasos, QStringList({"para", "muestra TabCalendario MuestraAgendaDiaria", "arranca"}));
}

// The order form's document kinds: the quotes of the orders menu, the mould orders, the production
// orders created once.
TEST_F(MenuFacturacionOtrosTest, ElFormularioDePedidosRecibeSuTipoDeDocumento) {
    Registra("THPEDIDOSVENTAS");
    Ejecuta("MPresupuestosVentas");
    QPointer<FormaOtrosPrueba> presupuestos = Instancia("THPEDIDOSVENTAS");
    ASSERT_TRUE(presupuestos);
    EXPECT_EQ(presupuestos->TipoPedido, 1);
    EXPECT_EQ(presupuestos->windowTitle(), "Introducción Presupuestos Ventas");
    Ejecuta("Pedidos2");
    LiberaCerradas();
    EXPECT_TRUE(presupuestos.isNull());
    ASSERT_TRUE(Instancia("THPEDIDOSVENTAS"));
    EXPECT_EQ(Instancia("THPEDIDOSVENTAS")->TipoPedido, 9);
    delete Instancia("THPEDIDOSVENTAS");
    Ejecuta("OrdenesProduccin1");
    Ejecuta("OrdenesProduccin1");  // the same window, its presets only once
    FormaOtrosPrueba* ordenes = Instancia("THPEDIDOSVENTAS");
    ASSERT_NE(ordenes, nullptr);
    EXPECT_EQ(ordenes->TipoPedido, 7);
    EXPECT_EQ(ordenes->windowTitle(), "Ordenes Producción");
    EXPECT_EQ(ordenes->Llamadas, QStringList{"CargaMenuOpciones 7"});
}

// "Fecha para Listados" and the restore ask their right themselves (the working date rebuilds the
// caption even when refused); the ship statistics are refused by the dispatch.
TEST_F(MenuFacturacionOtrosTest, LasRutinasQuePreguntanSuDerechoYLasQueNo) {
    QStringList rutinas;
    for (const QString& m : ManejadoresRutina()) despacho->RegistraRutina(m, [&rutinas, m] { rutinas << m; });
    TAp().PerfilUsuario = "Nadie";
    Ejecuta("FechaparaListados1");
    Ejecuta("MRestauraCopiaSeguridad");
    EXPECT_EQ(rutinas, QStringList({"FechaparaListados1Click", "MRestauraCopiaSeguridadClick"}));
    EXPECT_TRUE(mensajes->textos().isEmpty());
    rutinas.clear();
    Ejecuta("EstadsticasBuques1");
    EXPECT_TRUE(rutinas.isEmpty());
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
}

// Every restore item of every menu carries the restore right, which its routine asks.
TEST(MenuFacturacionOtros, CadaRestauracionLlevaSuDerecho) {
    int restauraciones = 0;
    for (const DefinicionMenu& d : MenusPrincipales())
        for (const ItemMenu& i : d.Items)
            if (i.Titulo == "Restaura Copia Seguridad") {
                SCOPED_TRACE((d.Nombre + " " + i.Nombre).toStdString());
                ++restauraciones;
                EXPECT_EQ(i.Derecho, "Restaura Copia");
                EXPECT_TRUE(i.Marcas & DerechoPropio);
            }
    EXPECT_GE(restauraciones, 2);
}

}  // namespace

#include "MenuFacturacionOtrosTest.moc"
