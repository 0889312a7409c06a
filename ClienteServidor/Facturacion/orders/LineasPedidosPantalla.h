// The line grid of the sales order screen: entry, column checks, the article load and its price by
// tariff, special, agent and earlier prices, units from the packing factor, the post of a line,
// visibility and the incremental article search. The plain rules are ReglasLineasPedidos' and
// ReglasPreciosPedidos'.
#pragma once

#include <QString>
#include <functional>

class PantallaPedidos;

class LineasPedidosPantalla {
public:
    explicit LineasPedidosPantalla(PantallaPedidos& p);
    ~LineasPedidosPantalla();

    // Assigns the line grid's events to the handlers.
    void Conecta();

    // Routines the header part reaches through the form.
    void RecalculaPreciosDivisa();
    void RecalculaUnidadesLineas();
    void CargaLineasReparacion();

    // The generic search, shown modally with DMFactu().TipoBusqueda and its inputs already set;
    // true when a row was chosen. Tests put their own here.
    std::function<bool(const QString& Texto)> AbreBusqueda;

private:
    PantallaPedidos& p_;
};
