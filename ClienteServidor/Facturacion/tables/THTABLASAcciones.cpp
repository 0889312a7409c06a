// The tables hub's process-menu combo: its lists by edition and options, the page actions with
// what each does when its page is already shown, the tools, the labels and the
// grid fitting.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "ClienteServidor/Facturacion/tables/THTABLASPagina.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioCodigos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioMatricula.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Only the exact text "Si" or "No" counts; any other value (empty, "SI", "si") is neither, so a
// test with `!Si(x)` is not the same as one with `No(x)`. RecortaMenu uses both kinds of test.
bool Si(const QString& opcion) { return opcion == QLatin1String("Si"); }
bool No(const QString& opcion) { return opcion == QLatin1String("No"); }

// The named field of the current row, trimmed. A field the list does not have gives an empty
// string rather than failing, so callers get an empty account, class or plate.
QString Columna(const TIBDataGet& d, const char* nombre) {
    const fb::Field* f = d.findField(QLatin1String(nombre));
    return f ? f->asString().trimmed() : QString();
}

// The utilities window the registry made; another form under its name is logged and left alone.
THVARIOSFACTURACION* Varios(QDialog& d) {
    // When the registry's form is not that class, this returns null and the caller's preparation
    // is skipped. AbreFicha still runs the window as it came.
    auto* v = qobject_cast<THVARIOSFACTURACION*>(&d);
    if (!v) qCWarning(lcTablas, "Tablas: THVARIOSFACTURACION es un %s", d.metaObject()->className());
    return v;
}

// The code change of the account or the plate of the current row, in the utilities window; then the
// page reloads. Other pages: nothing.
void CambioCodigos(THTABLAS& h) {
    // The kind comes from the page on show: 8 for the accounts page, 37 for the vehicles page. Any
    // other page gives 0, which leaves `d` null and returns at the next check.
    const int tipo = h.PTablas->currentWidget() == h.PaginaTipo(8)    ? 8
                     : h.PTablas->currentWidget() == h.PaginaTipo(37) ? 37
                                                                      : 0;
    const TIBDataGet* d = tipo ? h.ConjuntoTipo(tipo) : nullptr;
    // It needs an open list with at least one row, because the values are read from its current
    // row.
    if (!d || !d->active() || d->isEmpty()) return;
    if (tipo == 8) {
        const QString cuenta = Columna(*d, "CodigoCuentas");
        const qint32 codigo = FuncionesTexto::TextoToEntero(Columna(*d, "Codigo"));
        const QString clase = Columna(*d, "TipoCuenta");
        h.AbreFicha(QStringLiteral("THVARIOSFACTURACION"), [&](QDialog& v) {
            if (auto* varios = Varios(v)) {
                // Both branches select the same list item, "Cambio Códigos". Only the tab they
                // show and the fields they fill differ. The accounts tab is given the account, its
                // integer code and its class.
                varios->Muestra(varios->TabCambioCodigos);
                varios->SeleccionaItem(QStringLiteral("Cambio Códigos"));
                varios->TabCambioCodigos->Prepara(cuenta, codigo, clase);
            }
        });
    } else {
        const QString matricula = Columna(*d, "Matricula");
        h.AbreFicha(QStringLiteral("THVARIOSFACTURACION"), [&](QDialog& v) {
            if (auto* varios = Varios(v)) {
                varios->Muestra(varios->TabCambioMatricula);
                varios->SeleccionaItem(QStringLiteral("Cambio Códigos"));
                varios->TabCambioMatricula->EMatriculaOrigen->setText(matricula);
            }
        });
    }
    // The page reloads after the modal window closes, whatever its result. It also reloads when
    // AbreFicha returned -1 because the form was absent.
    h.CargaTipo(tipo);
}

// The grid of new numbers of the customer ("430") or supplier ("400") accounts.
void RenumeraCuentas(THTABLAS& h, bool Clientes) {
    // Clientes is captured by value. Only the chosen grid is opened and nothing is reloaded here.
    // The actual change is the separate "Realizar Cambio" item.
    h.AbreFicha(QStringLiteral("THVARIOSFACTURACION"), [Clientes](QDialog& v) {
        auto* varios = Varios(v);
        if (!varios) return;
        if (Clientes)
            varios->AbreCuentasClientes();
        else
            varios->AbreCuentasProveedores();
    });
}

}  // namespace

// The combo captions of the general edition, in combo order. RecortaMenu removes entries from this
// list by exact text. "Poner Nif" and "Cambio Códigos" have actions but are not on this list; they
// are reached through Ctrl+N and Ctrl+M.
QStringList THTABLAS::OpcionesGenerales() {
    return {QStringLiteral("Formas Pago"),
            QStringLiteral("Conceptos"),
            QStringLiteral("Representantes"),
            QStringLiteral("Camareros"),
            QStringLiteral("Almacenes"),
            QStringLiteral("Usuarios"),
            QStringLiteral("Tarifas Tanto"),
            QStringLiteral("Tarifas Precio"),
            QStringLiteral("Centros Coste"),
            QStringLiteral("Aplicar Centros Coste"),
            QStringLiteral("Zonas Venta"),
            QStringLiteral("Divisas"),
            QStringLiteral("Agencias TTe"),
            QStringLiteral("Cuentas Contabilidad"),
            QStringLiteral("Cuentas Contabilidad Obsoletas"),
            QStringLiteral("Lineas Producción"),
            QStringLiteral("Máquinas Producción"),
            QStringLiteral("Formatos Producción"),
            QStringLiteral("Modelos"),
            QStringLiteral("Formatos"),
            QStringLiteral("Colores"),
            QStringLiteral("Calidades"),
            QStringLiteral("Bancos"),
            QStringLiteral("Vehiculos"),
            QStringLiteral("Reasignar Matrículas"),
            QStringLiteral("Maestro Cuentas"),
            QStringLiteral("Gastos Autonomos"),
            QStringLiteral("Remuneraciones"),
            QStringLiteral("Procesador Textos"),
            QStringLiteral("Hojas Calculo"),
            QStringLiteral("Vistas SQL"),
            QStringLiteral("Operarios"),
            QStringLiteral("Chicos"),
            QStringLiteral("Asignar Tipo"),
            QStringLiteral("Recupera Magnitudes Cuentas"),
            QStringLiteral("Poner a 0 Remuneraciones"),
            QStringLiteral("Nuevo Plan"),
            QStringLiteral("Tipo Incidencia"),
            QStringLiteral("Area Incidencia"),
            QStringLiteral("Barcos y Amarres"),
            QStringLiteral("Pone Stock 0 Almacen"),
            QStringLiteral("Borrar Ubicaciones")};
}

// The complete edition's list replaces the general one wholesale, so none of the option-based
// removals apply to it. "Fases" here and "Divisas" in the general list both show kind 22.
QStringList THTABLAS::OpcionesCompletas() {
    return {QStringLiteral("Fases"),
            QStringLiteral("Operarios"),
            QStringLiteral("Formas Pago"),
            QStringLiteral("Conceptos"),
            QStringLiteral("Usuarios"),
            QStringLiteral("Gastos Autonomos"),
            QStringLiteral("Procesador Textos"),
            QStringLiteral("Hojas Calculo"),
            QStringLiteral("Vistas SQL"),
            QStringLiteral("Cuentas Contabilidad"),
            QStringLiteral("Cuentas Contabilidad Obsoletas")};
}

void THTABLAS::RecortaMenu() {
    const OpcionesVentas& v = OpVentas();
    const OpcionesCompras& c = OpCompras();
    // Any nonzero EdicionCompleta counts as the complete edition.
    const bool completa = TAp().EdicionCompleta != 0;
    QStringList items = OpcionesGenerales();
    // Captions are converted from UTF-8 because several carry accents. removeAll drops every exact
    // match and ignores a caption that is not present.
    const auto quita = [&](const char* texto) { items.removeAll(QString::fromUtf8(texto)); };
    if (No(v.RepresentanteCV) && No(c.RepresentanteCC) && completa) quita("Representantes");
    if (No(v.FormaPagoCV) && No(c.FormaPagoCC)) quita("Formas Pago");
    // The cost-centre table and its "Aplicar Centros Coste" tool go together, and only when the
    // sales, application and purchases options are all exactly "No".
    if (No(v.CentroCosteCV) && No(TAp().CentrosCoste) && No(c.CostesLC)) {
        quita("Centros Coste");
        quita("Aplicar Centros Coste");
    }
    if (No(v.AgenciaTTeCV) && No(c.AgenciaTTeCC)) quita("Agencias TTe");
    if (No(v.DivisaCV) && No(c.DivisaCC)) quita("Divisas");
    if (TAp().NumeroAlmacenes == 0) quita("Almacenes");
    // Unlike the removals above, this needs the touch-screen option to be exactly "Si" to keep the
    // entry. An empty option removes "Camareros".
    if (!Si(v.PantallaTactilCV)) quita("Camareros");
    if (completa) {
        items = OpcionesCompletas();
        SBNorma43->hide();
    }
    // The scanner button is shown only when the purchases factor option is exactly "Si", in either
    // edition.
    BSScanner->setVisible(Si(c.FactorLC));
    // The combo gets the list last, after every removal or the replacement.
    CMTablas->Items = items;
}

// ---------------------------------------------------------------------------------------------
// Actions

void THTABLAS::CreaAcciones() {
    // Each caption becomes a QAction owned by the hub and added to its actions(), which is what
    // EjecutaAccion searches. The handler is moved into the slot and runs as a shell command named
    // by the caption.
    const auto accion = [this](const QString& texto, std::function<void()> manejador) {
        auto* a = new QAction(texto, this);
        addAction(a);
        // A menu action is a user command: on a failure the hub stays as far as it got.
        connect(a, &QAction::triggered, this,
                [texto, m = std::move(manejador)] { shell::EjecutaComando(lcTablas, texto, m); });
        return a;
    };
    // A page action. The default modo of -1 leaves ModoGraficos as it is.
    const auto pagina = [&](const char* texto, int tipo, YaActiva siActiva, int modo = -1) {
        accion(QString::fromUtf8(texto), [this, tipo, siActiva, modo] { EligePagina(tipo, modo, siActiva); });
    };
    using Y = YaActiva;
    // Several captions share a kind: 10 for both agents and waiters, 22 for currencies and phases,
    // and 49 for the three document modes. With Recarga, choosing another document mode while page
    // 49 is shown still sets the mode, retitles and reloads.
    pagina("Formas Pago", 1, Y::SoloFoco);
    pagina("Conceptos", 35, Y::SoloFoco);
    pagina("Representantes", 10, Y::SoloFoco);
    pagina("Camareros", 10, Y::SoloFoco);
    pagina("Operarios", 53, Y::SoloFoco);
    pagina("Almacenes", 9, Y::SoloFoco);
    pagina("Usuarios", 13, Y::Nada);
    pagina("Tarifas Tanto", 15, Y::Nada);
    pagina("Tarifas Precio", 16, Y::SoloFoco);
    pagina("Centros Coste", 20, Y::SinCarga);
    pagina("Zonas Venta", 21, Y::Recarga);
    pagina("Divisas", 22, Y::SinCarga);
    pagina("Fases", 22, Y::SinCarga);
    pagina("Agencias TTe", 23, Y::SinCarga);
    // Accounts always reload, and the grid is put into query mode on every choice, even when the
    // page was already on show.
    accion(QStringLiteral("Cuentas Contabilidad"), [this] {
        EligePagina(8, -1, YaActiva::Recarga);
        RejillaTipo(8)->ModoConsulta();
    });
    // This does not go through EligePagina, so TipoConsulta, ModoGraficos and the label are not
    // set here. The accounts grid takes focus only if the accounts page ended up on show.
    accion(QStringLiteral("Cuentas Contabilidad Obsoletas"), [this] {
        CargaCuentasObsoletas();
        focusNextChild();
        if (PTablas->currentWidget() == PaginaTipo(8)) RejillaTipo(8)->setFocus(Qt::OtherFocusReason);
    });
    pagina("Lineas Producción", 74, Y::Recarga);
    pagina("Máquinas Producción", 75, Y::Recarga);
    pagina("Formatos Producción", 78, Y::Recarga);
    pagina("Modelos", 31, Y::Recarga);
    pagina("Formatos", 32, Y::SoloTipo);
    pagina("Colores", 34, Y::SinCarga);
    pagina("Calidades", 33, Y::SinCarga);
    accion(QStringLiteral("Bancos"), [this] {
        EligePagina(36, -1, YaActiva::SinCarga);
        // Row selection is switched on after every choice of the banks page, not only the first.
        RejillaTipo(36)->ActivaSeleccionFila();
    });
    pagina("Vehiculos", 37, Y::Recarga);
    pagina("Barcos y Amarres", 86, Y::Recarga);
    pagina("Maestro Cuentas", 40, Y::Recarga);
    pagina("Nuevo Plan", 80, Y::Recarga);
    pagina("Gastos Autonomos", 41, Y::Recarga);
    accion(QStringLiteral("Remuneraciones"), [this] {
        EligePagina(44, -1, YaActiva::Recarga);
        RejillaTipo(44)->ActivaSeleccionFila();
    });
    pagina("Procesador Textos", 49, Y::Recarga, 0);
    pagina("Hojas Calculo", 49, Y::Recarga, 1);
    pagina("Vistas SQL", 49, Y::Recarga, 2);
    pagina("Chicos", 71, Y::SinCarga);
    pagina("Tipo Incidencia", 82, Y::Recarga);
    pagina("Area Incidencia", 83, Y::Recarga);

    QAction* cambio = accion(QStringLiteral("Cambio Códigos"), [this] { CambioCodigos(*this); });
    // With WidgetWithChildrenShortcut, Ctrl+M fires only while the focus is inside the hub. The
    // same holds for the tool shortcuts below.
    cambio->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    cambio->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The renumbering items of the pop-up: the grids of new numbers, and the change itself.
    for (QAction* a : PopupMenu1->actions()) {
        // The pop-up items are found by objectName, and "Clinetes1" is matched exactly as spelled.
        // Items with other names are left untouched.
        const bool clientes = a->objectName() == QLatin1String("Clinetes1");
        const bool realiza = a->objectName() == QLatin1String("RealizarCambio1");
        if (!clientes && !realiza && a->objectName() != QLatin1String("Proveedores1")) continue;
        // Every existing triggered connection from the item to this hub is dropped first. Each
        // item therefore ends with the one handler connected here.
        disconnect(a, &QAction::triggered, this, nullptr);
        // Only the change itself runs as a shell command; opening the renumbering grids does not.
        if (realiza)
            connect(a, &QAction::triggered, this,
                    [this] { shell::EjecutaComando(lcTablas, "Realizar Cambio", [this] { RealizarCambio(); }); });
        else
            connect(a, &QAction::triggered, this, [this, clientes] { RenumeraCuentas(*this, clientes); });
    }

    // ---- Tools: a failure is shown, not only logged.
    using Herramienta = void (THTABLAS::*)();
    // Caption paired with the member it runs. "Poner a 0 Remuneraciones" runs
    // BorrarRemuneraciones.
    for (const auto& par :
         {std::pair<const char*, Herramienta>{"Asignar Tipo", &THTABLAS::AsignarTipo},
          {"Recupera Magnitudes Cuentas", &THTABLAS::RecuperaMagnitudesCuentas},
          {"Poner Nif", &THTABLAS::PonerNif},
          {"Aplicar Centros Coste", &THTABLAS::AplicarCentrosCoste},
          {"Reasignar Matrículas", &THTABLAS::ReasignarMatriculas},
          {"Poner a 0 Remuneraciones", &THTABLAS::BorrarRemuneraciones},
          {"Pone Stock 0 Almacen", &THTABLAS::PoneStock0Almacen},
          {"Borrar Ubicaciones", &THTABLAS::BorrarUbicaciones}}) {
        // `texto` points to a string literal, which has static storage, so the lambdas may keep
        // the pointer after the loop ends.
        const char* texto = par.first;
        const Herramienta h = par.second;
        const QString caption = QString::fromUtf8(texto);
        QAction* a =
            accion(caption, [this, texto, h] { shell::EjecutaComando(lcTablas, texto, [this, h] { (this->*h)(); }); });
        // Ctrl+N is given to "Poner Nif" only; the other tools get the shortcut context but no
        // key.
        if (caption == QLatin1String("Poner Nif")) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
}

bool THTABLAS::EjecutaAccion(const QString& caption) {
    for (const QAction* a : actions()) {
        // The caption is compared case-insensitively against the actions' texts, and the first
        // match ends the search. The combo is then handed the caller's caption, not the action's
        // own text. True is returned whatever the combo does with it.
        if (a->text().compare(caption, Qt::CaseInsensitive) != 0) continue;
        CMTablas->EjecutaAccion(caption);
        return true;
    }
    return false;
}

void THTABLAS::Foco(int tipo) {
    // A kind with no grid leaves the focus where it is.
    if (TIBGridGet* g = RejillaTipo(tipo)) g->setFocus(Qt::OtherFocusReason);
}

// Example: "Formas Pago" while page 1 is already shown only focuses its grid. From any other page
// it sets TipoConsulta to 1, sets the label "Formas Pago", switches to the page, reloads it
// through CargaTipo(1) and focuses the grid.
void THTABLAS::EligePagina(int tipo, int modo, YaActiva siActiva) {
    QWidget* hoja = PaginaTipo(tipo);
    const bool activa = PTablas->currentWidget() == hoja;
    const auto tipoYEtiqueta = [&] {
        // The kind and the mode are set before the title is read, because TituloTipo reads
        // ModoGraficos for kind 49. They are also set before the page switch and load, which
        // dispatch on TipoConsulta.
        DMFactu().TipoConsulta = static_cast<quint8>(tipo);
        if (modo >= 0) ModoGraficos = static_cast<quint8>(modo);
        const QString titulo = TituloTipo(tipo);
        // A kind with no title keeps the previous label.
        if (!titulo.isEmpty()) Etiqueta->setText(titulo);
    };
    if (activa) {
        switch (siActiva) {
            case YaActiva::Nada: return;
            case YaActiva::SoloFoco: Foco(tipo); return;
            case YaActiva::SoloTipo: tipoYEtiqueta(); return;
            case YaActiva::SinCarga:
                tipoYEtiqueta();
                Foco(tipo);
                return;
            // Recarga falls through to the full path: the kind and label are set, the page is
            // shown, the list reloaded and the grid focused.
            case YaActiva::Recarga: break;
        }
    }
    tipoYEtiqueta();
    PTablas->setCurrentWidget(hoja);
    CargaTipo(tipo);
    Foco(tipo);
}

void THTABLAS::MuestraTipo(int tipo) {
    QWidget* hoja = PaginaTipo(tipo);
    // A kind with no page changes nothing. Unlike EligePagina, this always reloads and never
    // touches ModoGraficos.
    if (!hoja) return;
    DMFactu().TipoConsulta = static_cast<quint8>(tipo);
    const QString titulo = TituloTipo(tipo);
    if (!titulo.isEmpty()) Etiqueta->setText(titulo);
    PTablas->setCurrentWidget(hoja);
    CargaTipo(tipo);
    Foco(tipo);
}

QString THTABLAS::TituloTipo(int tipo) const {
    // Some titles depend on state. Kind 10 follows the touch-screen option, 22 follows the edition
    // and 49 follows ModoGraficos. Kinds 15 and 16 share "Familias", and unknown kinds give an
    // empty string.
    switch (tipo) {
        case 1: return QStringLiteral("Formas Pago");
        case 10:
            return Si(OpVentas().PantallaTactilCV) ? QStringLiteral("Camareros") : QStringLiteral("Representantes");
        case 53: return QStringLiteral("Operarios");
        case 9: return QStringLiteral("Almacenes");
        case 13: return QStringLiteral("Usuarios");
        case 15:
        case 16: return QStringLiteral("Familias");
        case 20: return QStringLiteral("Centros Coste");
        case 21: return QStringLiteral("Zonas Venta");
        case 22: return TAp().EdicionCompleta != 0 ? QStringLiteral("Fases") : QStringLiteral("Divisas");
        case 23: return QStringLiteral("Agencias TTes.");
        case 8: return QStringLiteral("Cuentas Contabilidad");
        case 74: return QStringLiteral("Lineas Producción");
        case 75: return QStringLiteral("Maquinas Producción");
        case 78: return QStringLiteral("Formatos Pro");
        case 35: return QStringLiteral("Conceptos");
        case 36: return QStringLiteral("Bancos");
        case 37: return QStringLiteral("Flota Vehiculos");
        case 86: return QStringLiteral("Barcos y Amarres");
        case 40: return QStringLiteral("MaestroCuentas");
        case 41: return QStringLiteral("Gastos Autónomos");
        case 44: return QStringLiteral("Remuneraciones Pendientes");
        case 31: return QStringLiteral("Modelos");
        case 32: return QStringLiteral("Formatos");
        case 33: return QStringLiteral("Calidades");
        case 34: return QStringLiteral("Colores");
        case 49:
            switch (ModoGraficos) {
                case 1: return QStringLiteral("Hojas Calculo");
                case 2: return QStringLiteral("Vistas SQL");
                default: return QStringLiteral("Procesador Textos");
            }
        case 71: return QStringLiteral("Chicos/as");
        case 80: return QStringLiteral("Nuevo Plan Contabilidad");
        case 82: return QStringLiteral("Tipo Incidencia");
        case 83: return QStringLiteral("Area Incidencia");
        default: return {};
    }
}

void THTABLAS::AjustaRejillas() {
    for (const char* nombre :
         {"BBanco", "BDivisas", "BRepresentantes", "BGastosAutonomos", "BFormasPago", "BUsuarios"}) {
        // Grids are looked up by objectName among all the hub's descendants; a missing grid is
        // skipped.
        TIBGridGet* g = findChild<TIBGridGet*>(QLatin1String(nombre));
        // Once per grid: the user's later widths stay.
        if (!g || g->property("Tag").toInt() != 0) continue;
        g->setProperty("Tag", 1);
        // The hub's repainting is held off while the grid is resized. It is turned back on for
        // each grid before the next one is fitted.
        setUpdatesEnabled(false);
        g->ColumnaAjuste = QStringLiteral("Denominacion");
        g->AjustaTamano();
        setUpdatesEnabled(true);
    }
}
