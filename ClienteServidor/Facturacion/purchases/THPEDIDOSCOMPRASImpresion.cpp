// Printing the current purchase order or quote with its stored design, after its header totals
// per VAT class have been worked out and stored.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionPedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/ServicioMensajes.h"

bool THPEDIDOSCOMPRAS::RecalculaTotales() {
    const TCabeceraPedidoCompras c = CabeceraActual();
    if (c.Documento <= 0) return false;
    return shell::EjecutaComando(lcCompras, "RecalculaTotales", [&] {
        PedidoLocalizar = c.Pedido.trimmed();
        PresupuestoLocalizar = c.Presupuesto.trimmed();
        const TTotalesPedidoCompras t = ImpresionPedidosCompras::DelPrograma().RecalculaTotales(c.Documento);
        CargaPedidos();
        // The total as a plain number, with the system's decimal comma.
        if (!PedidoLocalizar.isEmpty())
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("T O T A L   P E D I D O    ") +
                                                        QString::number(t.Total, 'g', 15).replace(u'.', u','));
        return true;
    });
}

void THPEDIDOSCOMPRAS::ImprimeDocumento() {
    const TCabeceraPedidoCompras c = CabeceraActual();
    if (c.Documento <= 0) return;
    // The totals stay stored whether a design is found or not.
    if (!RecalculaTotales()) return;
    shell::EjecutaComando(lcCompras, "ImprimeDocumento", [&] {
        TDocumentoImpresionPedidoCompras d;
        d.Documento = c.Documento;
        d.Pedido = c.Pedido;
        d.Presupuesto = c.Presupuesto;
        d.FormatoFactura = FormatoProveedor;
        ImpresionPedidosCompras impresion = ImpresionPedidosCompras::DelPrograma();
        if (!impresion.Prepara(d)) return true;  // no design: nothing goes out
        impresion.RDocumento.SeleccionaSalida();
        if (impresion.RDocumento.Cancelado) return true;
        impresion.RDocumento.Imprime();
        if (impresion.RDocumento.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        return true;
    });
}
