/*
 * Builds the order data module: each order dataset gets its own transaction on DMFactu's
 * connection, a declared select, and its beforePost and field-text handlers. Posting a line runs
 * its beforePost, which gives a new line its header's Documento and then recalculates it.
 * CalculaLineaPedidoVentas or CalculaLineaPedidoCompras reads the line's columns and the header's
 * document numbers into a TLineaPedido. The static Importes functions then work out amounts and
 * units, and the results are written back to the line. The text handlers format the header's date
 * and timestamp fields according to the header's state.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Reintentos.h"

namespace {

// Every amount is rounded to 2 decimals, and a price derived from pieces to 4.
double R(double valor, int decimales) { return TIBFunciones::Redondea(valor, decimales); }

// A header field's text; empty when the header has no such field yet (never opened).
QString TextoCabecera(const fb::DataSet& cabecera, const QString& campo) {
    // Lets a line be calculated before its header has fields: a missing field counts as an empty
    // document number.
    const fb::Field* f = cabecera.findField(campo);
    return f ? f->asString() : QString();
}

}  // namespace

// Each TIBDataGet receives the address of the transaction declared just before it. Members are
// initialised in declaration order, so each transaction exists before its dataset; moving a
// dataset above its transaction in the class would pass one not yet built.
TDMPedidos::TDMPedidos(ModulosDatos& aplicacion)
    : TCabPedidosVentas(&aplicacion.DMFactu().DataFactu),
      FCabPedidosVentas(&aplicacion.DMFactu().DataFactu, &TCabPedidosVentas),
      TLinPedidosVentas(&aplicacion.DMFactu().DataFactu),
      FLinPedidosVentas(&aplicacion.DMFactu().DataFactu, &TLinPedidosVentas),
      TTecnicas(&aplicacion.DMFactu().DataFactu),
      FTecnicas(&aplicacion.DMFactu().DataFactu, &TTecnicas),
      TCabPedidosCompras(&aplicacion.DMFactu().DataFactu),
      FCabPedidosCompras(&aplicacion.DMFactu().DataFactu, &TCabPedidosCompras),
      TLinPedidosCompras(&aplicacion.DMFactu().DataFactu),
      FLinPedidosCompras(&aplicacion.DMFactu().DataFactu, &TLinPedidosCompras),
      TPedidosBajoMinimos(&aplicacion.DMFactu().DataFactu),
      FPedidosBajoMinimos(&aplicacion.DMFactu().DataFactu, &TPedidosBajoMinimos),
      TTemCabPedidosVentas(&aplicacion.DMFactu().DataFactu),
      FTemCabPedidosVentas(&aplicacion.DMFactu().DataFactu, &TTemCabPedidosVentas),
      TTemLinPedidosVentas(&aplicacion.DMFactu().DataFactu),
      FTemLinPedidosVentas(&aplicacion.DMFactu().DataFactu, &TTemLinPedidosVentas),
      TTemCabPedidosCompras(&aplicacion.DMFactu().DataFactu),
      FTemCabPedidosCompras(&aplicacion.DMFactu().DataFactu, &TTemCabPedidosCompras),
      TTemLinPedidosCompras(&aplicacion.DMFactu().DataFactu),
      FTemLinPedidosCompras(&aplicacion.DMFactu().DataFactu, &TTemLinPedidosCompras),
      TrProcesos(&aplicacion.DMFactu().DataFactu) {
    // The order screens post on these: another workstation's lock is waited for as the runs wait.
    for (fb::Transaction* t : {&TCabPedidosVentas, &TLinPedidosVentas}) fb::waitsForLocks(*t);
    DeclaraConjunto(FCabPedidosVentas, QStringLiteral("CabPedidosVentas"), ttCommitRetaining,
                    {"Select * From CabPedidosVentas"});
    DeclaraConjunto(FLinPedidosVentas, QStringLiteral("LinPedidosVentas"), ttCommitRetaining,
                    {"Select * From LinPedidosVentas"});
    DeclaraConjunto(FTecnicas, QStringLiteral("Tecnicas"), ttCommitRetaining, {"Select * From Tecnicas"});
    DeclaraConjunto(FCabPedidosCompras, QStringLiteral("CabPedidosCompras"), ttCommitRetaining,
                    {"Select * From CabPedidosCompras"});
    DeclaraConjunto(FLinPedidosCompras, QStringLiteral("LinPedidosCompras"), ttCommitRetaining,
                    {"Select * From LinPedidosCompras"});
    DeclaraConjunto(FPedidosBajoMinimos, QStringLiteral("PedidosBajoMinimos"), ttCommitRetaining,
                    {"select * from pedidosbajominimos"});

    // The print transactions get empty parameters before their datasets are declared with
    // ttCommit; three of those datasets get no select here.
    for (fb::Transaction* t : {&TTemCabPedidosVentas, &TTemLinPedidosVentas, &TTemCabPedidosCompras,
                               &TTemLinPedidosCompras})
        t->setParams({});
    DeclaraConjunto(FTemCabPedidosVentas, QStringLiteral("CabPedidosVentas"), ttCommit, {"select * from cabventas"});
    DeclaraConjunto(FTemLinPedidosVentas, QStringLiteral("TemLinPedidosVentas"), ttCommit);
    DeclaraConjunto(FTemCabPedidosCompras, QStringLiteral("CabPedidosCompras"), ttCommit);
    DeclaraConjunto(FTemLinPedidosCompras, QStringLiteral("LinPedidosCompras"), ttCommit);

    // The handlers work on the module's own datasets, not on the DataSet they are passed.
    FLinPedidosVentas.beforePost = [this](fb::DataSet& d) { FLinPedidosVentasBeforePost(d); };
    FLinPedidosCompras.beforePost = [this](fb::DataSet& d) { FLinPedidosComprasBeforePost(d); };
    // Fecha passes 2 and FechaEntrega passes 3 to TextoFechaPares, for sales and purchase headers
    // alike.
    TDMFactu::EnlazaTextoCampo(FCabPedidosVentas, QStringLiteral("Fecha"),
                               [this](const fb::Field& f) { return FCabPedidosVentasFECHAGetText(f); });
    TDMFactu::EnlazaTextoCampo(FCabPedidosCompras, QStringLiteral("Fecha"),
                               [this](const fb::Field& f) { return FCabPedidosComprasFECHAGetText(f); });
    TDMFactu::EnlazaTextoCampo(FCabPedidosVentas, QStringLiteral("FechaEntrega"), [this](const fb::Field& f) {
        return FCabPedidosVentasFECHAENTREGAGetText(f);
    });
    TDMFactu::EnlazaTextoCampo(FCabPedidosCompras, QStringLiteral("FechaEntrega"), [this](const fb::Field& f) {
        return FCabPedidosComprasFECHAENTREGAGetText(f);
    });
    // Binds each sales timestamp field name to its handler; all five handlers end in
    // TextoMarcaCabVentas.
    const std::pair<const char*, QString (TDMPedidos::*)(const fb::Field&)> marcas[] = {
        {"FechaEnvio", &TDMPedidos::FCabPedidosVentasFECHAENVIOGetText},
        {"FechaAProduccion", &TDMPedidos::FCabPedidosVentasFECHAAPRODUCCIONGetText},
        {"FechaDeProduccion", &TDMPedidos::FCabPedidosVentasFECHADEPRODUCCIONGetText},
        {"FechaAOrden", &TDMPedidos::FCabPedidosVentasFECHAAORDENGetText},
        {"FechaAPedido", &TDMPedidos::FCabPedidosVentasFECHAAPEDIDOGetText},
    };
    // The member pointer is copied into the lambda, because marcas is local to the constructor and
    // is gone before any text is asked for.
    for (const auto& [campo, manejador] : marcas) {
        TDMFactu::EnlazaTextoCampo(FCabPedidosVentas, QString::fromLatin1(campo),
                                   [this, m = manejador](const fb::Field& f) { return (this->*m)(f); });
    }
    TDMFactu::EnlazaTextoCampo(FCabPedidosCompras, QStringLiteral("FechaEntregaPedido"), [this](const fb::Field& f) {
        return FCabPedidosComprasFECHAENTREGAPEDIDOGetText(f);
    });
}

// ---- Order line amounts

void TDMPedidos::ImportesLineaPedidoVentas(TLineaPedido& l, const TCabeceraPedido& c,
                                           const TDMFactu::TAjustesLinea& a) {
    // A model keeps its units in the quote column.
    const double base = c.Modelo ? l.UnidadesPresupuesto : l.Unidades;
    // tu is the line's total units, worked out by UnidadesLinea from base and Cantidades under the
    // settings a.
    const double tu = TDMFactu::UnidadesLinea(base, l.Cantidades, a, false);
    // Piece pricing applies only when the setting is on and pieces, piece price and tu are all
    // nonzero, which also keeps the division from dividing by 0. For example, PrecioPieza 12.5 × 4
    // pieces over 8 units gives Precio 6.25.
    l.PrecioDePiezas = a.PrecioDePiezas && l.Piezas != 0 && l.PrecioPieza != 0 && tu != 0;
    if (l.PrecioDePiezas) l.Precio = R(l.PrecioPieza * l.Piezas / tu, 4);

    // Descuento 10 gives a factor of 0.9.
    const double neto = (100 - l.Descuento) / 100;
    // For example, 8 × 6.25 × 0.9 = 45.00. Each cascade discount is applied to the already rounded
    // running amount, so a further 5 gives 42.75.
    l.Importe = R(tu * l.Precio * neto, 2);
    for (double dto : l.DtoCascada) l.Importe = R(l.Importe * (100 - dto) / 100, 2);
    // The currency amount takes Descuento only, and none of DtoCascada.
    l.ImporteDivisa = R(tu * l.PrecioDivisa * neto, 2);
    // Continuing the example, 21% of 42.75 is 8.9775, stored as 8.98, so Total is 51.73; a sum of
    // two 2-decimal values needs no new rounding.
    l.CuotaIva = R(l.Importe * l.Iva / 100, 2);
    l.Total = l.Importe + l.CuotaIva;
    // On orders the canon comes after VAT and total: neither includes it.
    if (a.Canon) l.Importe = R(l.Canon * tu + l.Importe, 2);
    l.ConPrecioConIva = tu != 0;
    // Continuing the example, 51.73 / 8 = 6.46625, stored as 6.47; with tu 0 the flag stays false
    // and the stored PrecioConIva is not written.
    if (l.ConPrecioConIva) l.PrecioConIva = R(l.Total / tu, 2);

    // The amount per unit of the document kind: the last unit column that is not 0 wins, each
    // read as stored before this computation.
    l.ConPrecioSinDescuento = false;
    // For example, stored Unidades 8 and TotalUnidades 4 end on divisor 4: 46.75 / 4 gives 11.69,
    // canon included. When all five are 0, the flag stays false and the column is not written.
    for (double divisor : {l.Unidades, l.UnidadesProforma, l.UnidadesReserva, l.UnidadesPresupuesto,
                           l.TotalUnidades}) {
        if (divisor == 0) continue;
        l.PrecioSinDescuento = R(l.Importe / divisor, 2);
        l.ConPrecioSinDescuento = true;
    }

    // The unit columns are cleared only after the loop, which needs them as stored. Each document
    // kind the header flags then gets tu, several at once when several numbers are set, and none
    // when the header carries none. Modelo and Presupuesto share UnidadesPresupuesto.
    l.TotalUnidades = 0;
    l.UnidadesPresupuesto = 0;
    l.UnidadesProforma = 0;
    l.UnidadesReserva = 0;
    if (c.Modelo || c.Presupuesto) l.UnidadesPresupuesto = tu;
    if (c.Proforma) l.UnidadesProforma = tu;
    if (c.Pedido) l.TotalUnidades = tu;
    if (c.Reserva) l.UnidadesReserva = tu;
}

void TDMPedidos::ImportesLineaPedidoCompras(TLineaPedido& l, bool Presupuesto,
                                            const TDMFactu::TAjustesLinea& a) {
    // Purchase lines always start from Unidades and have no model, piece price, currency amount or
    // canon.
    l.TotalUnidades = TDMFactu::UnidadesLinea(l.Unidades, l.Cantidades, a, false);
    const double tu = l.TotalUnidades;
    l.Importe = R(tu * l.Precio * (100 - l.Descuento) / 100, 2);
    for (double dto : l.DtoCascada) l.Importe = R(l.Importe * (100 - dto) / 100, 2);
    l.CuotaIva = R(l.Importe * l.Iva / 100, 2);
    l.Total = l.Importe + l.CuotaIva;
    l.ConPrecioConIva = tu != 0;
    if (l.ConPrecioConIva) l.PrecioConIva = R(l.Total / tu, 2);
    // A quote keeps its units in UnidadesPresupuesto and 0 in TotalUnidades; PrecioConIva was
    // already worked out from tu.
    if (Presupuesto) {
        l.UnidadesPresupuesto = l.TotalUnidades;
        l.TotalUnidades = 0;
    }
}

// Does nothing unless LineaEditable accepts the line. sin lives until the method returns, so it
// spans every write back.
void TDMPedidos::CalculaLineaPedidoVentas() {
    fb::DataSet& d = FLinPedidosVentas;
    if (!TDMFactu::LineaEditable(d)) return;
    const TDMFactu::TAjustesLinea a = TDMFactu::AjustesLineaVentas();
    TDMFactu::TSinControles sin(d);

    TCabeceraPedido c;
    // Each flag is true when the header's number column holds any text; a header without that
    // column gives false.
    c.Modelo = !TextoCabecera(FCabPedidosVentas, QStringLiteral("Modelo")).isEmpty();
    c.Presupuesto = !TextoCabecera(FCabPedidosVentas, QStringLiteral("Presupuesto")).isEmpty();
    c.Proforma = !TextoCabecera(FCabPedidosVentas, QStringLiteral("Proforma")).isEmpty();
    c.Pedido = !TextoCabecera(FCabPedidosVentas, QStringLiteral("Pedido")).isEmpty();
    c.Reserva = !TextoCabecera(FCabPedidosVentas, QStringLiteral("Reserva")).isEmpty();

    TLineaPedido l;
    // LeeLineaComun fills the shared amounts. The order-only columns are read here, the unit
    // columns included, because ImportesLineaPedidoVentas divides by their stored values.
    TDMFactu::LeeLineaComun(d, l);
    l.UnidadesPresupuesto = TDMFactu::ValorLinea(d, "UnidadesPresupuesto");
    l.UnidadesProforma = TDMFactu::ValorLinea(d, "UnidadesProforma");
    l.UnidadesReserva = TDMFactu::ValorLinea(d, "UnidadesReserva");
    l.TotalUnidades = TDMFactu::ValorLinea(d, "TotalUnidades");
    l.Piezas = TDMFactu::ValorLinea(d, "Piezas");
    l.PrecioPieza = TDMFactu::ValorLinea(d, "PrecioPieza");
    l.PrecioDivisa = TDMFactu::ValorLinea(d, "PrecioDivisa");
    l.Canon = TDMFactu::ValorLinea(d, "Canon");

    ImportesLineaPedidoVentas(l, c, a);

    // Precio is written only when it came from pieces. PrecioConIva and PrecioSinDescuento are
    // written only when a nonzero divisor existed, so otherwise their stored values stay.
    if (l.PrecioDePiezas) TDMFactu::PonValorLinea(d, "Precio", l.Precio);
    TDMFactu::PonValorLinea(d, "Importe", l.Importe);
    TDMFactu::PonValorLinea(d, "ImporteDivisa", l.ImporteDivisa);
    TDMFactu::PonValorLinea(d, "CuotaIva", l.CuotaIva);
    TDMFactu::PonValorLinea(d, "Total", l.Total);
    if (l.ConPrecioConIva) TDMFactu::PonValorLinea(d, "PrecioConIva", l.PrecioConIva);
    if (l.ConPrecioSinDescuento) TDMFactu::PonValorLinea(d, "PrecioSinDescuento", l.PrecioSinDescuento);
    // The four unit columns are always written, so changing the header's numbers moves the units
    // at the next recalculation.
    TDMFactu::PonValorLinea(d, "TotalUnidades", l.TotalUnidades);
    TDMFactu::PonValorLinea(d, "UnidadesPresupuesto", l.UnidadesPresupuesto);
    TDMFactu::PonValorLinea(d, "UnidadesProforma", l.UnidadesProforma);
    TDMFactu::PonValorLinea(d, "UnidadesReserva", l.UnidadesReserva);
}

void TDMPedidos::CalculaLineaPedidoCompras() {
    fb::DataSet& d = FLinPedidosCompras;
    if (!TDMFactu::LineaEditable(d)) return;
    const TDMFactu::TAjustesLinea a = TDMFactu::AjustesLineaCompras();
    TDMFactu::TSinControles sin(d);

    // A quote is a header that is active, positioned on a row and has an empty Pedido; an inactive
    // header makes every line count as an order.
    const bool presupuesto = TextoCabecera(FCabPedidosCompras, QStringLiteral("Pedido")).isEmpty() &&
                             FCabPedidosCompras.active() && !FCabPedidosCompras.eof();
    TLineaPedido l;
    TDMFactu::LeeLineaComun(d, l);

    ImportesLineaPedidoCompras(l, presupuesto, a);

    TDMFactu::PonValorLinea(d, "TotalUnidades", l.TotalUnidades);
    TDMFactu::PonValorLinea(d, "Importe", l.Importe);
    TDMFactu::PonValorLinea(d, "CuotaIva", l.CuotaIva);
    TDMFactu::PonValorLinea(d, "Total", l.Total);
    if (l.ConPrecioConIva) TDMFactu::PonValorLinea(d, "PrecioConIva", l.PrecioConIva);
    // UnidadesPresupuesto is written only for quotes; an order line keeps whatever it held.
    if (presupuesto) TDMFactu::PonValorLinea(d, "UnidadesPresupuesto", l.UnidadesPresupuesto);
}

// ---- Events

void TDMPedidos::FLinPedidosVentasBeforePost(fb::DataSet&) {
    // On insert the header's Documento is copied, or an empty fb::Value when the header has no
    // such field.
    fb::DataSet& d = FLinPedidosVentas;
    if (d.state() == fb::DataSetState::Insert) {
        const fb::Field* clave = FCabPedidosVentas.findField(QStringLiteral("Documento"));
        d.fieldByName(QStringLiteral("Documento")).setValue(clave ? clave->value() : fb::Value());
    }
    // Pedidas copies Unidades only on insert, so later edits leave the first units there; the
    // calculation does not write Unidades, so doing it after the calculation reads the value as
    // entered.
    CalculaLineaPedidoVentas();
    if (d.state() == fb::DataSetState::Insert)
        TDMFactu::PonValorLinea(d, "Pedidas", TDMFactu::ValorLinea(d, "Unidades"));
}

void TDMPedidos::FLinPedidosComprasBeforePost(fb::DataSet&) {
    fb::DataSet& d = FLinPedidosCompras;
    if (d.state() == fb::DataSetState::Insert) {
        // An inactive header leaves the new line's Documento as it was. Pedidas is set before
        // calculating, which does not change Unidades, so the order of the two steps gives the
        // same result.
        if (FCabPedidosCompras.active())
            d.fieldByName(QStringLiteral("Documento"))
                .setValue(FCabPedidosCompras.fieldByName(QStringLiteral("Documento")).value());
        TDMFactu::PonValorLinea(d, "Pedidas", TDMFactu::ValorLinea(d, "Unidades"));
    }
    CalculaLineaPedidoCompras();
}

QString TDMPedidos::FCabPedidosVentasFECHAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaPares(Sender.asString(), 2, FCabPedidosVentas.state());
}

QString TDMPedidos::FCabPedidosComprasFECHAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaPares(Sender.asString(), 2, FCabPedidosCompras.state());
}

QString TDMPedidos::FCabPedidosVentasFECHAENTREGAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaPares(Sender.asString(), 3, FCabPedidosVentas.state());
}

QString TDMPedidos::FCabPedidosComprasFECHAENTREGAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaPares(Sender.asString(), 3, FCabPedidosCompras.state());
}

// Slashes are removed only in Edit state, so an inserted header still shows them, and an empty
// value is returned as it is. For example, "a/b/c" shows as "abc" while the header is edited.
QString TDMPedidos::TextoMarcaCabVentas(const fb::Field& Sender) const {
    QString texto = Sender.asString();
    if (!texto.isEmpty() && FCabPedidosVentas.state() == fb::DataSetState::Edit)
        texto = TIBFunciones::Reemplaza(texto, QStringLiteral("/"), QString());
    return texto;
}

// The five timestamp handlers differ only in the field they are bound to.
QString TDMPedidos::FCabPedidosVentasFECHAENVIOGetText(const fb::Field& Sender) {
    return TextoMarcaCabVentas(Sender);
}

QString TDMPedidos::FCabPedidosVentasFECHAAPRODUCCIONGetText(const fb::Field& Sender) {
    return TextoMarcaCabVentas(Sender);
}

QString TDMPedidos::FCabPedidosVentasFECHADEPRODUCCIONGetText(const fb::Field& Sender) {
    return TextoMarcaCabVentas(Sender);
}

QString TDMPedidos::FCabPedidosVentasFECHAAORDENGetText(const fb::Field& Sender) {
    return TextoMarcaCabVentas(Sender);
}

QString TDMPedidos::FCabPedidosVentasFECHAAPEDIDOGetText(const fb::Field& Sender) {
    return TextoMarcaCabVentas(Sender);
}

// The field is ignored; the answer is always an empty string.
QString TDMPedidos::FCabPedidosComprasFECHAENTREGAPEDIDOGetText(const fb::Field&) { return QString(); }
