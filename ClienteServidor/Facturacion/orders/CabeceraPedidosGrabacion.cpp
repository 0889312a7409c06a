// What happens to an order header as it is posted: its dates completed before, the save itself
// (key, numbers and row in one transaction) left to the orders service, and after the post the
// lines follow a new exchange rate or document stage and the screen's kind follows the saved
// numbers.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasCabeceraPedidos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

void CabeceraPedidosPantalla::BCabPedidosVentasAntesValidarRegistro() {
    const QString periodo = TAp().Periodo;
    const QString fecha = Texto(QStringLiteral("Fecha"));
    const QString entrega = Texto(QStringLiteral("FechaEntrega"));
    fb::Field* fechaPedido = Campo(QStringLiteral("FechaPedido"));
    fb::Field* fechaEntrega = Campo(QStringLiteral("FechaEntregaPedido"));
    if (!fecha.isEmpty() && fechaPedido) {
        // An edited header keeps the year its date had.
        QString ano = periodo;
        if (!Insertando() && !fechaPedido->isNull() && fechaPedido->asDateTime().date().isValid())
            ano = QString::number(fechaPedido->asDateTime().date().year());
        const QDate f = ReglasCabeceraPedidos::FechaDelPeriodo(fecha, ano);
        if (f.isValid()) fechaPedido->setValue(fb::Value(f));
    }
    if (!entrega.isEmpty() && fechaEntrega) {
        const QDate f = ReglasCabeceraPedidos::FechaDelPeriodo(entrega, periodo);
        if (f.isValid()) fechaEntrega->setValue(fb::Value(f));
    }
    PonBusqueda();
}

// The browse reopens at this document.
void CabeceraPedidosPantalla::PonBusqueda() {
    TDMFactu& f = p_.Contexto().Factu();
    f.ProformaBusqueda = Texto(QStringLiteral("Proforma"));
    f.PedidoBusqueda = Texto(QStringLiteral("Pedido"));
    f.PresupuestoBusqueda = Texto(QStringLiteral("Presupuesto"));
    f.ReservaBusqueda = Texto(QStringLiteral("Reserva"));
    f.ModeloBusqueda = Texto(QStringLiteral("Modelo"));
}

void CabeceraPedidosPantalla::BCabPedidosVentasAlPost() {
    fb::DataSet& ds = Cabecera();
    nueva_ = false;
    if (ds.state() != fb::DataSetState::Insert && ds.state() != fb::DataSetState::Edit) return;
    p_.Congela();
    try {
        if (ds.state() == fb::DataSetState::Insert)
            GrabaNueva();
        else
            GrabaEditada();
    } catch (...) {
        p_.DesCongela();
        throw;
    }
    if (nueva_ && p_.Estado.EstadoCabecera == 3 && p_.Estado.TipoPedido == TTipoPedido::OrdenReparacion)
        p_.CargaLineasReparacion();
    p_.DesCongela();
}

void CabeceraPedidosPantalla::GrabaNueva() {
    try {
        // A model belongs to no customer: it is kept under the counter-sale account.
        PedidosVentas::DeModulos().GrabaCabeceraNueva(Cabecera(), OpVentas().CtaTpvCV.texto().trimmed());
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        // The grid's own box only says the row was not saved: the series' end is told first.
        core::mensaje(core::TipoMensaje::Aviso, e.mensaje());
        throw;
    }
    nueva_ = true;
    PonBusqueda();
}

void CabeceraPedidosPantalla::GrabaEditada() {
    if (const auto tomada = PedidosVentas::DeModulos().GrabaCabeceraEditada(Cabecera(), p_.Estado.NumeroAnteriorPedido)) {
        const QString aviso = ReglasCabeceraPedidos::YaExiste(*tomada);
        core::mensaje(core::TipoMensaje::Aviso, aviso);
        // The grid keeps the header in edit, to be put right.
        throw fb::Error(aviso);
    }
}

void CabeceraPedidosPantalla::BCabPedidosVentasAlValidarRegistro() {
    EstadoPedidos& e = p_.Estado;
    p_.CompruebaMinimos();
    const fb::Field* cambio = Campo(QStringLiteral("Cambio"));
    if (cambio && cambio->asFloat() != e.CambioAnterior) p_.RecalculaPreciosDivisa();
    const TNumerosPedido ahora{Texto(QStringLiteral("Pedido")),   Texto(QStringLiteral("Presupuesto")),
                               Texto(QStringLiteral("Modelo")),   Texto(QStringLiteral("Orden")),
                               Texto(QStringLiteral("Proforma")), Texto(QStringLiteral("Reserva"))};
    if (ReglasCabeceraPedidos::NumerosCambiados(e.NumeroAnteriorPedido, ahora)) p_.RecalculaUnidadesLineas();
    e.TipoPedido = ReglasCabeceraPedidos::TipoTrasGrabar(e.TipoPedido, ahora);
}
