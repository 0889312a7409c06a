// The option rules of the main window, through a recorder of what they did: a table of switch
// settings and what the user ends up seeing, and the laboratory block on a company database.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// What the window ends up with after the rules ran, and the calls in their order.
class EstadoGrabado : public EstadoMenus {
public:
    // Stores the latest visibility per item, so a later call for the same item overwrites an
    // earlier one. It also appends a line to llamadas, which lets a test check the order of the
    // calls and not only the final state.
    void MuestraItem(const QString& Item, bool Visible) override {
        visibles[Item] = Visible;
        llamadas << QString("muestra %1 %2").arg(Item).arg(Visible);
    }
    // Enablement is kept per item but never added to llamadas, so order checks see only visibility
    // and menu changes.
    void HabilitaItem(const QString& Item, bool Habilitado) override { habilitados[Item] = Habilitado; }
    // menu holds only the last menu set, while llamadas keeps every switch; the laboratory test
    // relies on both.
    void PonMenu(const QString& Menu) override {
        menu = Menu;
        llamadas << "menu " + Menu;
    }
    void MuestraBotonesTactiles(bool Visibles) override { tactiles = Visibles; }
    // A count rather than a flag, so a test can tell one shift of the touch buttons from several.
    void DesplazaBotonesTactiles() override { ++desplazamientos; }
    void BotonesFichaje() override { fichaje = true; }
    void TituloBoton(const QString& Boton, const QString& Titulo) override { botones[Boton] = Titulo; }
    void MuestraAutoVenta(bool Visible) override { autoVenta = Visible; }
    // The rules read the screen width from here; Aplica copies the fixture's ancho into it before
    // running them.
    int AnchoPantalla() const override { return ancho; }

    // Shown or hidden by a rule; absent: left as designed.
    std::optional<bool> Visible(const QString& item) const {
        // Returns std::nullopt when no rule touched the item, so EXPECT_EQ(..., false) passes only
        // when a rule actually hid it.
        const auto i = visibles.find(item);
        return i == visibles.end() ? std::nullopt : std::optional<bool>(i->second);
    }

    // at() on these maps throws for a missing key, so a check such as
    // habilitados.at("AlmacenesBarra") also fails when the rule never set the item.
    std::map<QString, bool> visibles, habilitados;
    std::map<QString, QString> botones;
    QString menu;
    QStringList llamadas;
    bool tactiles = false, fichaje = false, autoVenta = false;
    int desplazamientos = 0;
    // 1280 is not 1024, so the touch buttons are never shifted unless a test lowers the width.
    int ancho = 1280;
};

class ReglasOpcionesTest : public ::testing::Test {
protected:
    // Also called once per case by CadaReglaConSuOpcion, so each case starts from a new message
    // recorder and a new module set with default options.
    void SetUp() override {
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
        modulos.reset();  // one set at a time
        modulos = std::make_unique<ModulosDatos>(QStringLiteral("Dalmuro Cliente Servidor"));
        // Baseline for every test: period 2026 and the administrator profile. Cases that need
        // other values change them after SetUp.
        TAp().Periodo = "2026";
        TAp().PerfilUsuario = "Administrador";
    }
    // Builds a new recorder on each call, so nothing recorded by one run leaks into the next;
    // primera is passed through as the first-activation flag.
    EstadoGrabado Aplica(bool primera = true) {
        EstadoGrabado e;
        e.ancho = ancho;
        AplicaReglasOpciones(DMFactu(), e, primera);
        return e;
    }

    // Declared before modulos, and members are destroyed in reverse order, so the data modules go
    // before the test folder.
    pruebas::CarpetaPrueba carpeta;
    std::unique_ptr<ModulosDatos> modulos;
    int ancho = 1280;
};

TEST_F(ReglasOpcionesTest, SinOpcionesElMenuGeneralSinLosModulosOpcionales) {
    // 0 marks the plain edition here; the laboratory fixture asserts 1 instead.
    ASSERT_EQ(TAp().EdicionCompleta, 0);
    const EstadoGrabado e = Aplica();
    EXPECT_EQ(e.menu, "MMenuFacturacion");
    // Besides its value, at() proves the rule always decides the warehouses button, even with no
    // warehouses.
    EXPECT_FALSE(e.habilitados.at("AlmacenesBarra"));
    for (const char* oculto : {"MEspecialDiscos",
                               "MVentasMensajeria",
                               "MMontajeReferencia",
                               "MAzulejo",
                               "MProformas",
                               "MReservas",
                               "MPartida",
                               "MModelo",
                               "MEpigrafe",
                               "MPaquete",
                               "MArticuloPresupuesto",
                               "MPresupuestoModelo",
                               "MRallaPresupuesto",
                               "MOrdenesReparacion",
                               "MChicos",
                               "MProduccion",
                               "MMoldesCeramicos",
                               "MBarco",
                               "MCAMBIOSEMESTRE1",
                               "MCAMBIOSEMESTRE3",
                               "MCAMBIOSEMESTRE4",
                               "MFidelizar",
                               "MAsignarOperario",
                               "MEstadisticaOperario"})
        EXPECT_EQ(e.Visible(oculto), false) << oculto;
    // Untouched: only "Si" hides the plain quotes, and the optional items stay as designed.
    for (const char* igual :
         {"MPresupuestosVentas", "MVehiculos", "CuadreCajaDiario", "MTarjetasClientes", "VentasAridos", "MEstudios",
          "MFacturarTicketsCliente", "MControlTicketsEliminados", "MProyectos", "MTrabajosParciales"})
        EXPECT_EQ(e.Visible(igual), std::nullopt) << igual;
    // With no options none of the touch, clock-in or on-route switches fires.
    EXPECT_FALSE(e.tactiles || e.fichaje || e.autoVenta);
    EXPECT_TRUE(e.botones.empty());
}

// pon changes options on a fresh module set, comprueba checks the recorded state, and primera
// false runs the rules as a later activation.
struct Caso {
    const char* nombre;
    std::function<void()> pon;
    std::function<void(const EstadoGrabado&)> comprueba;
    bool primera = true;
};

TEST_F(ReglasOpcionesTest, CadaReglaConSuOpcion) {
    // Generic parameter, so the same helper sets option fields of OpVentas, OpModulos and TAp
    // alike.
    const auto si = [](auto& campo) { campo = QStringLiteral("Si"); };
    const std::vector<Caso> casos{
        // The orders menu's rule: the quotes of chapters and models replace the plain quotes item.
        {"presupuestos No", [] { OpVentas().PresupuestoCV = "No"; },
         [](const EstadoGrabado& e) {
             // "No" leaves the plain quotes item as designed but still hides the chapter items.
             EXPECT_EQ(e.Visible("MPresupuestosVentas"), std::nullopt);
             EXPECT_EQ(e.Visible("MPartida"), false);
         }},
        {"presupuestos Si en la primera activación", [&] { si(OpVentas().PresupuestoCV); },
         [](const EstadoGrabado& e) {
             // On the first activation "Si" hides the plain quotes item and leaves the chapter and
             // model items untouched; the next case shows the plain item is not touched on later
             // activations.
             EXPECT_EQ(e.Visible("MPresupuestosVentas"), false);
             for (const char* i : {"MPartida", "MModelo", "MEpigrafe", "MRallaPresupuesto"})
                 EXPECT_EQ(e.Visible(i), std::nullopt) << i;
         }},
        {"presupuestos Si en las siguientes", [&] { si(OpVentas().PresupuestoCV); },
         [](const EstadoGrabado& e) { EXPECT_EQ(e.Visible("MPresupuestosVentas"), std::nullopt); }, false},
        {"almacenes", [] { TAp().NumeroAlmacenes = 2; },
         [](const EstadoGrabado& e) { EXPECT_TRUE(e.habilitados.at("AlmacenesBarra")); }},
        {"discos, mensajería y montaje",
         [&] {
             // Three switches from two option groups, each one showing one item that is hidden by
             // default.
             si(OpVentas().DiscoCV);
             si(OpVentas().MensajeriaCV);
             si(OpModulos().MontajePR);
         },
         [](const EstadoGrabado& e) {
             EXPECT_EQ(e.Visible("MEspecialDiscos"), true);
             EXPECT_EQ(e.Visible("MVentasMensajeria"), true);
             EXPECT_EQ(e.Visible("MMontajeReferencia"), true);
         }},
        {"vehículos, textil, áridos y estudios",
         [&] {
             si(OpVentas().VehiculoCV);
             si(OpModulos().TextilTX);
             si(OpVentas().AridosCV);
             si(OpVentas().EstudiosCV);
         },
         [](const EstadoGrabado& e) {
             for (const char* i : {"MVehiculos", "CuadreCajaDiario", "MTarjetasClientes", "VentasAridos", "MEstudios"})
                 EXPECT_EQ(e.Visible(i), true) << i;
         }},
        {"pantalla táctil de 1024", [&] { si(OpVentas().PantallaTactilCV); },
         [](const EstadoGrabado& e) {
             // The loop set the width to 1024, so the buttons are shown and shifted exactly once,
             // and both ticket items appear.
             EXPECT_TRUE(e.tactiles);
             EXPECT_EQ(e.desplazamientos, 1);
             EXPECT_EQ(e.Visible("MFacturarTicketsCliente"), true);
             EXPECT_EQ(e.Visible("MControlTicketsEliminados"), true);
         }},
        {"fichaje", [] { TAp().PerfilUsuario = "Fichaje"; }, [](const EstadoGrabado& e) { EXPECT_TRUE(e.fichaje); }},
        {"azulejos, proformas, reservas, reparación, chicos, barcos, fidelizar, operarios",
         [&] {
             // Pointers let one si call reach each field. The expected result is that all these
             // items are left untouched, whereas with no options they were hidden.
             for (auto* c : {&OpVentas().AzulejoCV, &OpVentas().ProformaCV, &OpVentas().ReservaCV,
                             &OpVentas().ParqueInfantilCV, &OpVentas().BarcoCV, &OpVentas().Fideliza})
                 si(*c);
             si(OpModulos().OperarioPR);
         },
         [](const EstadoGrabado& e) {
             for (const char* i : {"MAzulejo", "MProformas", "MReservas", "MChicos", "MBarco", "MFidelizar",
                                   "MAsignarOperario", "MEstadisticaOperario"})
                 EXPECT_EQ(e.Visible(i), std::nullopt) << i;
         }},
        {"producción sin moldes", [&] { si(OpModulos().ProduccionPR); },
         [](const EstadoGrabado& e) {
             // Production alone keeps its own item and hides projects and moulds; the next case is
             // the mirror image.
             EXPECT_EQ(e.Visible("MProduccion"), std::nullopt);
             EXPECT_EQ(e.Visible("MProyectos"), false);
             EXPECT_EQ(e.Visible("MMoldesCeramicos"), false);
         }},
        {"moldes sin producción", [&] { si(OpModulos().MoldesCeramicosPR); },
         [](const EstadoGrabado& e) {
             EXPECT_EQ(e.Visible("MProduccion"), false);
             EXPECT_EQ(e.Visible("MProyectos"), false);
             EXPECT_EQ(e.Visible("MMoldesCeramicos"), std::nullopt);
         }},
        {"periodo 2010", [] { TAp().Periodo = "2010"; },
         [](const EstadoGrabado& e) {
             // In 2010 the semester items are left as designed, while the 2026 baseline hides
             // them.
             for (const char* i : {"MCAMBIOSEMESTRE1", "MCAMBIOSEMESTRE3", "MCAMBIOSEMESTRE4"})
                 EXPECT_EQ(e.Visible(i), std::nullopt) << i;
         }},
        {"venta en ruta", [&] { si(OpVentas().AutoVentaCV); },
         [](const EstadoGrabado& e) { EXPECT_TRUE(e.autoVenta); }},
        {"peluquería", [&] { si(TAp().Peluqueria); },
         [](const EstadoGrabado& e) {
             // The hairdressing trade changes both the menu and the caption of the menu-design
             // button.
             EXPECT_EQ(e.menu, "MMenuPeluqueria");
             EXPECT_EQ(e.botones.at("SBConfeccionMenus"), "Clientes");
         }},
        {"peluquería y cunicultor",
         [&] {
             si(TAp().Peluqueria);
             si(TAp().Cunicultor);
         },
         [](const EstadoGrabado& e) { EXPECT_EQ(e.menu, "MMenuCunicultor"); }},
        {"peluquería y reparación",
         [&] {
             si(TAp().Peluqueria);
             si(OpVentas().ReparacionCV);
         },
         [](const EstadoGrabado& e) {
             // Repair takes the menu over from hairdressing, but the button caption still follows
             // hairdressing.
             EXPECT_EQ(e.menu, "MMenuReparacion");
             EXPECT_EQ(e.Visible("MOrdenesReparacion"), std::nullopt);
             EXPECT_EQ(e.botones.at("SBConfeccionMenus"), "Clientes");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();  // a fresh set of modules: every option back to its default
        // Every case runs at 1024 width; Aplica copies this value into the recorder, and it is
        // restored to 1280 afterwards.
        ancho = 1024;
        c.pon();
        const EstadoGrabado e = Aplica(c.primera);
        c.comprueba(e);
        ancho = 1280;
    }
}

TEST_F(ReglasOpcionesTest, LaPantallaTactilSoloSeDesplazaEnPantallasDe1024) {
    OpVentas().PantallaTactilCV = "Si";
    // At 1280 the buttons are shown but not shifted; at 1024 the same option shifts them once.
    EXPECT_EQ(Aplica().desplazamientos, 0);
    ancho = 1024;
    EXPECT_EQ(Aplica().desplazamientos, 1);
}

// The laboratory edition on the template company: its parameters and agenda need the database.
class EmpresaReglasLaboratorio : public pruebas::ConModulosEmpresa {};

TEST_F(EmpresaReglasLaboratorio, ElLaboratorioPoneSuMenuYSusInterruptoresFijos) {
    // The company fixture's database makes this the laboratory edition, unlike the plain fixture
    // above.
    ASSERT_EQ(TAp().EdicionCompleta, 1);
    // Both switches are set opposite to their fixed values, so the checks below show that the
    // rules force them back ("No" and "Si").
    OpVentas().VehiculoLV = "Si";
    OpVentas().RepresentanteCV = "No";
    OpModulos().TrabajoParcialPR = "Si";  // reloaded from the company, where it is not "Si"
    EstadoGrabado e;
    AplicaReglasOpciones(DMFactu(), e, true);
    EXPECT_EQ(e.menu, "MMenuKestrima");
    // llamadas shows the general menu being set before the laboratory menu replaces it.
    EXPECT_TRUE(e.llamadas.indexOf("menu MMenuFacturacion") < e.llamadas.indexOf("menu MMenuKestrima"));
    EXPECT_EQ(e.Visible("MTrabajosParciales"), false);
    EXPECT_EQ(e.Visible("MAlbaranarOrdenes"), false);
    EXPECT_EQ(OpVentas().VehiculoLV.texto(), "No");
    EXPECT_EQ(OpVentas().RepresentanteCV.texto(), "Si");
    EXPECT_EQ(OpVentas().FormaPagoCV.texto(), "Si");
    EXPECT_EQ(OpVentas().CentroCosteCV.texto(), "No");
    EXPECT_TRUE(mensajes->mensajes.empty());

    // A trade menu still replaces the laboratory's.
    TAp().Peluqueria = "Si";
    EstadoGrabado p;
    // A later activation (primera false) with hairdressing still ends on the trade's menu.
    AplicaReglasOpciones(DMFactu(), p, false);
    EXPECT_EQ(p.menu, "MMenuPeluqueria");
}

}  // namespace
