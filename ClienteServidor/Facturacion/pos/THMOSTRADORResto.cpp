// The counter screen's process-menu items: the daily summary, the reopened lines thrown away, the
// return vouchers made, compensated and applied, the diners of every table cleared and the article
// order of the parameters.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ComensalesMesa.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ProcesosMostrador.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ReaperturaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ValesAnticipos.h"
#include "ClienteServidor/Facturacion/pos/MapaMesas.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/THPIDETICKET.h"
#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THPARAMETROS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBGridGet.h"

// Builds the counter screen's process-menu actions and runs them. Each action is a QAction owned
// by and added to the screen, wired to a member taking no arguments. Most routines run inside
// shell::EjecutaComando under the lcPos category. The three voucher routines share the same steps:
// they read the voucher settings from the program, adjust the scale flag, write through
// ValesAnticipos into the current ticket, show any warning, then reload the lines and totals. The
// ticket-number routines use PideTicket, which takes the PideTicketVale hook instead of the dialog
// when it is set. OpcionesCierreResto copies module, sales and configuration options into the
// closing options.
void THMOSTRADOR::OpcionesCierreResto(TOpcionesCierre& o) const {
    // The yes/no module flags are compared to "Si" after trimming; DescuentoTarjetaClienteTX is
    // copied as it is.
    const auto si = [](const QString& v) { return v.trimmed() == QLatin1String("Si"); };
    o.TextilTX = si(OpModulos().TextilTX);
    o.ValesTX = si(OpModulos().ValesTX);
    o.DescuentoTarjetaClienteTX = OpModulos().DescuentoTarjetaClienteTX;
    o.MesasTactilCV = Identidad.ModoMesas;
    o.BasculaTPV = Identidad.ModoBascula;
    o.ArticuloAbonoLV = OpVentas().ArticuloAbonoLV;
    o.ArticuloACuentaLV = OpVentas().ArticuloACuentaLV;
    o.ArticuloDescuentoLV = OpVentas().ArticuloDescuentoLV;
    o.FormaPagoVale = Configuracion.FormaPagoVale;
    o.FormaPagoInvitacion = Configuracion.FormaPagoInvitacion;
}

void THMOSTRADOR::CreaAccionesResto(QMenu* menu) {
    // Each action is parented to and added to the screen, so its shortcut works while the screen
    // is active. Qt drops the bool argument of triggered when it calls the member.
    auto accion = [this](const char* nombre, const QString& titulo, void (THMOSTRADOR::*metodo)()) {
        auto* a = new QAction(titulo, this);
        a->setObjectName(QLatin1String(nombre));
        addAction(a);
        connect(a, &QAction::triggered, this, metodo);
        return a;
    };
    ResumenVentasDiario = accion("ResumenVentasDiario", QStringLiteral("Resumén Ventas Diario"),
                                 &THMOSTRADOR::ResumenVentasDiarioExecute);
    BorrartodoslosTicketsRecuperados =
        accion("BorrartodoslosTicketsRecuperados", QStringLiteral("Borrar todos los Tickets RECUPERADOS"),
               &THMOSTRADOR::BorrartodoslosTicketsRecuperadosExecute);
    MNuevoValeDevolucion =
        accion("MNuevoValeDevolucion", QStringLiteral("Nuevo Vale Devolución"), &THMOSTRADOR::NuevoValeDevolucion);
    // The caption says "Recupera", but the action runs the compensation routine.
    MRecuperaValeDevolucion = accion("MRecuperaValeDevolucion", QStringLiteral("Nuevo Recupera Vale Devolución"),
                                     &THMOSTRADOR::CompensaValeDevolucion);
    AplicarValeDevolucion = accion("AplicarValeDevolucion", QStringLiteral("Aplicar Vale Devolución"),
                                   &THMOSTRADOR::AplicarValeDevolucionExecute);
    BorrarComensalesdeTodaslasMesas =
        accion("BorrarComensalesdeTodaslasMesas", QStringLiteral("Borrar Comensales de Todas las Mesas"),
               &THMOSTRADOR::BorrarComensalesdeTodaslasMesasExecute);
    OrdenArticulos = accion("OrdenArticulos", QStringLiteral("Orden Articulos"), &THMOSTRADOR::OrdenArticulosExecute);
    // Only table mode offers the article order; the mode is known once the screen is set up.
    connect(menu, &QMenu::aboutToShow, this, [this] { OrdenArticulos->setVisible(Identidad.ModoMesas); });
}

void THMOSTRADOR::ResumenVentasDiarioExecute() {
    // If the summary dialog is cancelled, focus moves to the next control and nothing else
    // happens.
    if (RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THRESUMENVENTASDIARIO"), this) !=
        QDialog::Accepted) {
        focusNextChild();
        return;
    }
    // The summary dialog leaves its choice in the data module: TicketBusqueda holds the ticket and
    // ClienteBusqueda holds the month number.
    const QString ticket = DMFactu().TicketBusqueda;
    const int mes = DMFactu().ClienteBusqueda;
    // The ticket list of the month chosen there, on the ticket chosen.
    QDialog ventana(this);
    ventana.setWindowTitle(QStringLiteral("Tabla de Tickets"));
    // Crea returns a plain widget. If it is not a THTABLATICKETS, the cast gives null and the
    // window is never shown.
    auto* lista =
        qobject_cast<THTABLATICKETS*>(RegistroFormularios::instancia().Crea(QStringLiteral("THTABLATICKETS"), &ventana,
                                                                            QStringLiteral("Tabla de Tickets")));
    if (!lista) return;
    // A listed ticket turned into an invoice goes back through the screen's own conversion.
    lista->FacturaTicket = [this](const QString& t) { ConvierteTicketFactura(t); };
    (new QVBoxLayout(&ventana))->addWidget(lista);
    // The month is kept within 1 to 12: 0 becomes 1 and 13 becomes 12.
    lista->MesTablaTickets = std::clamp(mes, 1, 12);
    lista->CargaTablaTickets(QString());
    lista->BMes->setText(THTABLATICKETS::NombreMesMayusculas(lista->MesTablaTickets));
    // The list moves to the chosen ticket only when its dataset is open.
    if (lista->XTablaTickets.active()) lista->XTablaTickets.locate(QStringLiteral("Ticket"), fb::Value(ticket));
    lista->BTablaTickets->setFocus();
    ventana.resize(900, 560);
    ventana.exec();
}

void THMOSTRADOR::BorrartodoslosTicketsRecuperadosExecute() {
    shell::EjecutaComando(lcPos, "Borrado de los tickets recuperados", [&] {
        // The till's number is passed with the delete, and the screen then forgets any recovered
        // document it held.
        ReaperturaTicket::BorraRecuperados(DMFactu().DataFactu, Identidad.Caja);
        DocumentoRecuperado = 0;
        // Back to the bar with a new open ticket.
        Identidad.MesaActual = 0;
        Identidad.DocumentoActual = 0;
        PTickets->setCurrentIndex(0);
        PreparaTicket();
    });
}

void THMOSTRADOR::NuevoValeDevolucion() {
    shell::EjecutaComando(lcPos, "Nuevo vale de devolución", [&] {
        // The return is the last ticket of the month's list.
        FiltroListaTickets f;
        // Only this month's tickets of this till and the application's period are searched.
        f.Mes = core::Reloj::hoy().month();
        f.Caja = Identidad.Caja;
        f.Periodo = TAp().Periodo;
        const auto ultimo = ProcesosMostrador::UltimoTicket(DMFactu().DataFactu, f);
        // When no ticket is found, a total of 0 goes to NuevoVale.
        const double totales = ultimo ? ultimo->Totales : 0.0;
        // The voucher lines go into the current ticket, so one is opened first when there is none.
        if (Identidad.DocumentoActual == 0) PreparaTicket();
        TAjustesVales a = TAjustesVales::DelPrograma();
        a.Bascula = Identidad.ModoBascula;
        const QString aviso = ValesAnticipos::NuevoVale(DMFactu().DataFactu, totales, TTicketDestino::De(Identidad), a);
        // A non-empty warning means nothing was added: focus returns to the article field and the
        // lines are not reloaded.
        if (!aviso.isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, aviso);
            EArticulo->setFocus();
            return;
        }
        PTickets->setCurrentIndex(0);
        CargaLineasTicket();
        CalculaTotalesTicket();
        BTickets->setFocus();
    });
}

namespace {

// The voucher's number and period from the ticket-number dialog; false on "Volver".
bool PideTicket(QWidget* padre, const std::function<bool(QString&, QString&)>& prueba, QString& ticket,
                QString& periodo) {
    // When a test hook is set, it replaces the dialog entirely.
    if (prueba) return prueba(ticket, periodo);
    bool ok = false;
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THPIDETICKET"), padre, [&](QDialog& d) {
        // The values are copied when the dialog is accepted, while it still exists; if it closes
        // any other way, ok stays false.
        QObject::connect(&d, &QDialog::accepted, &d, [&] {
            if (auto* p = qobject_cast<THPIDETICKET*>(&d)) {
                ticket = p->TicketBusqueda;
                periodo = p->PeriodoBusqueda;
                ok = true;
            }
        });
    });
    return ok;
}

}  // namespace

void THMOSTRADOR::CompensaValeDevolucion() {
    shell::EjecutaComando(lcPos, "Compensación del vale de devolución", [&] {
        CargaLineasTicket();
        // An empty current ticket has nothing to set against a voucher, so the routine stops with
        // a warning.
        if (Lineas.empty()) {
            core::mensaje(core::TipoMensaje::Aviso, ValesAnticipos::kTicketNoValido);
            EArticulo->setFocus();
            return;
        }
        QString ticket, periodo;
        // "Volver" in the ticket dialog ends the routine with nothing written.
        if (!PideTicket(this, PideTicketVale, ticket, periodo)) return;
        TAjustesVales a = TAjustesVales::DelPrograma();
        a.Bascula = Identidad.ModoBascula;
        const QString aviso =
            ValesAnticipos::CompensaVale(DMFactu().DataFactu, ticket, periodo, TTicketDestino::De(Identidad), a);
        // The lines and totals are reloaded whether or not a warning was shown.
        if (!aviso.isEmpty()) core::mensaje(core::TipoMensaje::Aviso, aviso);
        CargaLineasTicket();
        CalculaTotalesTicket();
        BTickets->setFocus();
    });
}

void THMOSTRADOR::AplicarValeDevolucionExecute() {
    shell::EjecutaComando(lcPos, "Aplicación del vale de devolución", [&] {
        QString ticket, periodo;
        if (!PideTicket(this, PideTicketVale, ticket, periodo)) return;
        // The voucher is applied to the current ticket, so one is opened first when there is none.
        if (Identidad.DocumentoActual == 0) PreparaTicket();
        TAjustesVales a = TAjustesVales::DelPrograma();
        a.Bascula = Identidad.ModoBascula;
        const TTicketTraido t =
            ValesAnticipos::AplicaVale(DMFactu().DataFactu, ticket, periodo, TTicketDestino::De(Identidad), a);
        if (!t.Aviso.isEmpty()) core::mensaje(core::TipoMensaje::Aviso, t.Aviso);
        // Spent by the writing of this sale; a second voucher replaces the first.
        if (t.Aviso.isEmpty()) TicketValeDevolucion = t.Ticket;
        PTickets->setCurrentIndex(0);
        CargaLineasTicket();
        CalculaTotalesTicket();
        BTickets->setFocus();
    });
}

void THMOSTRADOR::BorrarComensalesdeTodaslasMesasExecute() {
    // The map clears its tables' captions too when it is there.
    if (TabMesas) return TabMesas->BorrarComensalesdeTodaslasMesas();
    shell::EjecutaComando(lcPos, "Borrado de los comensales", [&] { ComensalesMesa::BorraTodos(DMFactu().DataFactu); });
}

void THMOSTRADOR::OrdenArticulosExecute() {
    // The user's profile must have "Configuración Sistema" access; otherwise only a warning is
    // shown.
    if (!DMFactu().TieneAcceso(TAp().PerfilUsuario, QStringLiteral("Configuración Sistema"))) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Usuario No Autorizado ..."));
        return;
    }
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THPARAMETROS"), this, [](QDialog& d) {
        d.setWindowTitle(QStringLiteral("Configuración Sistema"));
        if (auto* p = qobject_cast<THPARAMETROS*>(&d)) {
            // The touch families are loaded before the articles page is shown.
            p->CargaFamiliasTactil();
            p->MuestraPagina(QStringLiteral("TabArticulos"));
        }
    });
    // If the parameters dialog is accepted, the counter screen closes itself.
    if (r == QDialog::Accepted) close();
}
