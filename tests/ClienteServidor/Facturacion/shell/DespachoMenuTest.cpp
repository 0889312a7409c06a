// The dispatch of the menu items: every item of every menu ends in a form of the registry (or its
// message) or a routine; the patterns once, modal, anew and new; the rights by profile; the period
// guards; the preset steps as a form sees them; AbreConsultas; ReabreMenu; swallowed failures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <memory>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/ClienteServidor/Facturacion/shell/DespachoPrueba.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/ModulosPrueba.h"

// A business form as the menus see it: invokable presets, properties, a page control, a caption
// label and the process combos of the code-table form and of the masters hub.
class FormaMenuPrueba : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Autonomos MEMBER Autonomos)
    Q_PROPERTY(int Modo MEMBER Modo)

public:
    // Builds the named children that the dispatch's steps look up by object name: a page control
    // with four pages in this order, a caption label and three menu combos.
    explicit FormaMenuPrueba(QWidget* padre) : QDialog(padre) {
        auto* paginas = new QTabWidget(this);
        paginas->setObjectName("PCuentasAnuales");
        for (const char* p : {"TObligatorios", "TabAnuales2008", "TOperacionesTerceros", "TCierreApertura"}) {
            auto* hoja = new QWidget;
            hoja->setObjectName(p);
            paginas->addTab(hoja, p);
        }
        (new QLabel(this))->setObjectName("Etiqueta");
        // CMTablas has three entries but actions for only two, so "Remuneraciones" has none.
        Combo("CMTablas", {"Bancos", "Cuentas Contabilidad", "Remuneraciones"}, {"Bancos", "Cuentas Contabilidad"});
        // The hub has no action "Epigrafes" nor "Agenda".
        Combo("MCConsultas", {"Clientes", "Articulos", "Epigrafes", "Partidas", "Productos y Escandallos", "Azulejos"},
              {"Clientes", "Articulos", "Partidas", "Productos y Escandallos", "Azulejos"});
        // Five entries and no actions. OperacionesTerceros3471 selects index 4.
        Combo("MCCuentasAnuales", {"A", "B", "C", "D", "E"}, {});
    }

    // Each invokable appends its own name to Llamadas, so tests read which presets ran and in what
    // order.
    Q_INVOKABLE void MuestraClientes() { Llamadas << "MuestraClientes"; }
    Q_INVOKABLE void MuestraArticulos() { Llamadas << "MuestraArticulos"; }
    Q_INVOKABLE void MuestraAzulejos() { Llamadas << "MuestraAzulejos"; }
    Q_INVOKABLE void AjustaRejillas() { Llamadas << "AjustaRejillas"; }
    Q_INVOKABLE void ModoGastos() { Llamadas << "ModoGastos"; }
    Q_INVOKABLE void ModoInmovilizado() { Llamadas << "ModoInmovilizado"; }
    Q_INVOKABLE void ModoCobros() { Llamadas << "ModoCobros"; }
    Q_INVOKABLE void CalculaExplotacionAutonomos() { Llamadas << "CalculaExplotacionAutonomos"; }
    Q_INVOKABLE void PreparaEnvioCuentas(const QString& desde, const QString& hasta) {
        Llamadas << "PreparaEnvioCuentas " + desde + " " + hasta;
    }
    Q_INVOKABLE void CargaMenuOpciones(int tipo) { Llamadas << QString("CargaMenuOpciones %1").arg(tipo); }

    TIBMenuCombo* Combo(const QString& nombre) { return findChild<TIBMenuCombo*>(nombre); }
    QString Pagina() { return findChild<QTabWidget*>("PCuentasAnuales")->currentWidget()->objectName(); }
    QString Etiqueta() { return findChild<QLabel*>("Etiqueta")->text(); }

    // Both start at -1, so a test can tell whether a step set them. "-1" in
    // LosPasosLleganAlFormulario means untouched.
    int Autonomos = -1;
    int Modo = -1;
    QStringList Llamadas;

private:
    // The actions are parented to a plain QObject owned by the combo. Each trigger records "accion
    // <combo> <action>". Loaded is called after ActionList and Items are both set.
    void Combo(const QString& nombre, const QStringList& entradas, const QStringList& acciones) {
        auto* c = new TIBMenuCombo(this);
        c->setObjectName(nombre);
        auto* dueno = new QObject(c);
        for (const QString& a : acciones) {
            auto* accion = new QAction(a, dueno);
            connect(accion, &QAction::triggered, this, [this, nombre, a] { Llamadas << "accion " + nombre + " " + a; });
        }
        c->ActionList = dueno;
        c->Items = entradas;
        c->Loaded();
    }
};

namespace {

class DespachoMenuTest : public pruebas::DespachoPrueba {
protected:
    // Non-modal shows only record the widget. Modal shows record it, run `alMostrar`, and return
    // 1, the value of QDialog::Accepted.
    void SetUp() override {
        DespachoPrueba::SetUp();
        TAp().NombreUsuario = "Ana";
        despacho->MuestraHija = [this](QWidget* w) { mostradas << w; };
        despacho->MuestraModal = [this](QWidget* w) {
            modales << w;
            // Assumes every modal form in this fixture is a FormaMenuPrueba.
            if (alMostrar) alMostrar(static_cast<FormaMenuPrueba*>(w));
            return 1;
        };
    }
    // A fake form under the class name for the test; every made instance is kept.
    std::unique_ptr<RegistroFormularios::Temporal> Registra(const QString& clase) {
        // Each instance made is kept in `hechas` through a QPointer, so a form the dispatch
        // destroys reads as null.
        return std::make_unique<RegistroFormularios::Temporal>(clase, [this](QWidget* p) {
            auto* f = new FormaMenuPrueba(p);
            hechas << f;
            return f;
        });
    }
    FormaMenuPrueba* Instancia(const QString& clase) { return InstanciaDe<FormaMenuPrueba>(clase); }
    // Fails when the dispatch does not know the menu item. As an ASSERT in a helper, it only
    // returns from the helper.
    void Ejecuta(const QString& menu, const QString& item) { ASSERT_TRUE(despacho->Ejecuta(menu, item)); }

    QList<QPointer<FormaMenuPrueba>> hechas;
    QList<QWidget*> mostradas, modales;
    std::function<void(FormaMenuPrueba*)> alMostrar;
};

// With nothing registered every item ends in the registry's message, a registered routine, or
// one of its own guards; nothing stays behind.
TEST_F(DespachoMenuTest, CadaElementoDeCadaMenuTerminaEnSuFormularioOSuRutina) {
    QStringList rutinas;
    // Every routine handler gets a recorder, so a routine item without steps can be checked to run
    // exactly its own handler.
    for (const QString& m : ManejadoresRutina()) despacho->RegistraRutina(m, [&rutinas, m] { rutinas << m; });
    int elementos = 0;
    for (const DefinicionMenu& d : MenusPrincipales())
        for (const ItemMenu& i : d.Items) {
            // Submenus and "-" separators open nothing and are skipped.
            if (i.Como == ComoAbre::Submenu || i.Titulo == "-") continue;
            SCOPED_TRACE((d.Nombre + " " + i.Nombre).toStdString());
            ++elementos;
            mensajes->limpia();
            rutinas.clear();
            despacho->Ejecuta(i);
            if (i.Como == ComoAbre::Rutina && i.Pasos.isEmpty()) {
                EXPECT_EQ(rutinas, QStringList{i.manejador()});
                EXPECT_TRUE(mensajes->mensajes.empty());
            } else if (i.Marcas & PeriodoAntiguo) {
                EXPECT_EQ(mensajes->textos(), QStringList{"Error en Periodo ..."});
            } else if (i.Nombre == "MEspecialDiscos") {
                EXPECT_TRUE(mensajes->mensajes.empty());  // only with the option "DiscoCV"
            } else {
                ASSERT_FALSE(mensajes->mensajes.empty());
                const QString ultimo = mensajes->textos().last();
                EXPECT_TRUE(ultimo.startsWith("Formulario ") && ultimo.endsWith(" no Disponible en esta Versión ..."))
                    << ultimo.toStdString();
                // The user reads the caption he chose, never the name of a class.
                if (!i.Forma.isEmpty()) {
                    EXPECT_FALSE(ultimo.contains(i.Forma, Qt::CaseInsensitive)) << ultimo.toStdString();
                    // No class-like name, "TH" or "TL" followed by three or more capitals, may
                    // appear in the box.
                    EXPECT_FALSE(ultimo.contains(QRegularExpression("\\b(TH|TL)[A-Z]{3,}"))) << ultimo.toStdString();
                }
                if (i.Nombre == "MVistasVentas") {
                    EXPECT_EQ(ultimo, "Formulario Vistas no Disponible en esta Versión ...");
                }
            }
        }
    // More than 150 exercised items shows the loop ran over the real menu tables.
    EXPECT_GT(elementos, 150);
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_TRUE(modales.isEmpty());
    // Nothing was left parented to the main window.
    EXPECT_TRUE(principal.findChildren<QWidget*>().isEmpty());
}

TEST_F(DespachoMenuTest, UnaRutinaSinRegistrarSeDiceConSuTitulo) {
    // A fresh dispatch with no test routines: "Salida1" is reported with its caption "Salida".
    DespachoMenu limpio(DMFactu(), &principal);
    limpio.Ejecuta("MMenuFacturacion", "Salida1");
    EXPECT_EQ(mensajes->textos(), QStringList{"Formulario Salida no Disponible en esta Versión ..."});
    // The dispatch's own routines are there from the start.
    EXPECT_TRUE(limpio.TieneRutina("ReleerMensajes1Click"));
    EXPECT_TRUE(limpio.TieneRutina("DescargaRiesgos1Click"));
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::No};
    // With No as the answer, only the question box appears.
    limpio.Ejecuta("MMenuFacturacion", "DescargaRiesgos1");  // answered No: nothing runs
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. seguro de descargar Riesgos ..."});
}

TEST_F(DespachoMenuTest, UnaVezDevuelveLaMismaInstanciaYSusPasosDeCreacionUnaSolaVez) {
    const auto t = Registra("THCONSULTAS");
    // The second click reuses the instance. The title, maximised state and MuestraClientes are set
    // once, but the form is shown both times.
    Ejecuta("MMenuFacturacion", "Ficheros2");
    Ejecuta("MMenuFacturacion", "Ficheros2");
    ASSERT_EQ(hechas.size(), 1);
    FormaMenuPrueba* f = hechas[0];
    EXPECT_EQ(Instancia("THCONSULTAS"), f);
    EXPECT_EQ(f->windowTitle(), "Mantenimiento Ficheros");
    EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(f->Llamadas, QStringList{"MuestraClientes"});
    EXPECT_EQ(mostradas, QList<QWidget*>({f, f}));
    // Closed by the user, it frees itself; the next click makes a new one.
    f->close();
    // Frees the form the user closed, so the registry no longer holds it.
    LiberaCerradas();
    EXPECT_EQ(Instancia("THCONSULTAS"), nullptr);
    Ejecuta("MMenuFacturacion", "Ficheros2");
    EXPECT_EQ(hechas.size(), 2);
}

TEST_F(DespachoMenuTest, ModalHaceUnaNuevaCadaVezYLaDestruyeAlCerrar) {
    const auto t = Registra("THBUSCARGENERAL");
    QStringList titulos;
    alMostrar = [&](FormaMenuPrueba* f) { titulos << f->windowTitle(); };
    // Each modal item makes its own form with its own title. Both are destroyed after closing, and
    // none stays registered.
    Ejecuta("MMenuFacturacion", "Buscar1");
    Ejecuta("MMenuFacturacion", "BuscarArticulos1");
    ASSERT_EQ(hechas.size(), 2);
    EXPECT_EQ(titulos, QStringList({"Buscar General", "Buscar Articulos"}));
    // The last item run leaves TipoBusqueda at 26.
    EXPECT_EQ(DMFactu().TipoBusqueda, 26);
    EXPECT_TRUE(hechas[0].isNull());
    EXPECT_TRUE(hechas[1].isNull());
    EXPECT_EQ(Instancia("THBUSCARGENERAL"), nullptr);
}

TEST_F(DespachoMenuTest, DeNuevoCierraLaAbiertaYNuevaNo) {
    const auto a = Registra("THAUTONOMOS");
    Ejecuta("MMenuFacturacion", "GastosAutnomos1");
    // The second item of the same form class closes the open one. The new form carries only the
    // second item's step.
    Ejecuta("MMenuFacturacion", "Inmovilizado2");
    ASSERT_EQ(hechas.size(), 2);
    LiberaCerradas();
    EXPECT_TRUE(hechas[0].isNull());
    EXPECT_EQ(Instancia("THAUTONOMOS"), hechas[1]);
    EXPECT_EQ(hechas[1]->Llamadas, QStringList{"ModoInmovilizado"});
    EXPECT_EQ(hechas[1]->windowTitle(), "Introducción Inmovilizado Autonómos");

    const auto p = Registra("THPILOTO");
    // For THPILOTO, each click makes a new form and leaves the earlier one open. The registry
    // points at the latest.
    Ejecuta("MMenuKestrima", "VerPiloto1");
    Ejecuta("MMenuKestrima", "VerPiloto1");
    ASSERT_EQ(hechas.size(), 4);
    LiberaCerradas();
    EXPECT_FALSE(hechas[2].isNull());
    EXPECT_EQ(Instancia("THPILOTO"), hechas[3]);
}

TEST_F(DespachoMenuTest, LosElementosQueCompartenManejadorSeComportanIgual) {
    const auto t = Registra("THTESORERIA");
    Ejecuta("MMenuFacturacion", "Vencimientos");
    // Both items share one handler and therefore one instance.
    Ejecuta("MMenuKestrima", "Vencimientos2");
    ASSERT_EQ(hechas.size(), 1);
    EXPECT_EQ(hechas[0]->windowTitle(), "Mantenimiento Tesoreria");
    // "Proveedores" of "Sociedades" runs "Proveedores1" with its right.
    TAp().PerfilUsuario = "Venta Mostrador";
    Ejecuta("MMenuKestrima", "P1");
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
}

struct CasoDerecho {
    const char* menu;
    const char* item;
    const char* clase;
    const char* perfil;
    bool concedido;
    // An empty `aviso` means the refusal shows no box.
    const char* aviso;  // on refusal; empty: no box
};

TEST_F(DespachoMenuTest, ElDerechoDeCadaPerfilDecideSiSeCreaElFormulario) {
    const char* no = "Usuario No Autorizado ...";
    // The MProformas refusal has two dots, unlike the common text, and the Explotacin2 and
    // EntregaTrabajos1 refusals are silent. MCobros asks for no right, so even "Fichaje" opens it.
    const std::vector<CasoDerecho> casos{
        {"MMenuFacturacion", "Apuntes1", "THAPUNTES", "Administrador", true, ""},
        {"MMenuFacturacion", "Apuntes1", "THAPUNTES", "Jefe Contable", true, ""},
        {"MMenuFacturacion", "Apuntes1", "THAPUNTES", "Venta Mostrador", false, no},
        {"MMenuFacturacion", "Configuracin1", "THPARAMETROS", "Gerencia", true, ""},
        {"MMenuFacturacion", "Configuracin1", "THPARAMETROS", "Jefe Contable", false, no},
        {"MMenuFacturacion", "Cuentas1", "THTABLAS", "Disenyo", true, ""},
        {"MMenuFacturacion", "Cuentas1", "THTABLAS", "Fichaje", false, no},
        {"MMenuFacturacion", "Vencimientos", "THTESORERIA", "Jefe Tienda", true, ""},
        {"MMenuFacturacion", "Vencimientos", "THTESORERIA", "Venta General", false, no},
        {"MMenuFacturacion", "HiperModificador1", "THHIPERMODIFICADOR", "Jefe Tienda", true, ""},
        {"MMenuFacturacion", "HiperModificador1", "THHIPERMODIFICADOR", "Usuario Contable", false, no},
        {"MMenuFacturacion", "MCobros", "THTESORERIAEXTRACTOS", "Fichaje", true, ""},  // no right asked
        {"MMenuFacturacion", "MProformas", "THPEDIDOSVENTAS", "Venta General", true, ""},
        {"MMenuFacturacion", "MProformas", "THPEDIDOSVENTAS", "Venta Mostrador", false, "Usuario No Autorizado .."},
        {"MMenuKestrima", "Explotacin2", "THVARIOSPROTESIS", "Jefe Contable", true, ""},
        {"MMenuKestrima", "Explotacin2", "THVARIOSPROTESIS", "Usuario Contable", false, ""},
        {"MMenuKestrima", "EntregaTrabajos1", "THVARIOSPROTESIS", "Fichaje", false, ""},
    };
    for (const CasoDerecho& c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + c.perfil);
        const auto t = Registra(c.clase);
        mensajes->limpia();
        hechas.clear();
        TAp().PerfilUsuario = c.perfil;
        Ejecuta(c.menu, c.item);
        EXPECT_EQ(hechas.size(), c.concedido ? 1 : 0);
        if (!c.concedido) {
            EXPECT_EQ(Instancia(c.clase), nullptr);
            EXPECT_EQ(mensajes->textos(), QString(c.aviso).isEmpty() ? QStringList() : QStringList{c.aviso});
        }
        // Granted forms are closed and freed, so a once-form does not carry into the next case.
        if (QWidget* w = Instancia(c.clase)) w->close();
        LiberaCerradas();
    }
}

TEST_F(DespachoMenuTest, LasRutinasConDerechoPropioLoPreguntanEllas) {
    QStringList llamadas;
    despacho->RegistraRutina("CambioPeriodo1Click", [&] { llamadas << "CambioPeriodo1Click"; });
    despacho->RegistraRutina("MenuFechaBloqueoClick", [&] { llamadas << "MenuFechaBloqueoClick"; });
    // Neither right is held. CambioPeriodo1Click still runs because it checks its right itself,
    // while the dispatch refuses MenuFechaBloqueo before its routine with one box.
    TAp().PerfilUsuario = "Venta Mostrador";  // neither "Cambio Periodo" nor "BloqueoFecha"
    Ejecuta("MMenuFacturacion", "CambioPeriodo1");
    Ejecuta("MMenuFacturacion", "MenuFechaBloqueo");
    EXPECT_EQ(llamadas, QStringList{"CambioPeriodo1Click"});
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
}

TEST_F(DespachoMenuTest, LaGuardaDelPeriodo) {
    const auto c = Registra("THCUENTASANUALES");
    const auto t = Registra("THTABLAS");
    // The 2008 items refuse period 2007 and open for 2008. The old annual accounts open for 2007
    // and refuse 2008.
    const std::vector<std::tuple<const char*, const char*, bool>> casos{
        {"2007", "CuentasAnuales20081", false}, {"2008", "CuentasAnuales20081", true},
        {"2007", "NuevoPlan20081", false},      {"2008", "NuevoPlan20081", true},
        {"2007", "MCuentasAnuales", true},      {"2008", "MCuentasAnuales", false},
    };
    for (const auto& [periodo, item, abre] : casos) {
        SCOPED_TRACE(std::string(item) + " " + periodo);
        mensajes->limpia();
        hechas.clear();
        TAp().Periodo = periodo;
        Ejecuta("MMenuFacturacion", item);
        EXPECT_EQ(hechas.size(), abre ? 1 : 0);
        EXPECT_EQ(mensajes->textos(), abre ? QStringList() : QStringList{"Error en Periodo ..."});
        // Freeing any THTABLAS form keeps `hechas` at one made form per opening case.
        if (QWidget* w = Instancia("THTABLAS")) w->close();
        LiberaCerradas();
    }
    // The old accounts' guard comes before the right.
    mensajes->limpia();
    TAp().Periodo = "2009";
    TAp().PerfilUsuario = "Venta Mostrador";
    Ejecuta("MMenuFacturacion", "MCuentasAnuales");
    EXPECT_EQ(mensajes->textos(), QStringList{"Error en Periodo ..."});
}

TEST_F(DespachoMenuTest, LosPasosLleganAlFormulario) {
    const auto c = Registra("THCUENTASANUALES");
    const auto l = Registra("THLIQUIDACIONIVA");
    const auto s = Registra("THENVIOSMS");
    QStringList vistos;
    alMostrar = [&](FormaMenuPrueba* f) {
        // Each show appends the title, label, current page, MCCuentasAnuales index, Autonomos, and
        // then every recorded call.
        vistos << f->windowTitle() << f->Etiqueta() << f->Pagina()
               << QString::number(f->Combo("MCCuentasAnuales")->Lista()->currentIndex())
               << QString::number(f->Autonomos) << f->Llamadas;
    };
    Ejecuta("MMenuFacturacion", "OperacionesTerceros3471");
    EXPECT_EQ(vistos,
              QStringList({"Operaciones con Terceros", "Operaciones Terceros", "TOperacionesTerceros", "4", "-1"}));
    vistos.clear();
    Ejecuta("MMenuFacturacion", "LiquidacindeIva1");
    // Skipping the first four fields leaves Autonomos set to 0 and no calls.
    EXPECT_EQ(vistos.mid(4), QStringList{"0"});
    vistos.clear();
    Ejecuta("MMenuFacturacion", "EnvisoSMS1");
    // The account range is passed as PreparaEnvioCuentas' two arguments.
    EXPECT_EQ(vistos.mid(5), QStringList{"PreparaEnvioCuentas 430000001 439999999"});
    // A step the form cannot take is skipped: the form still opens.
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(DespachoMenuTest, ElAbridorDeTablasEligeLaEntradaYEjecutaSuAccionCadaVez) {
    const auto t = Registra("THTABLAS");
    Ejecuta("MMenuFacturacion", "Bancos1");
    Ejecuta("MMenuFacturacion", "Cuentas1");
    ASSERT_EQ(hechas.size(), 1);
    FormaMenuPrueba* f = hechas[0];
    EXPECT_EQ(f->windowTitle(), "Mantenimiento Tablas");
    // The once-form's creation step AjustaRejillas runs between the first click's action and the
    // second's.
    EXPECT_EQ(f->Llamadas,
              QStringList({"accion CMTablas Bancos", "AjustaRejillas", "accion CMTablas Cuentas Contabilidad"}));
    EXPECT_EQ(f->Combo("CMTablas")->Lista()->currentText(), "Cuentas Contabilidad");
}

TEST_F(DespachoMenuTest, AbreConsultasPorTipoConsulta) {
    const auto t = Registra("THCONSULTAS");
    struct Caso {
        const char* item;  // empty: AbreConsultas with TipoConsulta 99
        QStringList llamadas;
        const char* entrada;
    };
    const std::vector<Caso> casos{
        {"MArticuloPresupuesto", {"accion MCConsultas Articulos", "MuestraArticulos"}, "Articulos"},
        {"MPartida", {"accion MCConsultas Partidas", "MuestraArticulos"}, "Partidas"},
        {"MPaquete", {"accion MCConsultas Productos y Escandallos", "MuestraArticulos"}, "Productos y Escandallos"},
        {"MEpigrafe", {"MuestraArticulos"}, "Epigrafes"},
        {"MAzulejo", {"accion MCConsultas Azulejos", "MuestraAzulejos"}, "Azulejos"},
        {"", {}, "Azulejos"},  // any other value: the page it showed last
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        if (QString(c.item).isEmpty()) {
            DMFactu().TipoConsulta = 99;
            despacho->AbreConsultas();
        } else {
            Ejecuta("MMenuFacturacion", c.item);
        }
        ASSERT_EQ(hechas.size(), 1);
        EXPECT_EQ(hechas[0]->Llamadas, c.llamadas);
        EXPECT_EQ(hechas[0]->Combo("MCConsultas")->Lista()->currentText(), c.entrada);
        // The single instance is reused, so its calls are cleared before the next case.
        hechas[0]->Llamadas.clear();
    }
    EXPECT_EQ(DMFactu().TipoConsulta, 99);
    // One show per case, all of the same instance.
    EXPECT_EQ(mostradas.size(), 6);
    // Without the right "Ficheros": the box, and nothing shown.
    TAp().PerfilUsuario = "Fichaje";
    despacho->AbreConsultas();
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
    EXPECT_EQ(mostradas.size(), 6);
}

TEST_F(DespachoMenuTest, ReabreMenuTrasLaLiquidacionDeAutonomos) {
    // Records every key pressed on the main window without consuming it.
    struct Teclas : QObject {
        QList<int> pulsadas;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) pulsadas << static_cast<QKeyEvent*>(e)->key();
            return false;
        }
    } teclas;
    principal.installEventFilter(&teclas);
    const auto l = Registra("THLIQUIDACIONIVA");
    int autonomos = -1;
    alMostrar = [&](FormaMenuPrueba* f) {
        autonomos = f->Autonomos;
        EXPECT_TRUE(teclas.pulsadas.isEmpty());  // after the window closes, not before
    };
    Ejecuta("MMenuFacturacion", "LiquidacindeIva3031");
    // Delivers the keys posted after the modal window closed.
    QCoreApplication::processEvents();
    EXPECT_EQ(autonomos, 1);
    // Twenty keys in all: Alt, Return, Right, fourteen Down, Right, Down, Down.
    QList<int> esperadas{Qt::Key_Alt, Qt::Key_Return, Qt::Key_Right};
    for (int i = 0; i < 14; ++i) esperadas << Qt::Key_Down;
    esperadas << Qt::Key_Right << Qt::Key_Down << Qt::Key_Down;
    EXPECT_EQ(teclas.pulsadas, esperadas);
}

TEST_F(DespachoMenuTest, LosFallosTragadosNoSeMuestranYLosDemasSi) {
    const auto fabricaQueFalla = [](QWidget*) -> QWidget* { throw std::runtime_error("conexión perdida"); };
    // Both factories throw. The THTESORERIA failure is swallowed, while the THBUSCARGENERAL one is
    // shown once as an error box with the exception's text.
    RegistroFormularios::Temporal tesoreria("THTESORERIA", fabricaQueFalla);
    RegistroFormularios::Temporal buscar("THBUSCARGENERAL", fabricaQueFalla);
    Ejecuta("MMenuFacturacion", "Vencimientos");
    EXPECT_TRUE(mensajes->mensajes.empty());
    Ejecuta("MMenuFacturacion", "Buscar1");
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_EQ(mensajes->mensajes[0].texto, "conexión perdida");
}

TEST_F(DespachoMenuTest, LasCondicionesPropiasDeLaFila) {
    const auto d = Registra("THDISCOS");
    const auto f = Registra("THFACTURARALBARANESVENTAS");
    const auto a = Registra("THALBARANESFACTURAS");
    const auto m = Registra("THMONTAJEREFERENCIA");
    // "Especial Discos" only with its option.
    Ejecuta("MMenuFacturacion", "MEspecialDiscos");
    EXPECT_TRUE(hechas.isEmpty());
    OpVentas().DiscoCV = "Si";
    Ejecuta("MMenuFacturacion", "MEspecialDiscos");
    EXPECT_EQ(hechas.size(), 1);
    // "Facturar Tickets Cliente" refuses while a counter-sale window is open.
    QWidget mostrador;
    despacho->RegistraInstancia("THMOSTRADOR", &mostrador);
    Ejecuta("MMenuFacturacion", "MFacturarTicketsCliente");
    EXPECT_EQ(mensajes->textos(), QStringList{"Cierre Pantalla TICKETS ..."});
    EXPECT_EQ(hechas.size(), 1);
    // "Montage" closes an open sales document window and empties its global first.
    QWidget ventas;
    ventas.show();
    // A visible widget registered as the sales document window. Montage1 hides it, clears its
    // registry entry, then makes its own form.
    despacho->RegistraInstancia("THALBARANESFACTURAS", &ventas);
    Ejecuta("MMenuFacturacion", "Montage1");
    EXPECT_FALSE(ventas.isVisible());
    EXPECT_EQ(despacho->Instancia("THALBARANESFACTURAS"), nullptr);
    EXPECT_EQ(hechas.size(), 2);
}

TEST_F(DespachoMenuTest, UnaRutinaQueCreaSuFormularioNoLoMuestraYLoDestruye) {
    const auto p = Registra("THAGRUPAPDF");
    const auto d = Registra("THDOCUMENTOS");
    // The routine makes one form, never shows it, and destroys it.
    Ejecuta("MMenuFacturacion", "AsistenciaRemota1");
    ASSERT_EQ(hechas.size(), 1);
    EXPECT_TRUE(hechas[0].isNull());
    // Answered No, the declaration import makes nothing.
    mensajes->respuestas = {core::Respuesta::No};
    Ejecuta("MMenuKestrima", "CargarNuevoFormatoDeclaracion1");
    EXPECT_EQ(hechas.size(), 1);
    // With the No answer used up, the second run goes on, makes a form and destroys it without
    // showing it.
    Ejecuta("MMenuKestrima", "CargarNuevoFormatoDeclaracion1");
    EXPECT_EQ(hechas.size(), 2);
    EXPECT_TRUE(hechas[1].isNull());
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_TRUE(modales.isEmpty());
}

// The accounting lock date on the template company: picked, kept, forgotten and unlocked.
class EmpresaDespachoBloqueo : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().PerfilUsuario = "Administrador";
        TAp().Periodo = "2026";
        // No parent window: the date picker is the only form this fixture shows.
        despacho = std::make_unique<DespachoMenu>(DMFactu(), nullptr);
        despacho->TituloItem = [this](const QString& item, const QString& titulo) { titulos << item + "=" + titulo; };
        // Records the picker's preset date, hands `eleccion` back as the chosen date, and returns
        // Rejected when it is empty.
        despacho->MuestraModal = [this](QWidget* w) {
            auto* f = qobject_cast<THBUSCARFECHA*>(w);
            EXPECT_NE(f, nullptr);
            if (!f) return 0;
            preset << f->Calendario->selectedDate();
            EntornoUI::instancia().FechaBusqueda = eleccion;
            return eleccion.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
        };
    }
    void TearDown() override {
        // The dispatch is released before the company modules it was built over are torn down.
        despacho.reset();
        ConModulosEmpresa::TearDown();
    }
    QString Guardada() {
        // Emptying the cache makes the value come from the database, not memory.
        DMFactu().VaciaCacheConfiguracion();
        return DMFactu().SacaItemConfiguracion("FechaBloqueoContabilidad");
    }

    // Registers the real date picker for the fixture's lifetime.
    RegistroFormularios::Temporal fecha{"THBUSCARFECHA", [](QWidget* p) { return new THBUSCARFECHA(p); }};
    std::unique_ptr<DespachoMenu> despacho;
    QStringList titulos;
    QList<QDate> preset;
    QString eleccion;
};

TEST_F(EmpresaDespachoBloqueo, LaFechaDeBloqueoSeEligeSeOlvidaYSeDesbloquea) {
    // "1503" gives the caption "15/03" and, in period 2026, the date 15 March 2026 for the next
    // preset.
    eleccion = "1503";
    despacho->Ejecuta("MMenuFacturacion", "MenuFechaBloqueo");
    EXPECT_EQ(titulos, QStringList{"MenuFechaBloqueo=Fecha Bloqueo     15/03"});
    EXPECT_EQ(DMFactu().SacaItemConfiguracion("FechaBloqueoContabilidad"), "1503");
    EXPECT_EQ(Guardada(), "1503");

    // The picker starts on the lock date of the period; Cancel forgets it in memory only.
    eleccion.clear();
    despacho->Ejecuta("MMenuFacturacion", "MenuFechaBloqueo");
    ASSERT_EQ(preset.size(), 2);
    EXPECT_EQ(preset[1], QDate(2026, 3, 15));
    // Cancel forgets the date in memory only. The stored "1503" and the caption stay.
    EXPECT_EQ(DMFactu().SacaItemConfiguracion("FechaBloqueoContabilidad"), "");
    EXPECT_EQ(titulos.size(), 1);
    EXPECT_EQ(Guardada(), "1503");

    despacho->Ejecuta("MMenuFacturacion", "DesbloqueoContabilidad1");
    // Unlocking restores the bare caption, empties the stored value, and shows no box.
    EXPECT_EQ(titulos.last(), "MenuFechaBloqueo=Fecha Bloqueo");
    EXPECT_EQ(Guardada(), "");
    EXPECT_TRUE(mensajes->mensajes.empty());

    // Without the right nothing opens.
    TAp().PerfilUsuario = "Jefe Contable";
    despacho->Ejecuta("MMenuFacturacion", "MenuFechaBloqueo");
    despacho->Ejecuta("MMenuFacturacion", "DesbloqueoContabilidad1");
    // The picker never opened a third time.
    EXPECT_EQ(preset.size(), 2);
    EXPECT_EQ(mensajes->textos(), QStringList({"Usuario No Autorizado ...", "Usuario No Autorizado ..."}));
}

TEST_F(EmpresaDespachoBloqueo, DescargaRiesgosSinEfectosVencidosNoCambiaNada) {
    // With no answers queued, only the question box appears.
    despacho->Ejecuta("MMenuFacturacion", "DescargaRiesgos1");
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. seguro de descargar Riesgos ..."});
}

}  // namespace

#include "DespachoMenuTest.moc"
