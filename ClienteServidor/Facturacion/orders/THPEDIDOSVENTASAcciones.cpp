// The actions the sales order screen starts on its current document: purchase orders to its
// suppliers, the extra data page, the sales extracts of its customer and articles, and its
// advances. The text lines and the observations are in AccionesPedidosTextos.cpp.
#include <QDialog>
#include <QMetaObject>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/orders/AccionesPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosProveedorVenta.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// A row exists only when the data set is open and not empty.
bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

// Returns an empty string when there is no row or no field with that name; the value is trimmed,
// so "  12 " gives "12".
QString Texto(const fb::DataSet& d, const char* campo) {
    if (!HayFila(d)) return {};
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

// Each caption must match the text of an option-menu entry for ConectaAccion to attach the
// handler; every lambda captures the screen.
void THPEDIDOSVENTAS::PreparaAcciones() {
    ConectaAccion(QStringLiteral("Genera Pedido Compra"), [this] { GeneraPedidoCompraExecute(); });
    ConectaAccion(QStringLiteral("Ventana Textos"), [this] { VentanaTextosExecute(); });
    ConectaAccion(QStringLiteral("Observaciones"), [this] { ObservacionesExecute(); });
    ConectaAccion(QStringLiteral("Extras Cabeceras"), [this] { ExtrasCabecerasExecute(); });
    ConectaAccion(QStringLiteral("Extracto Cliente"), [this] { ExtractoClienteExecute(); });
    ConectaAccion(QStringLiteral("Extracto Articulo"), [this] { ExtractoArticuloExecute(); });
    ConectaAccion(QStringLiteral("Extracto Cliente Articulo"), [this] { ExtractoClienteArticuloExecute(); });
    ConectaAccion(QStringLiteral("Anticipos"), [this] { AnticiposExecute(); });
}

// ---------------------------------------------------------------------------------------------
// Purchase orders to the suppliers

void THPEDIDOSVENTAS::GeneraPedidoCompraExecute() {
    // Everything runs inside EjecutaComando, and nothing happens when there is no current header.
    // The order and proforma numbers are copied before the modal window opens, so the reopen below
    // uses the header as it was when the command started.
    shell::EjecutaComando(lcPedidos, "Genera Pedido Compra", [this] {
        const TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
        if (!HayFila(cab)) return;
        const QString pedido = Texto(cab, "Pedido");
        const QString proforma = Texto(cab, "Proforma");
        // The quantity already ordered from suppliers for this document sets the units option that
        // the serving window starts on.
        const double pedidas = AccionesPedidos::PedidasProveedor(cab.fieldByName(QStringLiteral("Documento")).asFloat());
        // The purchase-order screen is opened fresh afterwards, on the orders just made.
        Contexto().Procesos().CierraFormulario(QStringLiteral("HPedidosCompras"));
        TDMFactu& f = Contexto().Factu();
        // The list is emptied so that, afterwards, it holds only the purchase orders created by
        // this run.
        f.PedidosComprasGenerados.clear();
        const int r = RegistroFormularios::instancia().EjecutaModal(
            QStringLiteral("THALBARANARPEDIDOS"), this, [&](QDialog& d) {
                // If the form is not a THALBARANARPEDIDOS, this is logged and the window opens
                // without any presets.
                auto* w = qobject_cast<THALBARANARPEDIDOS*>(&d);
                if (!w) {
                    qCWarning(lcPedidos, "Pedidos: la ventana de servir no genera pedidos de compra");
                    return;
                }
                w->EPedidoPedidoToPedido->setText(AccionesPedidos::NumeroPedidoCompra(pedido, proforma));
                w->PAlbaranarPedidos->setCurrentWidget(w->TPedidoToPedido);
                // findText returns -1 when there is no matching entry, which leaves the units
                // combo with nothing selected.
                w->CUnidadesPedidoToPedido->setCurrentIndex(
                    w->CUnidadesPedidoToPedido->findText(PedidosProveedorVenta::UnidadesIniciales(pedidas)));
                w->EAtencionPedidoToPedido->setMaxLength(30);
                w->ESeriePedidoToPedido->setFocus();
            });
        // Only an accepted window goes on to reopen the browse and offer the purchase orders.
        if (r != QDialog::Accepted) return;
        // The order number takes precedence over the proforma; when there is neither, no browse is
        // reopened but the lines are still refreshed.
        if (!pedido.isEmpty())
            AbrePedidos();
        else if (!proforma.isEmpty())
            AbreProformas();
        RefrescaLineas();
        if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Desea Ud. Abrir Pedidos Compras ..."),
                          core::Botones::OkCancel) != core::Respuesta::Ok)
            return;
        // With no orders generated, the purchase-order search keeps whatever value it had before.
        if (!f.PedidosComprasGenerados.isEmpty()) f.PedidoComprasBusqueda = f.PedidosComprasGenerados.first();
        Contexto().Procesos().EjecutaOpcionMenu(QStringLiteral("PedidosCompras"));
    });
    // Focus returns to the header grid whatever the command's outcome.
    BCabPedidosVentas->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Extra data, extracts and advances

void THPEDIDOSVENTAS::ExtrasCabecerasExecute() {
    // Nothing happens unless both the header and the lines are in Browse. The page is switched
    // before loading, so it stays on screen even if loading fails.
    TDMPedidos& dp = DMPedidos();
    if (dp.FCabPedidosVentas.state() != fb::DataSetState::Browse ||
        dp.FLinPedidosVentas.state() != fb::DataSetState::Browse)
        return;
    PLineas->setCurrentWidget(TExtra);
    shell::EjecutaComando(lcPedidos, "Extras Cabeceras", [this] { CargaDatosExtra(); });
}

// The document extract is the sales screen's, on its sales page with its line grid focused.
using ventas::ExtrasVentas;

void THPEDIDOSVENTAS::ExtractoClienteExecute() {
    shell::EjecutaComando(lcPedidos, "Extracto Cliente", [this] {
        // The customer code is taken from the header as text and converted to an integer for the
        // extract's search.
        Contexto().Factu().ClienteBusqueda =
            FuncionesTexto::TextoToEntero(Texto(DMPedidos().FCabPedidosVentas, "Codigo"));
        ExtrasVentas::AbreExtracto(QStringLiteral("Extracto Ventas Cliente"), this);
    });
    BLinPedidosVentas->setFocus();
}

void THPEDIDOSVENTAS::ExtractoArticuloExecute() {
    shell::EjecutaComando(lcPedidos, "Extracto Articulo", [this] {
        // The article code is cut to 20 characters; with no current line it is empty.
        Contexto().Factu().ArticuloBusqueda = Texto(DMPedidos().FLinPedidosVentas, "Articulo").left(20);
        ExtrasVentas::AbreExtracto(QStringLiteral("Extracto Ventas Articulo"), this);
    });
    BLinPedidosVentas->setFocus();
}

void THPEDIDOSVENTAS::ExtractoClienteArticuloExecute() {
    shell::EjecutaComando(lcPedidos, "Extracto Cliente Articulo", [this] {
        TDMFactu& f = Contexto().Factu();
        f.ClienteBusqueda = FuncionesTexto::TextoToEntero(Texto(DMPedidos().FCabPedidosVentas, "Codigo"));
        f.ArticuloBusqueda = Texto(DMPedidos().FLinPedidosVentas, "Articulo").left(20);
        ExtrasVentas::AbreExtracto(QStringLiteral("Extracto Ventas Cliente y Articulo"), this);
    });
    BLinPedidosVentas->setFocus();
}

// The option, the reference and whether a header exists are all read before the modal window runs.
void THPEDIDOSVENTAS::AnticiposExecute() {
    shell::EjecutaComando(lcPedidos, "Anticipos", [this] {
        const TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
        const bool referencias = FuncionesTexto::EsSi(OpVentas().ReferenciaClienteCV);
        const int referencia = FuncionesTexto::TextoToEntero(Texto(cab, "ReferenciaCliente"));
        const bool conPedido = HayFila(cab);
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THANTICIPOSPEDIDOS"), this, [&](QDialog& d) {
            // The dialog's methods are called by name. If it lacks one, invokeMethod returns
            // false, the failure is logged and the window still opens. The reference is loaded
            // only when the option is on, and the order's own advances are shown only when there
            // is a header.
            if (referencias && !QMetaObject::invokeMethod(&d, "CargaAnticipos", Q_ARG(int, referencia)))
                qCWarning(lcPedidos, "Pedidos: la ventana de anticipos no carga referencias");
            if (conPedido && !QMetaObject::invokeMethod(&d, "MuestraAnticiposPedido"))
                qCWarning(lcPedidos, "Pedidos: la ventana de anticipos no muestra los del pedido");
        });
    });
    // Focus returns to the header grid once the advances window closes.
    BCabPedidosVentas->setFocus();
}
