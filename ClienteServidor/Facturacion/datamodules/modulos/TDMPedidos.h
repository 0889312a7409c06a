// The DMPedidos data module: sales and purchase order datasets and their procedures, the amounts
// of order lines and the events of the order datasets, the keys and numbers of new orders and the
// statements orders are printed from.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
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

    // Print datasets: each document printed gives them a new select. Their transactions carry
    // the server's defaults.
    fb::Transaction TTemCabPedidosVentas;
    TIBDataGet FTemCabPedidosVentas;
    fb::Transaction TTemLinPedidosVentas;
    TIBDataGet FTemLinPedidosVentas;
    fb::Transaction TTemCabPedidosCompras;
    TIBDataGet FTemCabPedidosCompras;
    fb::Transaction TTemLinPedidosCompras;
    TIBDataGet FTemLinPedidosCompras;

    // Procedures: new keys in "COD", and the ordered-articles work data of one user.
    fb::Transaction TrProcesos;
    TProcedimiento SPNuevaCabPedidosVentas{&TrProcesos, "PRNUEVACABPEDIDOSVENTAS"};
    TProcedimiento SPNuevaLinPedidosVentas{&TrProcesos, "PRNUEVALINPEDIDOSVENTAS"};
    TProcedimiento SPNuevaCabPedidosCompras{&TrProcesos, "PRNUEVACABPEDIDOSCOMPRAS"};
    TProcedimiento SPNuevaLinPedidosCompras{&TrProcesos, "PRNUEVALINPEDIDOSCOMPRAS"};
    TProcedimiento SpNuevoPedidosBajoMinimos{&TrProcesos, "PRNUEVOPEDIDOBAJOMINIMOS"};
    TProcedimiento SPArtPedidosVentas{&TrProcesos, "PRARTPEDIDOSVENTAS",
                                      {"INARTICULOD", "INARTICULOH", "INREFERENCIAD", "INREFERENCIAH", "INFAMILIAD",
                                       "INFAMILIAH", "INFECHAPEDIDOD", "INFECHAPEDIDOH", "INFECHAENTREGAD",
                                       "INFECHAENTREGAH", "INCLIENTED", "INCLIENTEH", "INUSUARIO"}};
    TProcedimiento SPArtPedidosCompras{&TrProcesos, "PRARTPEDIDOSCOMPRAS",
                                       {"INARTICULOD", "INARTICULOH", "INREFERENCIAD", "INREFERENCIAH", "INFAMILIAD",
                                        "INFAMILIAH", "INFECHAPEDIDOD", "INFECHAPEDIDOH", "INFECHAENTREGAD",
                                        "INFECHAENTREGAH", "INPROVEEDORD", "INPROVEEDORH", "INUSUARIO"}};

    // ---- Keys of new orders.

    // Runs a procedure on TrProcesos: commits it when active, starts it, lets Asigna set the
    // inputs, executes and commits. A failure rolls TrProcesos back and is passed on.
    void Ejecuta(TProcedimiento& Procedimiento, const std::function<void(TProcedimiento&)>& Asigna = {});
    // Runs a key procedure and answers its "COD".
    double NuevaClave(TProcedimiento& Procedimiento);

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

    // Display of the header timestamps: the value as text, without "/" while the header is
    // edited, so that the date is typed as bare digits.
    QString FCabPedidosVentasFECHAENVIOGetText(const fb::Field& Sender);
    QString FCabPedidosVentasFECHAAPRODUCCIONGetText(const fb::Field& Sender);
    QString FCabPedidosVentasFECHADEPRODUCCIONGetText(const fb::Field& Sender);
    QString FCabPedidosVentasFECHAAORDENGetText(const fb::Field& Sender);
    QString FCabPedidosVentasFECHAAPEDIDOGetText(const fb::Field& Sender);
    // The delivery timestamp of a purchase order is never shown.
    QString FCabPedidosComprasFECHAENTREGAPEDIDOGetText(const fb::Field& Sender);

    // ---- Print queries. Each clears the list and fills it with the statement, one fragment per
    // entry: select items, from list and where conditions; the caller appends " and ..." filters
    // and the order. Designs print by alias, so aliases and their order are fixed. Optional tables
    // are left-joined, so a document with an empty optional code still prints.
    void MontaSQLCabPedidoVentas(QStringList& Lista);
    // Each line is joined to its one article: its Articulo, or, when that is empty, the first of
    // Producto, Partida and Epigrafe that is not.
    void MontaSQLLinPedidoVentas(QStringList& Lista);
    void MontaSQLCabPedidoCompras(QStringList& Lista);
    void MontaSQLLinPedidoCompras(QStringList& Lista);

private:
    // A timestamp of the sales-order header as the display handlers show it.
    QString TextoMarcaCabVentas(const fb::Field& Sender) const;
};
