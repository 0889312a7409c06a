// The sales order screen's browse: the query of each kind paged on its number column, the refresh
// by search kind and the lines of the current header; and the serving of an order into a delivery
// note through the serving window.
#include <QAction>
#include <QDialog>
#include <QMetaObject>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConsultasPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"

// ---------------------------------------------------------------------------------------------
// Browse queries

void THPEDIDOSVENTAS::AbreDocumentosDesde(const QString& columna, const QString& desde) {
    // Prepares the header query on the given column, starting at desde and limited to
    // pending-to-serve when that menu item is ticked, then resets the pager. Only fb::Error is
    // caught here and handed to TrataErrorBaseDatos with the header dataset. Any other exception
    // reaches the caller.
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    auto* pag = static_cast<TPaginador*>(SCabPedidosVentas);
    try {
        pedidos::ConsultasPedidos::PreparaDocumentos(cab, columna, desde, MPendientesServir->isChecked());
        pag->Prepara();
        // A blank start, such as "" or "  ", means no position was searched, so the browse jumps
        // to the last page.
        if (desde.trimmed().isEmpty()) pag->Ultimo();
    } catch (const fb::Error& e) {
        Contexto().Factu().TrataErrorBaseDatos(core::TextoExcepcion(e), &cab, nullptr);
    }
}

void THPEDIDOSVENTAS::AbrePedidos() {
    AbreDocumentosDesde(QStringLiteral("Pedido"), Contexto().Factu().PedidoBusqueda);
}
void THPEDIDOSVENTAS::AbrePresupuestos() {
    AbreDocumentosDesde(QStringLiteral("Presupuesto"), Contexto().Factu().PresupuestoBusqueda);
}
void THPEDIDOSVENTAS::AbreModelos() {
    AbreDocumentosDesde(QStringLiteral("Modelo"), Contexto().Factu().ModeloBusqueda);
}
// Mould models use the same column and search value as AbreModelos, and production orders use the
// same ones as repair orders.
void THPEDIDOSVENTAS::AbreModelosMoldes() {
    AbreDocumentosDesde(QStringLiteral("Modelo"), Contexto().Factu().ModeloBusqueda);
}
void THPEDIDOSVENTAS::AbreOrdenes() { AbreDocumentosDesde(QStringLiteral("Orden"), Contexto().Factu().OrdenBusqueda); }
void THPEDIDOSVENTAS::AbreOrdenesProduccion() {
    AbreDocumentosDesde(QStringLiteral("Orden"), Contexto().Factu().OrdenBusqueda);
}
void THPEDIDOSVENTAS::AbreProformas() {
    AbreDocumentosDesde(QStringLiteral("Proforma"), Contexto().Factu().ProformaBusqueda);
}
void THPEDIDOSVENTAS::AbreReservas() {
    AbreDocumentosDesde(QStringLiteral("Reserva"), Contexto().Factu().ReservaBusqueda);
}

// Kinds are grouped in pairs: moulded orders browse as orders, and model quotes as quotes.
void THPEDIDOSVENTAS::AbreDocumentos() {
    switch (Estado.TipoPedido) {
        case TTipoPedido::Pedido:
        case TTipoPedido::PedidoMolde: AbrePedidos(); break;
        case TTipoPedido::Presupuesto:
        case TTipoPedido::PresupuestoModelo: AbrePresupuestos(); break;
        case TTipoPedido::Modelo: AbreModelos(); break;
        case TTipoPedido::OrdenReparacion: AbreOrdenes(); break;
        case TTipoPedido::Proforma: AbreProformas(); break;
        case TTipoPedido::Reserva: AbreReservas(); break;
        case TTipoPedido::OrdenProduccion: AbreOrdenesProduccion(); break;
        case TTipoPedido::ModeloMolde: AbreModelosMoldes(); break;
    }
}

// Maps a kind number to its search kind; every other kind gives 0. TipoDeTipoBusqueda reverses the
// six pairs, so 5 gives 69 and 69 gives 5 again.
int THPEDIDOSVENTAS::TipoBusquedaDeTipo(int tipo) {
    switch (tipo) {
        case 0: return 27;
        case 1: return 61;
        case 2: return 63;
        case 5: return 69;
        case 6: return 70;
        case 8: return 72;
        default: return 0;
    }
}

// Any search kind outside the six pairs, 68 and 79 among them, gives -1.
int THPEDIDOSVENTAS::TipoDeTipoBusqueda(int tipoBusqueda) {
    switch (tipoBusqueda) {
        case 27: return 0;
        case 61: return 1;
        case 63: return 2;
        case 69: return 5;
        case 70: return 6;
        case 72: return 8;
        default: return -1;
    }
}

// Model quotes always reopen quotes. Otherwise, a zero search kind is first taken from the current
// kind number; for example, 6 gives 70. When the search kind maps back, the kind is set to the
// enum value with that number, and then the matching browse opens. 79 and 68 open orders and
// repair orders without changing the kind. A kind that maps to 0 falls to default and opens
// nothing.
void THPEDIDOSVENTAS::RefrescaDocumentos() {
    TDMFactu& f = Contexto().Factu();
    if (Estado.TipoPedido == TTipoPedido::PresupuestoModelo) {
        AbrePresupuestos();
        return;
    }
    if (f.TipoBusqueda == 0) f.TipoBusqueda = static_cast<quint8>(TipoBusquedaDeTipo(TipoPedidoNumero()));
    if (const int tipo = TipoDeTipoBusqueda(f.TipoBusqueda); tipo >= 0) Estado.TipoPedido = static_cast<TTipoPedido>(tipo);
    // The columns are set for the new kind before its query opens.
    PreparaColumnas();
    switch (f.TipoBusqueda) {
        case 27:
        case 79: AbrePedidos(); break;
        case 61: AbrePresupuestos(); break;
        case 63: AbreModelos(); break;
        case 69: AbreProformas(); break;
        case 70: AbreReservas(); break;
        case 72: AbreModelosMoldes(); break;
        case 68: AbreOrdenes(); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Lines

void THPEDIDOSVENTAS::AbreLineas() {
    // Closes the lines and detaches them from the header while their query is replaced, then
    // reattaches them. They reopen only when the header is open.
    TDMPedidos& dp = DMPedidos();
    TIBDataGet& lin = dp.FLinPedidosVentas;
    lin.close();
    lin.setMaster(nullptr);
    pedidos::ConsultasPedidos::PreparaLineas(lin);
    lin.setMaster(&dp.FCabPedidosVentas);
    if (dp.FCabPedidosVentas.active()) lin.open();
}

// Reopens the lines of the current header when it is open. Database errors go to
// TrataErrorBaseDatos with the lines dataset.
void THPEDIDOSVENTAS::RefrescaLineas() {
    TDMPedidos& dp = DMPedidos();
    try {
        dp.FLinPedidosVentas.close();
        if (dp.FCabPedidosVentas.active()) dp.FLinPedidosVentas.open();
    } catch (const fb::Error& e) {
        Contexto().Factu().TrataErrorBaseDatos(core::TextoExcepcion(e), &dp.FLinPedidosVentas, nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Serving into a delivery note

void THPEDIDOSVENTAS::ConvertirAlbaranExecute() {
    // The header needs at least one of Pedido, PedidoPro, Reserva or Proforma not blank. For
    // example, a row with only a quote number gets the warning and nothing is served.
    try {
        TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
        bool conNumero = false;
        if (cab.active() && !cab.isEmpty())
            for (const char* c : {"Pedido", "PedidoPro", "Reserva", "Proforma"})
                if (!cab.fieldByName(QLatin1String(c)).asString().trimmed().isEmpty()) conNumero = true;
        if (!conNumero) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Obligado PEDIDO, PROFORMA o RESERVA ..."));
            BCabPedidosVentas->setFocus();
            return;
        }
        // The sales screen is opened fresh afterwards; one that refuses to close stops the serving.
        if (THALBARANESFACTURAS* ventas = THALBARANESFACTURAS::Instancia())
            if (!ventas->close()) return;
        // Opens the serving window by its registered name. The set-up callback calls
        // PreparaPedidoVentas by name; if the window has no such invokable method, a warning is
        // logged but the window still runs.
        const int r = RegistroFormularios::instancia().EjecutaModal(
            QStringLiteral("THALBARANARPEDIDOS"), this, [](QDialog& d) {
                if (!QMetaObject::invokeMethod(&d, "PreparaPedidoVentas"))
                    qCWarning(lcPedidos, "Pedidos: la ventana de servir no prepara pedidos de ventas");
            });
        // Only an accepted serving reopens the browse and the lines. It then asks whether to open
        // the delivery note window.
        if (r == QDialog::Accepted) {
            AbreDocumentos();
            RefrescaLineas();
            if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Desea Ud. Abrir Ventana Albaranes ..."),
                              core::Botones::OkCancel) == core::Respuesta::Ok)
                AbreVentanaAlbaranes();
        }
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: Convertir Albarán falló: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    BCabPedidosVentas->setFocus();
}

// Creates the window by its registered name, under this screen's parent. If it cannot be created,
// nothing happens. Otherwise it becomes a top-level window that deletes itself on close, opens
// maximized and comes to the front.
void THPEDIDOSVENTAS::AbreVentanaAlbaranes() {
    QWidget* w = RegistroFormularios::instancia().Crea(QStringLiteral("THALBARANESFACTURAS"), parentWidget());
    if (!w) return;
    if (!w->isWindow()) w->setWindowFlag(Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Introducción Albaranes Facturas Ventas"));
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    w->show();
    w->raise();
    w->activateWindow();
}
