// The main window's five menus, built once from their tables: switching menu puts another one's
// top menus on the bar and wakes its hidden shortcuts. The routines the window runs itself (change
// of session, backups, exit) are registered with the dispatch here.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/CopiasSeguridad.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/RutinasMenu.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACIONMenus.h"

// Builds each table from MenusPrincipales once into porNombre. The item lambda reads despacho_
// only when an item is triggered, so the dispatch must exist by the first click, not at this
// point.
void THMENUFACTURACION::CreaMenus() {
    menus_ = std::make_unique<Menus>();
    for (const DefinicionMenu& d : MenusPrincipales())
        menus_->porNombre[d.Nombre] = ConstruyeMenus(d, this, [this](const ItemMenu& i) { despacho_->Ejecuta(i); });
    // Until the start-up has logged somebody in, the bar offers nothing.
    MuestraSuperiores(QStringLiteral("MMenuFacturacion"), false);
    // menuActual_ is still empty here, so the same-menu check in PonMenu does not stop this first
    // call and no earlier menu has shortcuts to switch off.
    PonMenu(QStringLiteral("MMenuFacturacion"));
}

void THMENUFACTURACION::RegistraRutinas() {
    DespachoMenu& d = *despacho_;
    // Each routine is kept under its handler's name; several names below share one routine.
    const auto rutina = [&d](const char* manejador, std::function<void()> r) {
        d.RegistraRutina(QLatin1String(manejador), std::move(r));
    };
    rutina("Salida1Click", [this] { Salida1Click(); });

    // These lambdas read cambios_ only when run, so the session changes need to exist by the first
    // choice of an item, not at registration.
    rutina("CambioUsuario1Click", [this] { cambios_->CambioUsuario(); });
    rutina("CambioEmpresa1Click", [this] { cambios_->CambioEmpresa(); });
    rutina("CambioEmpresa2Click", [this] { cambios_->CambioEmpresaLaboratorio(); });
    rutina("CambioPeriodo1Click", [this] { cambios_->CambioPeriodo(); });
    rutina("CambioPeriodo3Click", [this] { cambios_->CambioPeriodoOficios(); });
    rutina("MOtraUnidadClick", [this] { cambios_->OtraUnidad(); });
    rutina("NuevaEmpresa1Click", [this] { cambios_->NuevaEmpresa(); });
    rutina("MAPruebaClick", [this] { cambios_->CambioABaseDatos(QStringLiteral("DEMOKESTRIMA.FDB")); });
    rutina("MAKestrimaClick", [this] { cambios_->CambioABaseDatos(QStringLiteral("KESTRIMA.FDB")); });
    rutina("IraDalmuro981Click", [this] { cambios_->IrADalmuro98(); });

    // The menu routines live as long as the dispatch that runs them.
    const auto rm = std::make_shared<RutinasMenu>(dm_, d, *this, FechaSinBarras);
    // Six handler names, held in different menus, all run the same change of semester.
    for (const char* h : {"MCAMBIOSEMESTRE1Click", "MCAMBIOSEMESTRE3Click", "MCAMBIOSEMESTRE4Click",
                          "CambioSEMESTRE2Click", "CAMBIOSEMESTRE5Click", "CAMBIOSEMESTRE6Click"})
        rutina(h, [rm] { rm->CambioSemestre(); });
    rutina("FechaparaListados1Click", [rm] { rm->FechaListados(); });
    rutina("FechaparaListados3Click", [rm] { rm->FechaListados(); });
    rutina("MDisenoTicketClick", [rm] { rm->DisenoTicket(); });
    rutina("Versin1Click", [rm] { rm->Version(); });
    rutina("Version1Click", [rm] { rm->Version(); });
    rutina("AyudaenLinea1Click", [rm] { rm->Ayuda(); });
    rutina("AsistenciaRemotaporIP1Click", [rm] { rm->AsistenciaRemota(); });
    rutina("ActualizaporInternet1Click", [rm] { rm->ActualizacionInternet(); });
    rutina("ActualizacinporInternet1Click", [rm] { rm->ActualizacionInternet(); });
    rutina("EstadsticasBuques1Click", [rm] { rm->EstadisticasBuques(); });

    // One routine shared by two handler names; the laboratory's name below passes false and its
    // own wording.
    const auto copia = [this] {
        copias_->MenuCopiaSeguridad(true, QStringLiteral("Es Ud. Seguro de Realizar Copia de Seguridad ..."));
    };
    rutina("CopiaSeguridad1Click", copia);
    rutina("CopiaSeguridad2Click", copia);
    // The laboratory menu's own words.
    rutina("CopiasSeguridad1Click", [this] {
        copias_->MenuCopiaSeguridad(false, QStringLiteral("Es Ud. Seguro de Realizar Copia de Segurdidad ..."));
    });
    const auto restaura = [this] {
        // The title is rebuilt only when the restore returns true; otherwise it stays as it was.
        if (copias_->MRestauraCopiaSeguridad())
            setWindowTitle(dm_.MontaTitulo(QStringLiteral("Menu Facturación y Almacen ")));
    };
    rutina("MRestauraCopiaSeguridadClick", restaura);
    rutina("RestauraCopiaSeguridad2Click", restaura);
    rutina("RestauraCopiaSeguridad3Click", restaura);
    rutina("AnulaVersion1Click", [this] { copias_->AnulaVersion(true); });
    rutina("AnulaVersion2Click", [this] { copias_->AnulaVersion(true); });
    rutina("AnulaVersin1Click", [this] { copias_->AnulaVersion(false); });
}

// Switching from menu A to B: A's shortcuts go off, B's top menus go on the bar, B's shortcuts
// come on, and menuActual_ becomes B.
void THMENUFACTURACION::PonMenu(const QString& Menu) {
    const auto m = menus_->porNombre.find(Menu);
    if (m == menus_->porNombre.end()) {
        // An unknown name leaves the bar, the shortcuts and menuActual_ untouched.
        qCWarning(lcShell, "La ventana principal no tiene el menú %s", qUtf8Printable(Menu));
        return;
    }
    // Asking again for the menu already shown does nothing, so its shortcuts are not switched off
    // and on again.
    if (Menu == menuActual_) return;
    if (const auto antes = menus_->porNombre.find(menuActual_); antes != menus_->porNombre.end())
        ActivaAtajos(antes->second, false);
    PonEnBarra(menuBar(), m->second);
    ActivaAtajos(m->second, true);
    menuActual_ = Menu;
}

// Null for an unknown menu or an item that menu lacks; no other menu is searched.
QAction* THMENUFACTURACION::Accion(const QString& Menu, const QString& Nombre) const {
    const auto m = menus_->porNombre.find(Menu);
    if (m == menus_->porNombre.end()) return nullptr;
    const auto a = m->second.Acciones.find(Nombre);
    return a == m->second.Acciones.end() ? nullptr : a->second;
}

// The menu shown wins; otherwise the first menu in porNombre's order (std::map, by name) that
// holds the item. With the item in menus B and C: shown C gives C's, shown A gives B's.
QAction* THMENUFACTURACION::Accion(const QString& Nombre) const {
    if (QAction* a = Accion(menuActual_, Nombre)) return a;
    for (const auto& [menu, construidos] : menus_->porNombre)
        if (QAction* a = Accion(menu, Nombre)) return a;
    return nullptr;
}

namespace {

// Every menu's item of that name; the rules name items that several menus may hold.
template <class F>
void EnCadaMenu(const std::map<QString, MenusConstruidos>& menus, const QString& Item, F&& f) {
    // Acts on every menu that holds the item, in name order; when none holds it nothing happens
    // and nothing is logged.
    for (const auto& [menu, construidos] : menus) {
        const auto a = construidos.Acciones.find(Item);
        if (a != construidos.Acciones.end()) f(a->second);
    }
}

}  // namespace

// The visibility changes in every menu holding the item, including menus not on the bar now.
void THMENUFACTURACION::MuestraItem(const QString& Item, bool Visible) {
    EnCadaMenu(menus_->porNombre, Item, [Visible](QAction* a) { a->setVisible(Visible); });
}

void THMENUFACTURACION::HabilitaItem(const QString& Item, bool Habilitado) {
    EnCadaMenu(menus_->porNombre, Item, [Habilitado](QAction* a) { a->setEnabled(Habilitado); });
}

void THMENUFACTURACION::MuestraTituloItem(const QString& Item, const QString& Titulo) {
    EnCadaMenu(menus_->porNombre, Item, [&Titulo](QAction* a) { a->setText(Titulo); });
}

// An unknown menu is ignored without a warning, unlike PonMenu.
void THMENUFACTURACION::MuestraSuperiores(const QString& Menu, bool Visibles) {
    const auto m = menus_->porNombre.find(Menu);
    if (m == menus_->porNombre.end()) return;
    // Only the top menus' actions are hidden, so the QMenu objects and their items stay as they
    // are.
    for (QMenu* superior : m->second.Superiores) superior->menuAction()->setVisible(Visibles);
}
