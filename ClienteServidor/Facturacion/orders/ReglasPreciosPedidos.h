// How an order line is priced: the article read into plain values and laid on the line (name,
// factor, tariff, VAT by date, customer and period), the tariff price 1 to 8, the customer's
// special price (9), the agent's price by quantity ("R"), the customer's cascade discounts, a price
// typed with VAT, the tariff price of a developed component and the special price a tariff-9 line
// leaves behind. Every look-up binds its values; where no row matches, the line keeps its price.
#pragma once

#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/orders/ReglasLineasPedidos.h"

class TDMFactu;
struct OpcionesVentas;

namespace pedidos {

// The article as an order line reads it.
struct TArticuloPedido : ventas::TArticuloLinea {
    QString TipoPro, Stock;
    qint32 Proveedor1 = 0;
    double PendientesServir = 0, PendientesRecibir = 0;
};

// The header and customer values the line's price depends on.
struct TCabeceraPedidoLinea {
    qint32 Codigo = 0;        // the customer number
    QString Cliente;          // its account
    qint32 ReferenciaCliente = 0;
    qint32 Representante = 0;
    qint32 Almacen = 0;
    double Cambio = 1;
    QString FechaPedido;      // "dd/mm/yy"
    QString TipoIvaCuenta;    // "Rd", "Ex" or other
};

// What the article load needs of the screen besides the line.
struct TCargaArticulo {
    QString Columna = QStringLiteral("ARTICULO");  // ARTICULO or PARTIDA
    bool Nueva = true;          // a new line, or another article than the one shown
    bool TarifaVisible = true;  // the tariff column is on screen
    int UltimaTarifa = 0;       // in and out
    QString TarifaLetraCliente;
    int IdiomaCliente = 0;
    QString Periodo;
    int TramoPeriodo = 0;
    bool MoldesCeramicos = false;     // MoldesCeramicosPR "Si": names in the customer's language
    QString TipoArticuloOperacion;    // TipoArticuloOperacionFA: operations keep the line's name
    // Answers of the load.
    int TipoProductoLinea = 1;
    TFactoresArticulo Factores;
};

class ReglasPreciosPedidos {
public:
    ReglasPreciosPedidos(TDMFactu& factu, const OpcionesVentas& opciones, const ventas::TTiposIva& tipos);

    // The article of a code or of its two bar codes, with its stock of the period (of the warehouse
    // with several). Nothing when there is none or the read failed (logged).
    std::optional<TArticuloPedido> LeeArticulo(const QString& codigo, const QString& periodo, int numeroAlmacenes,
                                               qint32 almacen);
    // Steps 4 to 9 of the load: the line takes the article (c says how) and c its answers.
    void AplicaArticulo(TLineaPedidoVentas& l, const TArticuloPedido& a, const TCabeceraPedidoLinea& cab,
                        TCargaArticulo& c) const;

    // Tariff n: 1 to 8 from the article, 9 the customer's special price; then the cascade discounts
    // of a new line. A text line is left alone.
    void PonPrecioTarifa(TLineaPedidoVentas& l, int n, const TArticuloPedido& a, const TCabeceraPedidoLinea& cab,
                         bool nueva);
    // Tariff 9: the first row of the customer and article (reference and vehicle as the options
    // say). False when there is none: the line keeps its price.
    bool BuscaPrecioEspecial(TLineaPedidoVentas& l, const TCabeceraPedidoLinea& cab);
    // "R": of the agent's rows whose thresholds reach the line's units, the one with the smallest
    // thresholds; then the cascade discounts of a new line.
    void BuscaPrecioRepresentante(TLineaPedidoVentas& l, const TCabeceraPedidoLinea& cab, bool nueva);
    // The customer's cascade discounts when the item DescuentoCascadaLV is "Si".
    void PonDescuentosCascada(TLineaPedidoVentas& l, qint32 cliente);

    // The typed price includes the VAT of the line's class: the net price to the price mask's
    // decimals. False after the error box.
    bool CalculaPrecioSinIva(TLineaPedidoVentas& l) const;
    // Before editing a line without tariff when prices are typed with VAT: the gross price back.
    void PrecioParaEditar(TLineaPedidoVentas& l) const;
    // A currency price over the header's exchange rate when that is not 1, to cents.
    static void CalculaPrecioDivisa(TLineaPedidoVentas& l, double cambio);
    // Tariff n (1 to 8) of a component's article; false when nothing was taken.
    bool PonPrecioTarifaComponente(TLineaPedidoVentas& l, const QString& codigo, int n);
    // A tariff-9 line's price becomes the customer's special price when there is none. One write.
    void GuardaPrecioEspecial(const TLineaPedidoVentas& l, qint32 cliente);

    const ventas::TTiposIva& Tipos() const { return tipos_; }
    void PonTipos(const ventas::TTiposIva& t) { tipos_ = t; }

private:
    TDMFactu& factu_;
    const OpcionesVentas& op_;
    ventas::TTiposIva tipos_;
};

}  // namespace pedidos
