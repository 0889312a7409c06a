// The entity menu of the search (switching the open window to another entity) and the saved
// column layouts of its three document and price grids.
#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QKeySequence>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

constexpr int kSinTipo = -1;  // the action leaves the kind as it is

enum class Clase : quint8 { Entidad, ExtractoVentas, Parrilla };

struct AccionEntidad {
    const char* Nombre;   // the action's object name
    const char* Texto;    // its caption: what the menu entries name
    const char* Atajo;    // "" for none
    int Tipo;             // the kind it sets
    const char* Pestana;  // the tab whose preparation it runs
    Clase Que = Clase::Entidad;
};

// The entity actions of the window. "Tallas y Colores" also prepares its tab: a kind that the
// search box would run on a tab not shown is worse than a switch the user sees.
const AccionEntidad kAcciones[] = {
    {"Clientes", "Clientes", "", 0, "TClientes"},
    {"Proveedores", "Proveedores", "", 3, "TProveedores"},
    {"Articulos", "Articulos", "", 2, "TabArticulos"},
    {"MultiAlmacen", "MultiAlmacen", "", 4, "TabArticulos"},
    {"DocumentosVentas", "Documentos Ventas", "", 5, "TCabecerasVentas"},
    {"DocumentosCompras", "Documentos Compras", "", 14, "TCabecerasCompras"},
    {"FormasPago", "Formas Pago", "", 1, "TFormasPago"},
    {"CobrosPendientes", "Cobros Pendientes", "", 11, "TCobrosPendientes"},
    {"PagosPendientes", "Pagos Pendientes", "", 30, "TPagosPendientes"},
    {"Representantes", "Representantes", "", 10, "TRepresentantes"},
    {"ReferenciasClientes", "Referencias Clientes", "", 19, "TReferenciasClientes"},
    {"Cuentas", "Cuentas", "", 8, "TabCuentas"},
    {"CentrosCoste", "Centros Coste", "", 20, "TCentrosCoste"},
    {"ZonasVenta", "Zonas Venta", "", 21, "TZonasVenta"},
    {"Divisas", "Divisas", "", 22, "TDivisas"},
    {"AgenciasTTe", "Agencias TTe", "", 23, "TAgenciasTTe"},
    {"DocumentosTraspasesMultiAlmacen", "Documentos Traspases MultiAlmacen", "", 24, "TabTraspases"},
    {"DocumentosRegularizacionesStocks", "Documentos Regularizaciones Stocks", "", 25, "TabRegulaStocks"},
    {"ArticulosPrecios", "Articulos Precios", "F11", 26, "TArticulosPrecios"},
    {"PedidosCompras", "Pedidos Compras", "", 28, "TPedidosCompras"},
    {"PedidosVentas", "Pedidos Ventas", "", 27, "TPedidosVentas"},
    {"LineasProduccion", "Lineas Producción", "", 74, "TabLineasPro"},
    {"Formato", "Formato", "", 32, "TFormato"},
    {"Color", "Color", "", 34, "TColor"},
    {"Calidad", "Calidad", "", 33, "TCalidad"},
    {"TarifasPrecios", "Tarifas Precios", "", 16, "TTarifasPrecio"},
    {"TarifasTanto", "Tarifas Tanto", "", 15, "TTarifasPrecio"},
    {"Conceptos", "Conceptos", "", 35, "TConceptos"},
    {"Vehiculos", "Vehiculos", "", 37, "TVehiculo"},
    {"Apuntes", "Apuntes", "", 38, "TApunte"},
    {"Almacenes", "Almacenes", "", 9, "TAlmacen"},
    {"GastosAutonomos", "Gastos Autonomos", "", 41, "TGastoAutonomo"},
    {"DiarioAutonomos", "Diario Autónomos", "", 42, "TAutonomos"},
    {"LibrodeBancos", "Libro de Bancos", "", 43, "TApuntesBanco"},
    {"MultiCodigos", "Multi Códigos", "", 45, "TMultiCodigo"},
    {"GastoIngreso", "Gastos Ingresos", "", 46, "TGastoIngreso"},
    {"Ubicaciones", "Ubicaciones", "", 47, "TUbicacion"},
    {"ProcesadorTextos", "Procesador Textos", "", 49, "TBGraficos"},
    {"Pacientes", "Pacientes", "", 50, "TPacientes"},
    {"Clinicas", "Clinicas", "", 51, "TClinica"},
    {"Doctores", "Doctores", "", 52, "TDoctor"},
    {"Materiales", "Materiales", "", 54, "TMaterial"},
    {"Material", "Material", "", 55, "TProducto"},
    {"ExtractoVentas", "Extracto Ventas", "", kSinTipo, "TExtractoVentas", Clase::ExtractoVentas},
    {"TallasColores", "Tallas y Colores", "", 60, "TabTallasColores"},
    {"RedimensionarParrilla", "RedimensionarParrilla", "Ctrl+G", kSinTipo, "", Clase::Parrilla},
};

// The menu's entries. Some name no action ("Coste Nivel", "Hojas de Calculo", "Productos",
// "Operarios"): choosing them does nothing, as in the menu of every other form.
const char* const kEntradasEstandar[] = {
    "Clientes",
    "Proveedores",
    "Articulos",
    "MultiAlmacen",
    "Documentos Compras",
    "Documentos Ventas",
    "Cobros Pendientes",
    "Pagos Pendientes",
    "Formas Pago",
    "Representantes",
    "Cuentas",
    "Conceptos",
    "Referencias Clientes",
    "Centros Coste",
    "Divisas",
    "Agencias TTe",
    "Zonas Venta",
    "Documentos Traspases MultiAlmacen",
    "Documentos Regularizaciones Stocks",
    "Pedidos Compras",
    "Pedidos Ventas",
    "Coste Nivel",
    "Formato",
    "Color",
    "Calidad",
    "Tarifas Precios",
    "Tarifas Tanto",
    "Vehiculos",
    "Apuntes",
    "Almacenes",
    "Diario Autónomos",
    "Libro De Bancos",
    "Multi Códigos",
    "Gastos Ingresos",
    "Ubicaciones",
    "Procesador Textos",
    "Hojas de Calculo",
    "Productos",
    "Tallas y Colores",
};
const char* const kEntradasPrecios[] = {"Articulos Precios", "Extracto Ventas"};
const char* const kEntradasLaboratorio[] = {"Pacientes",  "Clinicas",  "Doctores",
                                            "Materiales", "Productos", "Operarios"};

// The entry that stands for each kind in the menu.
struct MarcaTipo {
    int Tipo;
    const char* Entrada;
};
const MarcaTipo kMarcas[] = {
    {0, "Clientes"},
    {1, "Formas Pago"},
    {2, "Articulos"},
    {3, "Proveedores"},
    {4, "MultiAlmacen"},
    {5, "Documentos Ventas"},
    {8, "Cuentas"},
    {44, "Cuentas"},
    {9, "Almacenes"},
    {10, "Representantes"},
    {11, "Cobros Pendientes"},
    {14, "Documentos Compras"},
    {15, "Tarifas Tanto"},
    {16, "Tarifas Precios"},
    {19, "Referencias Clientes"},
    {20, "Centros Coste"},
    {21, "Zonas Venta"},
    {22, "Divisas"},
    {23, "Agencias TTe"},
    {24, "Documentos Traspases MultiAlmacen"},
    {25, "Documentos Regularizaciones Stocks"},
    {26, "Articulos Precios"},
    {27, "Pedidos Ventas"},
    {28, "Pedidos Compras"},
    {30, "Pagos Pendientes"},
    {31, "Modelo"},
    {32, "Formato"},
    {33, "Calidad"},
    {34, "Color"},
    {35, "Conceptos"},
    {37, "Vehiculos"},
    {38, "Apuntes"},
    {41, "Gastos Autonomos"},
    {42, "Diario Autónomos"},
    {43, "Libro De Bancos"},
    {46, "Gastos Ingresos"},
    {53, "Operarios"},
    {57, "Articulos Granel"},
    {58, "Articulos Ensacado"},
    {59, "Articulos Costes"},
    {60, "Tallas y Colores"},
    {74, "Coste Nivel"},
};

const AccionEntidad* AccionDeTexto(const QString& texto) {
    for (const AccionEntidad& a : kAcciones)
        if (QString::fromUtf8(a.Texto).toUpper() == texto.toUpper()) return &a;
    return nullptr;
}

// The actions go into ActionList1 (whatever kind of holder the window made of it) and, for their
// shortcuts, onto the window itself when the holder is no widget.
void AseguraAcciones(THBUSCARGENERAL& f) {
    QObject* lista = f.ActionList1 ? f.ActionList1 : &f;
    if (lista->findChild<QAction*>(QStringLiteral("Clientes"))) return;  // made already
    auto* widget = qobject_cast<QWidget*>(lista);
    auto* grupo = qobject_cast<QActionGroup*>(lista);
    for (const AccionEntidad& a : kAcciones) {
        if (auto* hecha = lista->findChild<QAction*>(QString::fromLatin1(a.Nombre))) {
            // The window made it with its handler: only the shortcut is ours to give.
            if (*a.Atajo && hecha->shortcut().isEmpty()) {
                hecha->setShortcut(QKeySequence(QString::fromLatin1(a.Atajo)));
                hecha->setShortcutContext(Qt::WindowShortcut);
            }
            continue;
        }
        auto* accion = new QAction(QString::fromUtf8(a.Texto), lista);
        accion->setObjectName(QString::fromLatin1(a.Nombre));
        if (*a.Atajo) accion->setShortcut(QKeySequence(QString::fromLatin1(a.Atajo)));
        accion->setShortcutContext(Qt::WindowShortcut);
        if (widget)
            widget->addAction(accion);
        else
            f.addAction(accion);
        if (grupo) {
            grupo->setExclusive(false);
            grupo->addAction(accion);
        }
        const QString texto = accion->text();
        if (a.Que == Clase::Parrilla)
            QObject::connect(accion, &QAction::triggered, &f, [&f] { f.RedimensionarParrillaExecute(); });
        else
            QObject::connect(accion, &QAction::triggered, &f, [&f, texto] { f.CambiaEntidad(texto); });
    }
    if (f.MCBusquedas && !f.MCBusquedas->ActionList) f.MCBusquedas->ActionList = lista;
}

void ExtractoVentas(THBUSCARGENERAL& f) {
    // The article of the row shown, when an article tab is up; otherwise the one already chosen.
    auto codigoDe = [&f](const QString& conjunto) {
        if (!f.Existe(conjunto)) return;
        TIBDataGet& d = f.Conjunto(conjunto);
        if (!d.active() || d.isEmpty()) return;
        if (const fb::Field* c = d.findField(QStringLiteral("CodigoArticulos")))
            f.Resultado.CodigoBusqueda = c->asString();
    };
    const QString actual = f.PestanaActual();
    if (actual.compare(QLatin1String("TArticulosPrecios"), Qt::CaseInsensitive) == 0)
        codigoDe(QStringLiteral("XArticulosPrecios"));
    else if (actual.compare(QLatin1String("TabArticulos"), Qt::CaseInsensitive) == 0)
        codigoDe(QStringLiteral("XArticulos"));
    f.PreparaPestana(QStringLiteral("TExtractoVentas"));
}

// Widths that come from a layout are the user's: the fitting after each search leaves them.
void FijaAnchos(RejillaBusqueda& rejilla, const std::vector<ColumnaParrilla>& columnas) {
    for (const ColumnaParrilla& c : columnas)
        if (c.Ancho > 0)
            rejilla.CamposAjustables.removeIf(
                [&c](const QString& campo) { return campo.compare(c.Campo, Qt::CaseInsensitive) == 0; });
}

}  // namespace

void THBUSCARGENERAL::PreparaMenuEntidades() {
    AseguraAcciones(*this);
    if (!MCBusquedas) return;
    QStringList entradas;
    const quint8 edicion = TAp().EdicionCompleta;
    if (edicion == 0) {
        if (Peticion.TipoBusqueda != 26)
            for (const char* e : kEntradasEstandar) entradas << QString::fromUtf8(e);
        for (const char* e : kEntradasPrecios) entradas << QString::fromUtf8(e);
    } else if (edicion == 1) {
        for (const char* e : kEntradasLaboratorio) entradas << QString::fromUtf8(e);
    }
    MCBusquedas->Items = entradas;
    MCBusquedas->Loaded();  // the list takes the entries
}

void THBUSCARGENERAL::MarcaEntidad() {
    if (!MCBusquedas) return;
    const int tipo = Peticion.TipoBusqueda;
    for (const MarcaTipo& m : kMarcas) {
        if (m.Tipo != tipo) continue;
        // No such entry in this edition's list: none is current.
        TIBComboBox* lista = MCBusquedas->Lista();
        lista->setCurrentIndex(lista->findText(QString::fromUtf8(m.Entrada), Qt::MatchFixedString));
        return;
    }
}

void THBUSCARGENERAL::CambiaEntidad(const QString& entrada) {
    const AccionEntidad* a = AccionDeTexto(entrada);
    if (!a) return;  // an entry that names no action
    if (a->Que == Clase::Parrilla) {
        RedimensionarParrillaExecute();
        return;
    }
    const QString pestana = QString::fromLatin1(a->Pestana);
    if (!CatalogoBusqueda::Instancia().Pestana(pestana)) {
        qCWarning(lcUi) << "La búsqueda" << entrada << "no tiene pestaña" << pestana << "registrada; no se cambia";
        return;
    }
    if (a->Que == Clase::ExtractoVentas) {
        // The kind and the menu stay; a failure here is the user's to see.
        try {
            ExtractoVentas(*this);
        } catch (const std::exception& e) {
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
        return;
    }
    Peticion.TipoBusqueda = static_cast<quint8>(a->Tipo);
    // The kind stays changed whatever fails after it: the next activation prepares it again.
    try {
        MarcaEntidad();
        PreparaPestana(pestana);
        if (CBuscar) CBuscar->setFocus();
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "No se pudo cambiar la búsqueda a" << entrada << ":" << core::TextoExcepcion(e);
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void THBUSCARGENERAL::CargaParrillas() {
    AseguraAcciones(*this);
    for (const QString& nombre : parrillas::Rejillas()) {
        if (!CatalogoBusqueda::Instancia().PestanaDeRejilla(nombre)) continue;  // its family is not in yet
        RejillaBusqueda* rejilla = Rejilla(nombre);
        if (!rejilla) continue;
        rejilla->horizontalHeader()->setSectionsMovable(true);  // the user arranges it before saving
        try {
            std::vector<ColumnaParrilla> aplicada;
            if (parrillas::Carga(*rejilla, parrillas::Clave(nombre), &aplicada)) FijaAnchos(*rejilla, aplicada);
        } catch (const std::exception& e) {
            // Without its stored layout the grid keeps its own columns.
            qCWarning(lcUi) << "No se pudo cargar el ajuste de" << nombre << ":" << core::TextoExcepcion(e);
        }
    }
}

void THBUSCARGENERAL::RedimensionarParrillaExecute() {
    const QWidget* foco = focusWidget();
    for (const QString& nombre : parrillas::Rejillas()) {
        if (!Existe(nombre)) continue;
        RejillaBusqueda* rejilla = Rejilla(nombre);
        if (!rejilla || !foco || (foco != rejilla && !rejilla->isAncestorOf(foco))) continue;
        try {
            parrillas::Graba(*rejilla, parrillas::Clave(nombre));
            FijaAnchos(*rejilla, parrillas::DeRejilla(*rejilla));
        } catch (const std::exception& e) {
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
        return;
    }
    // Only a saved layout is confirmed: with the focus elsewhere there is nothing to say.
    qCInfo(lcUi) << "Ajuste de parrilla pedido sin una parrilla con ajuste activa";
}
