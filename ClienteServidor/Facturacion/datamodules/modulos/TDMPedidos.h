// The DMPedidos data module: sales and purchase order datasets and their procedures, the amounts
// of order lines and the events of the order datasets.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMPedidos {
public:
    explicit TDMPedidos(ModulosDatos& aplicacion);
    TDMPedidos(const TDMPedidos&) = delete;
    TDMPedidos& operator=(const TDMPedidos&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TCabPedidosVentas;
    TIBDataGet FCabPedidosVentas;
    fb::Transaction TLinPedidosVentas;
    TIBDataGet FLinPedidosVentas;
    fb::Transaction TTecnicas;
    TIBDataGet FTecnicas;
    fb::Transaction TCabPedidosCompras;
    TIBDataGet FCabPedidosCompras;
    fb::Transaction TLinPedidosCompras;
    TIBDataGet FLinPedidosCompras;
    fb::Transaction TPedidosBajoMinimos;
    TIBDataGet FPedidosBajoMinimos;

    // Which document numbers the order header carries.
    struct TCabeceraPedido {
        bool Modelo = false;
        bool Presupuesto = false;
        bool Proforma = false;
        bool Pedido = false;
        bool Reserva = false;
    };
    // An order line as its amounts see it; the line amounts shared with the other line families
    // plus the units of each document kind.
    struct TLineaPedido : TDMFactu::TLineaImportes {
        double UnidadesPresupuesto = 0;
        double UnidadesProforma = 0;
        double UnidadesReserva = 0;
        double PrecioSinDescuento = 0;
        bool ConPrecioConIva = false;
        bool ConPrecioSinDescuento = false;
    };
    // TotalUnidades comes in as stored and goes out as worked out, as do the other unit columns.
    static void ImportesLineaPedidoVentas(TLineaPedido& l, const TCabeceraPedido& c,
                                          const TDMFactu::TAjustesLinea& a);
    // Presupuesto: the line belongs to a quote (a header with no order number, still positioned
    // on a row): its units go to UnidadesPresupuesto.
    static void ImportesLineaPedidoCompras(TLineaPedido& l, bool Presupuesto,
                                           const TDMFactu::TAjustesLinea& a);

    // The current line of FLinPedidosVentas / FLinPedidosCompras, in edit or insert state, with
    // the current record of its header.
    void CalculaLineaPedidoVentas();
    void CalculaLineaPedidoCompras();

    // A new line takes its header's key; Pedidas keeps the units first entered.
    void FLinPedidosVentasBeforePost(fb::DataSet& DataSet);
    void FLinPedidosComprasBeforePost(fb::DataSet& DataSet);

    // Display of the order dates kept as short text.
    QString FCabPedidosVentasFECHAGetText(const fb::Field& Sender);
    QString FCabPedidosComprasFECHAGetText(const fb::Field& Sender);
    QString FCabPedidosVentasFECHAENTREGAGetText(const fb::Field& Sender);
    QString FCabPedidosComprasFECHAENTREGAGetText(const fb::Field& Sender);
};
