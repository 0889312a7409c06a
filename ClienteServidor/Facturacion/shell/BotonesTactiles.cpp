/*
 * Implements the touch buttons of the main window and the van-sale panel, and registers each one
 * with DespachoMenu under its own name. Most handlers build a fixed ItemMenu once and hand it to
 * the dispatch, as a menu row would; the rest first check the user's profile, a menu option or a
 * key. The till opening chains a touch Yes/No question and a numeric keypad, both created through
 * the form registry and driven by invoked methods. The key prompt, suspension, closing and route
 * caption go through public std::function hooks that the owner may set or replace.
 */
#include "ClienteServidor/Facturacion/shell/BotonesTactiles.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ClaveTicketTecleada.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/AperturaCaja.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

constexpr int kSiTactil = 6;  // the touch message box's Yes
// Compared with the keypad's modal result; anything else, including -1 for a missing form,
// abandons the till opening.
constexpr int kOk = 1;

// True only for the exact text "Si"; an empty or different option value is false.
bool Si(const char* opcion) { return ValorOpcionMenu(QLatin1String(opcion)) == QLatin1String("Si"); }
bool Fichaje() { return TAp().PerfilUsuario == QLatin1String("Fichaje"); }

void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// A form opened the way a menu row opens it.
ItemMenu Item(const char* nombre, const char* forma, ComoAbre como, QStringList pasos, const char* derecho = "") {
    // Derecho defaults to empty, and the steps are moved into the item in the order given.
    ItemMenu i;
    i.Nombre = QLatin1String(nombre);
    i.Forma = QLatin1String(forma);
    i.Como = como;
    i.Derecho = QString::fromUtf8(derecho);
    i.Pasos = std::move(pasos);
    return i;
}

// The masters hub on its customers page.
const QStringList kPasosClientes{"consulta=Clientes", "metodo=MuestraClientes", "eventos"};

}  // namespace

BotonesTactiles::BotonesTactiles(TDMFactu& dm, DespachoMenu& Despacho, QWidget* Principal)
    : dm_(dm), despacho_(Despacho), principal_(Principal), mostrador_(dm, Despacho, Principal) {
    // Defaults for the replaceable hooks: a password dialog on the main window, and a detached
    // systemctl suspend whose result only says whether the process could be started.
    PideClaveAcceso = [this]() -> std::optional<QString> {
        THPALABRAPASO d(dm_, principal_);
        return d.PideControlAcceso();
    };
    Suspende = [] { return QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("suspend")}); };
}

void BotonesTactiles::Registra() {
    // Wraps a member-function pointer into a routine that captures this, so the object must
    // outlive the dispatch's use of these routines.
    const auto r = [this](const char* nombre, void (BotonesTactiles::*metodo)()) {
        despacho_.RegistraRutina(QLatin1String(nombre), [this, metodo] { (this->*metodo)(); });
    };
    r("MIntroduccionesMostradorClick", &BotonesTactiles::MIntroduccionesMostradorClick);
    r("SBFacturasClick", &BotonesTactiles::SBFacturasClick);
    r("SBSolapasClick", &BotonesTactiles::SBSolapasClick);
    r("SBArticulosClick", &BotonesTactiles::SBArticulosClick);
    r("SBConfeccionMenusClick", &BotonesTactiles::SBConfeccionMenusClick);
    r("SBFacturacionClick", &BotonesTactiles::SBFacturacionClick);
    r("CierrePeriodoFacturacin1Click", &BotonesTactiles::CierrePeriodoFacturacin1Click);
    r("SBInicioCajaClick", &BotonesTactiles::SBInicioCajaClick);
    r("BAArticulosClick", &BotonesTactiles::BAArticulosClick);
    r("BAClientesClick", &BotonesTactiles::BAClientesClick);
    r("BAVentasClick", &BotonesTactiles::BAVentasClick);
    r("BRutasClick", &BotonesTactiles::BRutasClick);
    r("IBBoton1Click", &BotonesTactiles::IBBoton1Click);
    // Cierra is read when the routine runs, not when it is registered, so it may be set after
    // Registra; while it is unset, both exit buttons do nothing.
    const auto cierra = [this] {
        if (Cierra) Cierra();
    };
    despacho_.RegistraRutina(QStringLiteral("SBSalidaClick"), cierra);
    despacho_.RegistraRutina(QStringLiteral("BSalirAutoVentaClick"), cierra);
}

void BotonesTactiles::SBFacturasClick() {
    // Function-local static: built on the first click and shared by every instance afterwards.
    static const ItemMenu i = Item("SBFacturas", "THLISTADOFACTURASTPV", ComoAbre::Modal, {"metodo=MuestraFacturas"});
    despacho_.Ejecuta(i);
}

void BotonesTactiles::SBSolapasClick() {
    static const ItemMenu i = Item("SBSolapas", "THSOLAPAS", ComoAbre::Modal, {"metodo=MuestraSolapas"});
    despacho_.Ejecuta(i);
}

void BotonesTactiles::SBArticulosClick() {
    // Any profile other than Fichaje opens the queries, with TipoConsulta set to 2 before
    // AbreConsultas is called.
    if (!Fichaje()) {
        dm_.TipoConsulta = 2;
        despacho_.AbreConsultas();
        return;
    }
    // The clock-in user's repair orders, in a fresh order window.
    static const ItemMenu i =
        Item("SBArticulos", "THPEDIDOSVENTAS", ComoAbre::DeNuevo,
             {"propiedad=TipoPedido:4", "maximiza", "titulo=Ordenes Reparación", "metodo=CargaMenuOpciones:4"});
    despacho_.Ejecuta(i);
}

void BotonesTactiles::SBConfeccionMenusClick() {
    // With the Peluqueria option, a user holding the Ficheros right gets the customers hub; one
    // without it is warned and then falls through to the menu design form.
    if (Si("Peluqueria")) {
        if (dm_.TieneAcceso(TAp().PerfilUsuario, QStringLiteral("Ficheros"))) {
            static const ItemMenu hub = Item("SBConfeccionMenus", "THCONSULTAS", ComoAbre::Una, kPasosClientes);
            despacho_.Ejecuta(hub);
            return;
        }
        // A refusal goes on as on any other station.
        Aviso(QStringLiteral("Usuario No Autorizado ..."));
    }
    static const ItemMenu i =
        Item("SBConfeccionMenus", "THCONFECCIONMENUS", ComoAbre::Modal, {"metodo=CargaFamiliasMenu"});
    despacho_.Ejecuta(i);
}

void BotonesTactiles::SBFacturacionClick() {
    static const ItemMenu i = Item("SBFacturacion", "THFACTURARALBARANESVENTAS", ComoAbre::Modal,
                                   {"bloquea=THALBARANESFACTURAS:Cierre Ventana Ventas ...", "metodo=ModoTicketAlbaran"},
                                   "FacturarAlbaranesVentas");
    despacho_.Ejecuta(i);
}

void BotonesTactiles::CierrePeriodoFacturacin1Click() {
    if (Fichaje()) {
        static const ItemMenu fichar =
            Item("CierrePeriodoFacturacin1", "THFICHARPRODUCCION", ComoAbre::Nueva,
                 {"cierra=THPRODUCCION", "metodo=MuestraOrdenesAbiertas", "maximiza", "metodo=AjustaRejillas"});
        despacho_.Ejecuta(fichar);
        return;
    }
    // The key is asked for only when ClaveTotalTicketCV is set. A missing hook, a cancelled prompt
    // or a key that ClaveTicketTecleada rejects is logged and stops the daily closing before it
    // opens.
    if (!OpVentas().ClaveTotalTicketCV.isEmpty()) {
        const std::optional<QString> tecleada = PideClaveAcceso ? PideClaveAcceso() : std::nullopt;
        if (!tecleada ||
            !ClaveTicketTecleada(dm_, QStringLiteral("ClaveTotalTicketCV"), OpVentas().ClaveTotalTicketCV, *tecleada)) {
            qCInfo(lcShell, "Cierre diario: clave de acceso no válida o no tecleada");
            return;
        }
    }
    static const ItemMenu cierre = Item("CierrePeriodoFacturacin1", "THCIERREDIARIOVENTAS", ComoAbre::Modal, {});
    despacho_.Ejecuta(cierre);
}

int BotonesTactiles::Pregunta(const QString& Texto) {
    // Returns -1 when the registry gives no form, the method is missing or the form is not a
    // QDialog.
    QPointer<QWidget> w = RegistroFormularios::instancia().Crea(QStringLiteral("THMENSAJETACTIL"), principal_);
    if (!w) return -1;
    const FormaEnUso<> enUso(w);
    // The box shows itself modally and keeps its answer as its result.
    if (!QMetaObject::invokeMethod(w, "PreguntaSiNo", Qt::DirectConnection, Q_ARG(QString, Texto))) {
        qCWarning(lcShell, "THMENSAJETACTIL no tiene PreguntaSiNo");
        return -1;
    }
    // SBInicioCajaClick compares this result() with kSiTactil (6).
    if (auto* d = qobject_cast<QDialog*>(w.data())) return d->result();
    qCWarning(lcShell, "THMENSAJETACTIL no es un diálogo: no hay respuesta que leer");
    return -1;
}

int BotonesTactiles::Teclado() {
    QPointer<QWidget> w = RegistroFormularios::instancia().Crea(QStringLiteral("THFINTICKETS"), principal_);
    if (!w) return -1;
    const FormaEnUso<> enUso(w);
    if (!QMetaObject::invokeMethod(w, "ModoNumerico", Qt::DirectConnection)) {
        qCWarning(lcShell, "THFINTICKETS no tiene ModoNumerico");
        return -1;
    }
    // The keypad runs through the dispatch's modal execution, and its return value goes straight
    // to the caller.
    return despacho_.EjecutaModal(w);
}

void BotonesTactiles::SBInicioCajaClick() {
    // The day is read once, so the question and the stored opening name the same day even if the
    // clock passes midnight in between.
    const QDate hoy = core::Reloj::hoy();
    if (Pregunta(AperturaCaja::Pregunta(hoy)) != kSiTactil) return;
    // The amount is taken from dm_.ImporteTecleado after the keypad closes; zeroing it first keeps
    // an earlier amount from carrying over.
    dm_.ImporteTecleado = 0;
    if (Teclado() != kOk) return;
    AperturaCaja::Graba(dm_, hoy, TAp().CajaUsuario, dm_.ImporteTecleado);
}

QString BotonesTactiles::LeeRutaVenta(TDMFactu& dm) {
    // Reads in its own transaction. Only the first matching row counts, and no row gives an empty
    // string; the statement is closed before the commit.
    fb::TransactionGuard t(dm.DataFactu);
    fb::Statement s(&dm.DataFactu, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select CodigoItem, ValorItem from Configuracion"),
                         QStringLiteral(" where CodigoItem = :InCodigoItem"), QStringLiteral("   and Usuario = :InUsuario")});
    s.param(QStringLiteral("InCodigoItem")).setString(QStringLiteral("RUTASVENTA"));
    s.param(QStringLiteral("InUsuario")).setString(QStringLiteral("SYSDBA"));
    s.execQuery();
    const QString ruta = s.eof() ? QString() : s.field(QStringLiteral("ValorItem")).asString();
    s.close();
    t.commit();
    return ruta;
}

void BotonesTactiles::BAArticulosClick() {
    dm_.TipoConsulta = 2;
    despacho_.AbreConsultas();
}

void BotonesTactiles::BAClientesClick() {
    static const ItemMenu hub = Item("BAClientes", "THCONSULTAS", ComoAbre::Una, kPasosClientes, "Ficheros");
    despacho_.Ejecuta(hub);
}

void BotonesTactiles::BAVentasClick() {
    QApplication::beep();
    static const ItemMenu i = Item("BAVentas", "THAUTOVENTA", ComoAbre::Modal, {"metodo=MuestraClientesRuta"});
    despacho_.Ejecuta(i);
}

void BotonesTactiles::BRutasClick() {
    static const ItemMenu i = Item("BRutas", "THAUTOVENTA", ComoAbre::Modal, {"metodo=LeeRutaVenta"});
    despacho_.Ejecuta(i);
    // The route is read again after Ejecuta returns and is passed to RutaLeida when that hook is
    // set.
    const QString ruta = LeeRutaVenta(dm_);
    if (RutaLeida) RutaLeida(ruta);
}

void BotonesTactiles::IBBoton1Click() {
    // Warns both when no hook is set and when the request could not be started.
    if (!Suspende || !Suspende()) qCWarning(lcShell, "No se pudo pedir la suspensión del equipo (systemctl suspend)");
}
