// How a sales line is priced beyond its article's tariff: the customer's special price, the family
// tariff, the agent's price by quantity, a price picked from the sales extract, the discount tiers,
// the customer's last price, the price by size, the price typed with VAT, and the tariff and special
// prices a sale teaches. Plain values in and out; the typed or scanned texts go as parameters.
// Where no row matches, the line keeps what it had. The special, family, extract and last-price
// look-ups drop a database error (logged); the others throw it for the grid's validation to show.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"

class QWidget;
class TDMFactu;
struct OpcionesVentas;

namespace ventas {

// The header values the prices depend on.
struct TCabeceraPrecios {
    qint32 Codigo = 0;  // the customer
    qint32 Referencia = 0, Vehiculo = 0, Representante = 0;
    double Cambio = 1;
};

class ReglasPreciosVentas {
public:
    ReglasPreciosVentas(TDMFactu& factu, const OpcionesVentas& opciones);

    // Tariff 9: the customer's special price of the article (reference and vehicle as the options
    // say, then without them when nothing was found). False when no row was found. In a foreign
    // currency (CambioCV, Cambio not 1) the price goes to PrecioDivisa.
    bool BuscaPrecioEspecial(TLineaVentas& l, const TCabeceraPrecios& c);
    // The family tariff n (1 to 9) of the article, when the family has one: tariffs 1 to 8 of the
    // article whose code is the family, 9 the customer's special price of the family. The family goes
    // to the data module's CodigoBusqueda.
    void BuscaPrecioFamilia(TLineaVentas& l, qint32 cliente, int n);
    // "R": the agent's price by quantity, of the rows that reach the line's units the one with the
    // smallest thresholds; a new line then takes the discount tiers when cascade discounts are on.
    void BuscaPrecioRepresentante(TLineaVentas& l, const TCabeceraPrecios& c, bool nueva);
    // "H": the customer's earlier sales of the article in the document extract; a pick sets price and
    // discount. False when nothing was picked.
    bool BuscaPrecioExtracto(TLineaVentas& l, qint32 cliente, QWidget* padre);
    void AplicaTramosDescuento(TLineaVentas& l, qint32 cliente);
    // The customer's last price of the article, for a new line (with VAT when prices are typed so).
    // A database error is shown as the data module shows them. False when the customer was never
    // sold the article (the line keeps its price).
    bool BuscaUltimoPrecio(TLineaVentas& l, qint32 cliente, bool nueva);
    // The price of the line's size; a size price of 0 leaves the line's price.
    void BuscaPrecioTalla(TLineaVentas& l);
    // The typed price is VAT-inclusive: net price to the price mask's decimals. False after the box.
    bool CalculaPrecioSinIva(TLineaVentas& l);
    // Before editing a line typed with VAT-inclusive prices: the inclusive price back into Precio.
    void PrecioParaEditar(TLineaVentas& l) const;
    // The currency price typed: the price is it over the header's exchange rate, to 2 decimals; a
    // currency price of 0 leaves the price.
    static void CalculaPrecioDivisa(TLineaVentas& l, double cambio);
    // The article's tariff n takes the line's price when it had none (tariffs 1 to 8). One write,
    // retried on another workstation's lock; an error is thrown.
    void GrabaPrecioTarifa(const TLineaVentas& l);
    // Tariff-9 line about to be posted: its price and discount become the customer's special price
    // (every row of customer and article, or a new one); a price of 0 teaches nothing. One write,
    // retried on another workstation's lock; an error is thrown.
    void GrabaPrecioEspecial(const TLineaVentas& l, qint32 cliente);

    // The decimals of the price mask: the characters after its first "." (its whole length without
    // one), 2 above 6.
    static int DecimalesPrecio(const QString& mascara);

private:
    // The special price brings its discount when either discount switch is on.
    bool ConDescuento() const;

    TDMFactu& factu_;
    const OpcionesVentas& op_;
};

}  // namespace ventas
