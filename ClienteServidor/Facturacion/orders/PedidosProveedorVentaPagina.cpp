// "Genera" of the serving window's supplier-order page: the conditions checked, then the purchase
// orders of the order screen's current order, whose numbers go back to it.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosProveedorVenta.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

void THALBARANARPEDIDOS::BProcesaPedidoToPedidoClick() {
    TDMFactu& f = DMFactu();
    f.PedidosComprasGenerados.clear();
    TCondicionesPedidoProveedor c;
    c.Serie = ESeriePedidoToPedido->text().trimmed();
    c.FechaPedido = EFechaPedidoToPedido->text();
    c.FechaEntrega = EFechaEntregaPedidoToPedido->text();
    c.Atencion = EAtencionPedidoToPedido->text();
    c.Parcial = CUnidadesPedidoToPedido->currentText() == QLatin1String("Parcial");

    // Refused conditions keep the window open on the field to put right, nothing made.
    if (c.Serie.isEmpty()) {
        // Ends the run when the series is blank after trimming. Focus goes back to the series
        // field, and the generated list stays cleared.
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Error en Serie PEDIDO ..."));
        ESeriePedidoToPedido->setFocus();
        return;
    }
    // If Valida refuses, it runs again on a copy with the delivery date cleared, to pick the field
    // to focus. If the copy is still refused, focus goes to the order date field; otherwise it
    // goes to the delivery date field.
    if (const QString aviso = PedidosProveedorVenta::Valida(c, TAp().Periodo); !aviso.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, aviso);
        TCondicionesPedidoProveedor soloPedido = c;
        soloPedido.FechaEntrega.clear();
        const bool fechaPedidoMala = !PedidosProveedorVenta::Valida(soloPedido, TAp().Periodo).isEmpty();
        (fechaPedidoMala ? EFechaPedidoToPedido : EFechaEntregaPedidoToPedido)->setFocus();
        return;
    }

    // The order used is the current row of the order screen's header dataset. A closed or empty
    // dataset gives the error box, and nothing is generated.
    const fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    if (!cab.active() || cab.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Generando Pedido Compras"));
        return;
    }
    const double documento = cab.fieldByName(QStringLiteral("Documento")).asFloat();
    TResultadoPedidosProveedor r;
    // Genera runs inside EjecutaComando, named "Genera Pedidos Compras" under the lcPedidos
    // category. When EjecutaComando returns false, the window stays open and
    // PedidosComprasGenerados stays empty.
    if (!shell::EjecutaComando(lcPedidos, "Genera Pedidos Compras",
                               [&] { r = PedidosProveedorVenta::DelPrograma().Genera(documento, c); }))
        return;
    // Only a successful Genera reaches here, so the list is filled only then. It was cleared at
    // the start, so every early return leaves it empty.
    f.PedidosComprasGenerados = r.Pedidos;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Pedido(s) Compras Generado(s) Satisfactoriamente ..."));
    accept();
}
