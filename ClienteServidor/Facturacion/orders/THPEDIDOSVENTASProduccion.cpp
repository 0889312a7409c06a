// The sales order screen's production commands: a quote or proforma sent to production as a new
// order of the production series, a ceramic-mould order handed to production with its notice, the
// stamped headers in the company's colour, and the provisioning list of an order.
#include <QColor>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ProduccionPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

QString Texto(const fb::DataSet& d, const char* campo) {
    if (!d.active() || d.isEmpty()) return {};
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

// The stamped rows' colour: ColorLC as the system's colour number (blue, green, red bytes); none
// when it holds no number.
std::optional<QColor> ColorMarcados() {
    // Marking is on only with the ceramic-moulds option; without it the cells keep the style they
    // were given.
    if (!FuncionesTexto::EsSi(OpModulos().MoldesCeramicosPR)) return std::nullopt;
    const QString texto = OpCompras().ColorLC.texto().trimmed();
    bool ok = false;
    // toLongLong fails on empty or non-numeric text, and negatives are refused, so both leave rows
    // unmarked.
    const qint64 n = texto.toLongLong(&ok);
    if (!ok || n < 0) return std::nullopt;
    // The lowest byte becomes red, the next green and the third blue; bits above the third byte
    // are dropped. For example, 65280 gives (0, 255, 0).
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

}  // namespace

// Mould orders are checked, confirmed and stamped as sent to production. Any other order type is
// copied as a new order of the production series. Both paths refresh the header and end on the
// returned message.
void THPEDIDOSVENTAS::EnviarAProduccionExecute() {
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!cab.active() || cab.isEmpty()) return;
    const double documento = cab.fieldByName(QStringLiteral("Documento")).asFloat();
    ProduccionPedidos produccion = ProduccionPedidos::DelPrograma();
    // A failure goes on to the action's runner, which shows it once.
    TEnvioProduccion r;
    if (Estado.TipoPedido == TTipoPedido::PedidoMolde) {
        // A mould order already in production shows the notice and sends nothing.
        if (produccion.EnProduccion(documento)) {
            core::mensaje(core::TipoMensaje::Aviso, ProduccionPedidos::TextoYaAsignado());
            BCabPedidosVentas->setFocus();
            return;
        }
        // The date only confirms the send; the stamp is the working date.
        const bool aceptada = PideFechaProduccion ? PideFechaProduccion() : [this] {
            THBUSCARFECHA fecha(this);
            return fecha.exec() == QDialog::Accepted;
        }();
        if (!aceptada) return;
        // The screen is frozen only around the send. The catch thaws it before passing the error
        // on, so the screen never stays frozen.
        Congela();
        try {
            r = produccion.EnviaAProduccion(documento, TAp().FechaTrabajo.texto(), TAp().CodigoUsuario);
            // The header is read again so the changes from the send show on screen.
            cab.refresh();
        } catch (...) {
            DesCongela();
            throw;
        }
        DesCongela();
    } else {
        // This path freezes nothing, so a failure here goes straight to the caller.
        r = produccion.EnviaAPedido(documento, OpModulos().SeriePedidoProduccionFA.texto(), TAp().FechaTrabajo.texto());
        cab.refresh();
    }
    // r holds the message of whichever path ran.
    core::mensaje(core::TipoMensaje::Aviso, r.Mensaje);
    BCabPedidosVentas->setFocus();
}

void THPEDIDOSVENTAS::BCabPedidosVentasDrawColumnCell(QPainter* Canvas, const QRect& Rect, int DataCol,
                                                     TColumn* Column, const QStyleOptionViewItem& State) {
    QStyleOptionViewItem o(State);
    if (const std::optional<QColor> color = ColorMarcados()) {
        const fb::DataSet& d = DMPedidos().FCabPedidosVentas;
        // The stamp that marks a row depends on the order type: FECHAAPRODUCCION for mould orders,
        // FECHAAPEDIDO for the rest.
        const fb::Field* marca = d.findField(Estado.TipoPedido == TTipoPedido::PedidoMolde
                                                 ? QStringLiteral("FECHAAPRODUCCION")
                                                 : QStringLiteral("FECHAAPEDIDO"));
        const int fila = State.index.row();
        // The view's row number picks the buffered record. Rows outside the record count are
        // skipped, and a stamp that is blank after trimming leaves the row unmarked.
        if (marca && fila >= 0 && fila < d.recordCount() && !d.bufferedValue(fila, *marca).asString().trimmed().isEmpty()) {
            o.backgroundBrush = *color;
            // Text is black on the coloured background, including when the row is selected.
            o.palette.setColor(QPalette::Text, Qt::black);
            o.palette.setColor(QPalette::HighlightedText, Qt::black);
        }
    }
    // Every cell is painted here, with the changed option or with an unchanged copy.
    BCabPedidosVentas->PintaCelda(BCabPedidosVentas, Canvas, Rect, DataCol, Column, o);
}

// Builds the provisioning report from the current header, lets the output be chosen, prints, and
// returns focus to the lines.
void THPEDIDOSVENTAS::AprovisionamientoExecute() {
    const fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    TCabeceraAprovisionamiento c;
    c.Tipo = TipoPedidoNumero();
    // With no active or non-empty header, these fields all stay empty strings.
    c.Pedido = Texto(cab, "Pedido");
    c.Orden = Texto(cab, "Orden");
    c.Codigo = Texto(cab, "Codigo");
    c.Denominacion = Texto(cab, "Denominacion");
    c.FechaPedido = Texto(cab, "FechaPedido");
    c.FechaEntregaPedido = Texto(cab, "FechaEntregaPedido");
    // A failure goes on to the action's runner, which shows it once.
    IBQReportGet QRAprovisionamiento;
    ProduccionPedidos::PreparaAprovisionamiento(QRAprovisionamiento, DMFactu().DataFactu, c, TAp().NombreEmpresa,
                                                TAp().Periodo);
    // When EligeSalidaAprovisionamiento is set, its answer decides. Otherwise the report's own
    // output choice runs, and the print goes ahead only if that choice was not cancelled.
    const bool elegida = EligeSalidaAprovisionamiento ? EligeSalidaAprovisionamiento(QRAprovisionamiento) : [&] {
        QRAprovisionamiento.SeleccionaSalida();
        return !QRAprovisionamiento.Cancelado();
    }();
    if (elegida) {
        {
            // The wait cursor is scoped to the print alone; it is gone before the terminal send.
            CursorEspera espera;
            QRAprovisionamiento.Imprime();
        }
        // Only graphic output is then passed on for terminal printing under the current user code.
        if (QRAprovisionamiento.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    }
    BLinPedidosVentas->setFocus();
}
