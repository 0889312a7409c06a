// The masters hub's option combo and entry operations: the option lists of the two editions, the
// actions that choose a list, the list tools' actions, and the operations the main menu calls.
#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QToolButton>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// True only when the ceramic-moulds option holds exactly "Si". The comparison is case-sensitive,
// so "si" or "SI" give false. It picks product kind 76 over 29 and decides whether the drawings
// button is shown.
bool MoldesCeramicos() { return OpModulos().MoldesCeramicosPR == QLatin1String("Si"); }

}  // namespace

// Captions of the general edition's option list, returned in this order. A caption triggers
// something through EjecutaOpcion only when an action with the same text, case ignored, has been
// added to this widget.
QStringList THCONSULTAS::OpcionesGenerales() {
    return {QStringLiteral("Clientes"),
            QStringLiteral("Referencias Clientes"),
            QStringLiteral("Proveedores"),
            QStringLiteral("Articulos"),
            QStringLiteral("Articulos Ultra Rapido"),
            QStringLiteral("Articulos Obsoletos"),
            QStringLiteral("Articulos MultiAlmacen"),
            QStringLiteral("Extracto Articulo"),
            QStringLiteral("Articulos Stock Piezas"),
            QStringLiteral("Productos y Escandallos"),
            QStringLiteral("Azulejos"),
            QStringLiteral("Azulejos Obsoletos"),
            QStringLiteral("Recalcular Stock Unitario"),
            QStringLiteral("Cambio Valoración"),
            QStringLiteral("Periódicos"),
            QStringLiteral("Precios Especiales"),
            QStringLiteral("Precios Aridos Granel"),
            QStringLiteral("Precios Mensajeria"),
            QStringLiteral("Lista MultiAlmacen"),
            QStringLiteral("Extracto Ventas Cliente"),
            QStringLiteral("Extracto Ventas Articulo"),
            QStringLiteral("Extracto Compras Articulo"),
            QStringLiteral("Datos al portapapeles"),
            QStringLiteral("Multi Códigos"),
            QStringLiteral("Numera Códigos"),
            QStringLiteral("Riesgo Cliente"),
            QStringLiteral("Partidas"),
            QStringLiteral("Agenda"),
            QStringLiteral("Cambio Familia")};
}

// Captions of the laboratory edition. "Proveedores" and "Clientes" also appear in the general
// list, so both editions reach the same actions for them.
QStringList THCONSULTAS::OpcionesLaboratorio() {
    return {QStringLiteral("Prepara Clínicas"),
            QStringLiteral("Pacientes"),
            QStringLiteral("Clínicas"),
            QStringLiteral("Doctores"),
            QStringLiteral("Materiales"),
            QStringLiteral("Materiales Obsoletos"),
            QStringLiteral("Productos"),
            QStringLiteral("Productos Obsoletos"),
            QStringLiteral("Proveedores"),
            QStringLiteral("Clientes"),
            QStringLiteral("Pone VISIBLE Material Escandallos"),
            QStringLiteral("Pone INVISIBLE Material Escandallos"),
            QStringLiteral("Mover Pacientes de una Clínica a Otra"),
            QStringLiteral("Saca Precios Productos"),
            QStringLiteral("Recupera Precios Productos")};
}

// ---------------------------------------------------------------------------------------------
// Actions

void THCONSULTAS::Opcion(const QString& Caption, std::function<void()> Manejador) {
    // The action's parent is the hub, so it lives as long as the hub does. addAction puts it in
    // actions(), which is what EjecutaOpcion searches by text.
    auto* a = new QAction(Caption, this);
    addAction(a);
    // A menu option is a user command: on a failure the list stays as it was.
    connect(a, &QAction::triggered, this,
            [Caption, m = std::move(Manejador)] { shell::EjecutaComando(lcMaestros, Caption, m); });
}

// Builds an action the same way Opcion does, with two differences. The command name reaches
// EjecutaComando as UTF-8 bytes of the caption. The temporary those bytes come from lasts only for
// that call.
void THCONSULTAS::Herramienta(const QString& Caption, std::function<void()> Manejador) {
    auto* a = new QAction(Caption, this);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, Caption, m = std::move(Manejador)] {
        shell::EjecutaComando(lcMaestros, Caption.toUtf8().constData(), m);
    });
}

// The grids are connected first, then one action per caption. Each call adds a fresh set of
// actions, so it runs once per hub.
void THCONSULTAS::ConectaAcciones() {
    ConectaRejillas();

    Opcion(QStringLiteral("Clientes"), [this] { ListaClientes(0); });
    // The kind is set to 3 before PonEtiqueta so the label reads the suppliers' kind. The list
    // loads only when the page changes, so choosing the option again on the suppliers page keeps
    // the rows as they are.
    Opcion(QStringLiteral("Proveedores"), [this] {
        BSScanner->show();
        DMFactu().TipoConsulta = 3;
        PonEtiqueta();
        if (!EsPaginaActiva(TProveedores)) {
            Activa(TProveedores);
            CargaProveedores();
        }
        Enfoca(BProveedores);
    });
    // ListaArticulos takes the kind, whether to reload every time, and the obsolete flag: 0
    // active, 1 obsolete, -1 leave VerObsoletos unchanged. For example, "Articulos Obsoletos"
    // gives kind 2, VerObsoletos 1 and a reload.
    Opcion(QStringLiteral("Articulos"), [this] { ListaArticulos(2, true, 0); });
    Opcion(QStringLiteral("Articulos Obsoletos"), [this] { ListaArticulos(2, true, 1); });
    Opcion(QStringLiteral("Partidas"), [this] { ListaArticulos(64, true, 0); });
    // Kinds 4 and 45 pass false and -1. They reload only when arriving from another page, and they
    // keep whatever obsolete flag the articles list had.
    Opcion(QStringLiteral("Articulos MultiAlmacen"), [this] { ListaArticulos(4, false, -1); });
    Opcion(QStringLiteral("Multi Códigos"), [this] { ListaArticulos(45, false, -1); });
    // The kind is chosen when the option runs, not when it is connected. So a change to the moulds
    // option takes effect on the next click: 76 when it is "Si", otherwise 29.
    Opcion(QStringLiteral("Productos y Escandallos"),
           [this] { ListaArticulos(MoldesCeramicos() ? 76 : 29, true, -1); });
    // The kind is not set here. MuestraArticulos keeps 29, 64, 65 or 76 and turns any other kind
    // into 2, and it reloads every time.
    Opcion(QStringLiteral("Articulos Ultra Rapido"), [this] {
        if (!EsPaginaActiva(TBArticulos)) Activa(TBArticulos);
        MuestraArticulos();
        Enfoca(BArticulos, true);
    });
    // Shared by both tiles options. They differ only in which loader runs, and they always reload,
    // unlike Proveedores.
    const auto azulejos = [this](bool obsoletos) {
        DMFactu().TipoConsulta = 48;
        PonEtiqueta();
        if (!EsPaginaActiva(TAzulejo)) Activa(TAzulejo);
        if (obsoletos)
            CargaAzulejosObsoletos();
        else
            CargaAzulejos();
        Enfoca(BAzulejo);
    };
    Opcion(QStringLiteral("Azulejos"), [azulejos] { azulejos(false); });
    Opcion(QStringLiteral("Azulejos Obsoletos"), [azulejos] { azulejos(true); });
    // Kinds 18, 12 and 19 share the clients page with kind 0. Moving from "Clientes" to
    // "Periódicos" while TClientes is already showing changes the kind and label but does not call
    // CargaClientes.
    Opcion(QStringLiteral("Periódicos"), [this] { ListaClientes(18); });
    Opcion(QStringLiteral("Precios Mensajeria"), [this] { ListaClientes(12); });
    Opcion(QStringLiteral("Referencias Clientes"), [this] { ListaClientes(19); });
    // Kinds 17 and 56 go through the access check of PreciosEspeciales before the clients page
    // opens.
    Opcion(QStringLiteral("Precios Especiales"), [this] { PreciosEspeciales(17); });
    Opcion(QStringLiteral("Precios Aridos Granel"), [this] { PreciosEspeciales(56); });

    // Switches the page if needed and then runs the page's Muestra* function. That function sets
    // its own kind (50 to 55), switches again, loads and sets the label. The grid is then focused
    // with row selection.
    const auto laboratorio = [this](QWidget* pagina, TIBGridGet* rejilla, const std::function<void()>& muestra) {
        if (!EsPaginaActiva(pagina)) Activa(pagina);
        muestra();
        Enfoca(rejilla, true);
    };
    Opcion(QStringLiteral("Pacientes"),
           [=, this] { laboratorio(TPacientes, BPacientes, [this] { MuestraPacientes(); }); });
    Opcion(QStringLiteral("Clínicas"), [=, this] { laboratorio(TClinicas, BClinica, [this] { MuestraClinicas(); }); });
    Opcion(QStringLiteral("Doctores"), [=, this] { laboratorio(TDoctores, BDoctor, [this] { MuestraDoctores(); }); });
    Opcion(QStringLiteral("Materiales"),
           [=, this] { laboratorio(TMaterial, BMaterial, [this] { MuestraMateriales(false); }); });
    Opcion(QStringLiteral("Materiales Obsoletos"),
           [=, this] { laboratorio(TMaterial, BMaterial, [this] { MuestraMateriales(true); }); });
    Opcion(QStringLiteral("Productos"),
           [=, this] { laboratorio(TProducto, BProducto, [this] { MuestraProductos(false); }); });
    Opcion(QStringLiteral("Productos Obsoletos"),
           [=, this] { laboratorio(TProducto, BProducto, [this] { MuestraProductos(true); }); });

    // The list tools.
    Herramienta(QStringLiteral("Extracto Ventas Articulo"), [this] { ExtractoVentasArticuloExecute(); });
    Herramienta(QStringLiteral("Extracto Compras Articulo"), [this] { ExtractoComprasArticuloExecute(); });
    Herramienta(QStringLiteral("Extracto Articulo"), [this] { ExtractoArticuloExecute(); });
    Herramienta(QStringLiteral("Extracto Ventas Cliente"), [this] { ExtractoVentasClienteExecute(); });
    Herramienta(QStringLiteral("Lista MultiAlmacen"), [this] { ListaMultiAlmacenExecute(); });
    Herramienta(QStringLiteral("Numera Códigos"), [this] { NumeraCodigosExecute(); });
    Herramienta(QStringLiteral("Riesgo Cliente"), [this] { RiesgoClienteExecute(); });

    // The remaining groups connect after the options. ConectaPlanos adds the two product
    // price-file tools to the same action list.
    ConectaClinicas();
    ConectaHerramientasArticulos();
    ConectaPlanos();
    ConectaContactos();
}

// The match ignores case, so "clientes" finds "Clientes". The caption as given, not the action's
// text, is handed to the menu combo, which does the running. The result only says whether a
// matching action exists.
bool THCONSULTAS::EjecutaOpcion(const QString& Caption) {
    for (const QAction* a : actions()) {
        if (a->text().compare(Caption, Qt::CaseInsensitive) != 0) continue;
        MCConsultas->EjecutaAccion(Caption);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The option handlers' shared steps

bool THCONSULTAS::EsPaginaActiva(const QWidget* Pagina) const { return PFicheros->currentWidget() == Pagina; }

// Only changes the visible page. Loading and the kind are left to the caller.
void THCONSULTAS::Activa(QWidget* Pagina) { PFicheros->setCurrentWidget(Pagina); }

// With PorFilas the grid selects whole rows. Otherwise only the keyboard focus moves.
void THCONSULTAS::Enfoca(TIBGridGet* Rejilla, bool PorFilas) {
    Rejilla->setFocus(Qt::OtherFocusReason);
    if (PorFilas) Rejilla->ActivaSeleccionFila();
}

// The kind is set before PonEtiqueta so the label matches. Rows reload only when the clients page
// was not already showing.
void THCONSULTAS::ListaClientes(quint8 Tipo) {
    DMFactu().TipoConsulta = Tipo;
    PonEtiqueta();
    if (!EsPaginaActiva(TClientes)) {
        Activa(TClientes);
        CargaClientes();
    }
    Enfoca(BClientes);
}

// Example: Partidas passes (64, true, 0). The kind becomes 64 and VerObsoletos 0, the articles
// page is activated and CargaArticulos runs even if that page was already showing.
void THCONSULTAS::ListaArticulos(quint8 Tipo, bool CargaSiempre, int Obsoletos) {
    DMFactu().TipoConsulta = Tipo;
    if (Obsoletos >= 0) VerObsoletos = static_cast<quint8>(Obsoletos);
    PonEtiqueta();
    if (CargaSiempre || !EsPaginaActiva(TBArticulos)) {
        Activa(TBArticulos);
        CargaArticulos();
    }
    Enfoca(BArticulos);
}

// The user's profile must have access to "PreciosEspeciales". When it does not, a warning is shown
// and the kind and page stay as they were.
void THCONSULTAS::PreciosEspeciales(quint8 Tipo) {
    if (!DMFactu().TieneAcceso(TAp().PerfilUsuario, QStringLiteral("PreciosEspeciales"))) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Usuario No Autorizado ..."));
        return;
    }
    ListaClientes(Tipo);
}

// ---------------------------------------------------------------------------------------------
// Entry operations of the main menu

void THCONSULTAS::MuestraClientes() {
    // Kind 0 is set unconditionally and the list always reloads. processEvents lets the page
    // switch paint before the load, and the label is set last.
    DMFactu().TipoConsulta = 0;
    Activa(TClientes);
    QCoreApplication::processEvents();
    Enfoca(BClientes);
    CargaClientes();
    PonEtiqueta();
}

// Unlike the clients entry, this one leaves the label untouched.
void THCONSULTAS::MuestraProveedores() {
    DMFactu().TipoConsulta = 3;
    Activa(TProveedores);
    Enfoca(BProveedores);
    QCoreApplication::processEvents();
    CargaProveedores();
}

// Kinds 29, 64, 65 and 76 survive so a product, partidas or epigraph list reopens under its own
// kind. Anything else, for example 0 or 48, becomes 2.
void THCONSULTAS::MuestraArticulos() {
    if (MoldesCeramicos()) SBGestionPlano->show();
    TDMFactu& f = DMFactu();
    if (f.TipoConsulta != 29 && f.TipoConsulta != 64 && f.TipoConsulta != 65 && f.TipoConsulta != 76)
        f.TipoConsulta = 2;
    Activa(TBArticulos);
    Enfoca(BArticulos, true);
    CargaArticulos();
    PonEtiqueta();
}

// Kind 48 with a full reload, without a label update.
void THCONSULTAS::MuestraAzulejos() {
    DMFactu().TipoConsulta = 48;
    Activa(TAzulejo);
    Enfoca(BAzulejo);
    QCoreApplication::processEvents();
    CargaAzulejos();
}

// The agenda is kind 77. Its page is TabAgenda and its grid BAgenda.
void THCONSULTAS::MuestraAgenda() {
    DMFactu().TipoConsulta = 77;
    Activa(TabAgenda);
    QCoreApplication::processEvents();
    Enfoca(BAgenda);
    CargaAgenda();
    PonEtiqueta();
}

// Kinds 50, 51, 52, 54 and 55 follow the same order: set the kind, switch the page, paint, focus
// with row selection, load, label.
void THCONSULTAS::MuestraPacientes() {
    DMFactu().TipoConsulta = 50;
    Activa(TPacientes);
    QCoreApplication::processEvents();
    Enfoca(BPacientes, true);
    CargaPacientes();
    PonEtiqueta();
}

void THCONSULTAS::MuestraClinicas() {
    DMFactu().TipoConsulta = 51;
    Activa(TClinicas);
    QCoreApplication::processEvents();
    Enfoca(BClinica, true);
    CargaClinicas();
    PonEtiqueta();
}

void THCONSULTAS::MuestraDoctores() {
    DMFactu().TipoConsulta = 52;
    Activa(TDoctores);
    QCoreApplication::processEvents();
    Enfoca(BDoctor, true);
    CargaDoctores();
    PonEtiqueta();
}

// Without an argument the materials list shows the non-obsolete ones.
void THCONSULTAS::MuestraMateriales() { MuestraMateriales(false); }

void THCONSULTAS::MuestraMateriales(bool Obsoletos) {
    DMFactu().TipoConsulta = 54;
    Activa(TMaterial);
    QCoreApplication::processEvents();
    Enfoca(BMaterial, true);
    CargaMateriales(Obsoletos);
    PonEtiqueta();
}

// Without an argument the products list shows the non-obsolete ones.
void THCONSULTAS::MuestraProductos() { MuestraProductos(false); }

void THCONSULTAS::MuestraProductos(bool Obsoletos) {
    DMFactu().TipoConsulta = 55;
    Activa(TProducto);
    QCoreApplication::processEvents();
    Enfoca(BProducto, true);
    CargaProductos(Obsoletos);
    PonEtiqueta();
}
