// The line grid of the sales order screen: entry, column checks, the article load and its price by
// tariff, special, agent and earlier prices, units from the packing factor, the production line and
// machine, the post of a line, visibility, the incremental article search and the editor readied on
// entering a column. The plain rules are ReglasLineasPedidos', ReglasPreciosPedidos' and
// ReglasProduccionLineas'.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/orders/ReglasPreciosPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasProduccionLineas.h"

class CodigosLineaPedidos;
class PantallaPedidos;
class QChar;
namespace fb {
class DataSet;
}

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

    // The generic search, shown modally on the request: the chosen row, nothing on a cancel.
    // Tests put their own here.
    BuscadorGeneral AbreBusqueda;

    // What the line grid leaves to other parts of the screen: the development of a product line
    // (the level: 1, or 2 for a product with sub-products) and the long text of a budget item.
    // Empty: nothing is done.
    std::function<void(int nivel)> DesarrollaProducto;
    std::function<void()> CopiaTextoPartida;

    // ---- the grid's handlers
    void BLinPedidosVentasAlInsertar();
    void BLinPedidosVentasAlEditar();
    void BLinPedidosVentasAlValidarCampo(const QString& Campo, const QString& Texto);
    void BLinPedidosVentasAntesValidarRegistro();
    // The post itself: the key, the row and their commit together; a failure is thrown with the
    // typed line kept.
    void GrabaLinea();
    void BLinPedidosVentasAlValidarRegistro();
    void BLinPedidosVentasDespuesEditar();
    void BLinPedidosVentasEnter();
    void BLinPedidosVentasKeyDown(int& Tecla);
    void BLinPedidosVentasKeyPress(QChar& Tecla);
    // Editing moves into a column: the editor is readied for what is typed there.
    void BLinPedidosVentasAlCogerColumna(const QString& Campo);
    void SVisibleClick();

    // ---- the pricing routines other parts call
    // False (the grid's Valid cleared) when no article has the code.
    bool CargaArticuloLinea(const QString& Codigo);
    void PonPrecioTarifa(int Tarifa);
    void PonPrecioTarifaComponente(const QString& Articulo, int Tarifa);

    pedidos::ReglasPreciosPedidos& Precios() { return *precios_; }
    // The checks of the code columns (article, budget item, product, heading, supplier).
    CodigosLineaPedidos& Codigos() { return *codigos_; }
    const pedidos::TArticuloPedido& UltimoArticulo() const { return articulo_; }

    // The header and customer values the line's price depends on.
    pedidos::TCabeceraPedidoLinea Cabecera() const;

private:
    pedidos::TLineaPedidoVentas Linea() const;
    void PonLinea(const pedidos::TLineaPedidoVentas& l, bool recalcula = false);
    bool Nueva() const;
    bool Editando() const;
    void Rechaza(const QString& texto = QString());
    void ValidaArticulo(const QString& Codigo);
    void BuscaMultiCodigo(const QString& Texto);
    void ValidaTarifa(const QString& Texto);
    // The production line or machine typed on the line (ValidaLineaProduccion, ValidaMaquinaProduccion).
    void ValidaProduccion(pedidos::TTablaProduccion t);
    // Lines in browse: the article the current line shows, kept to tell an article change.
    void GuardaArticuloAnterior();
    // One transaction over every line of the document: `cambia` edits the current line (in edit),
    // which is then recalculated and posted. A failure undoes them all and is shown.
    void RecorreLineas(const std::function<void(fb::DataSet&)>& cambia);

    PantallaPedidos& p_;
    std::unique_ptr<pedidos::ReglasLineasPedidos> reglas_;
    std::unique_ptr<pedidos::ReglasPreciosPedidos> precios_;
    std::unique_ptr<pedidos::ReglasProduccionLineas> produccion_;
    std::unique_ptr<CodigosLineaPedidos> codigos_;
    pedidos::TArticuloPedido articulo_;
    bool errorAntesGrabar_ = false;
    double entreLineas_ = 0;
};
