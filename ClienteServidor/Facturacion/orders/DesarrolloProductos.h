// The development of a product line of an order into lines of its bill of materials: the first
// level (the product's components) and, for a product with sub-products, the second (the
// components of the budget item the first level kept, and their own components). The document kind
// decides which units column the units go to and which components take part; the customer's VAT
// type gives the rate. Every value is bound; all the lines of one development are written in the
// lines' own transaction, all or none.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/pedidos/ComponentesPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"

class TDMFactu;
class TDMPedidos;

namespace pedidos {

class ReglasPreciosPedidos;

// A bill-of-materials row as the development reads it.
using TComponenteDesarrollo = ComponentesPedidos::TComponente;

class DesarrolloProductos {
public:
    DesarrolloProductos(TDMFactu& factu, TDMPedidos& pedidos, ReglasPreciosPedidos& precios);

    // The current line of the lines dataset (the product line just posted) developed on `nivel`
    // levels (1, or 2 for a product with sub-products), in one transaction; the lines are read
    // again on the product line. A failure undoes every new line and is passed on. The number of
    // lines added.
    int Desarrolla(TTipoPedido tipo, int idiomaCliente, int nivel);

    // The two levels, inside the lines' work `t` (the caller's transaction decides).
    int DesarrollaProducto(PedidosVentas::TrabajoLineas& t, TTipoPedido tipo, int idiomaCliente);
    int DesarrollaSubproductos(PedidosVentas::TrabajoLineas& t, TTipoPedido tipo, int idiomaCliente);

    // The product units the components are multiplied by: the line's real units (a fraction of a
    // product takes that fraction of each component). Kept for the second level.
    double Multiplicador = 0;
    // The budget item of the ceramic-mould development, whose components the second level takes.
    QString Partida;

    // Whether a kind's components fill the budget units, the units (both for quotes).
    static bool UnidadesPresupuesto(TTipoPedido tipo);
    static bool Unidades(TTipoPedido tipo);

private:
    enum class Precio { TarifaLinea, Tarifa1 };
    std::vector<TComponenteDesarrollo> Componentes(PedidosVentas::TrabajoLineas& t, const QString& producto,
                                                   TTipoPedido tipo, int idioma, bool segundoNivel);
    // One new line of a component, appended and posted.
    void AnadeComponente(PedidosVentas::TrabajoLineas& t, const TComponenteDesarrollo& c, TTipoPedido tipo,
                         Precio precio);
    void PonUnidades(const QString& articulo, double unidades, TTipoPedido tipo);
    void PonIva(double iva);
    // Tariff n (1 to 8) of the article; 0 when it has none.
    static double TarifaArticulo(PedidosVentas::TrabajoLineas& t, const QString& articulo, int n);
    QString TipoIvaCliente(PedidosVentas::TrabajoLineas& t);

    TDMFactu& factu_;
    TDMPedidos& pedidos_;
    ReglasPreciosPedidos& precios_;
    // The product line's values for the components of one development.
    QString tipoIvaCliente_, incluido_;
    int tarifa_ = 0;
    double precioLinea_ = 0;
};

}  // namespace pedidos
