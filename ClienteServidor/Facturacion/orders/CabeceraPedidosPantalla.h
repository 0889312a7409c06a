// The header grid of the sales order screen: the check of each column as it is left, numbers
// proposed per kind and series and kept unique, the customer load, what a new header receives and
// what runs before and after its post. The plain rules are ReglasCabeceraPedidos'.
#pragma once

#include <QString>
#include <functional>

class PantallaPedidos;

class CabeceraPedidosPantalla {
public:
    explicit CabeceraPedidosPantalla(PantallaPedidos& p);
    ~CabeceraPedidosPantalla();

    // Assigns the header grid's events to the handlers.
    void Conecta();

    // Reads the header's customer into the screen's state and, on a new header, into the header.
    void CargaCliente();

    // The generic search, shown modally with DMFactu().TipoBusqueda and its inputs already set;
    // true when a row was chosen. Tests put their own here.
    std::function<bool(const QString& Texto)> AbreBusqueda;

private:
    PantallaPedidos& p_;
};
