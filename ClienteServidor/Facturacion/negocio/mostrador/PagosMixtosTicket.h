// The special work lines the counter's closing adds to the open ticket: the line of the amount paid
// with further payment methods ("Cambio Forma Pago") and the ticket discount line; and the summary
// of the last charge the screen shows.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"

namespace fb {
class Transaction;
}

// The company's five VAT rates, class 1 to 5.
struct TTasasIva {
    double Iva[5] = {};
    // The class ("1" to "5") whose rate is Tasa; empty when none is.
    QString Clase(double Tasa) const;
    static TTasasIva DelPrograma();
};

// A new work line's place: the open ticket, the till and the cash account.
struct TDestinoLinea {
    double Documento = 0;
    qint32 Mesa = 0;
    qint32 Caja = 0;
    qint32 Cuenta = 0;  // 0: none written
};

// The amounts of a line priced with VAT included.
struct TImportesEspeciales {
    double Precio = 0, Importe = 0, CuotaIva = 0, Total = 0, PrecioIvaIncluido = 0, TotalIvaIncluido = 0;
};

// What the screen shows of the last charge.
struct TResumenCobro {
    double Entrega = 0, Cambio = 0, Total = 0;
};

namespace PagosMixtosTicket {

inline constexpr const char* kCambioFormaPago = "Cambio Forma Pago";
inline constexpr const char* kDescuento = "Descuento";
inline constexpr const char* kPuntos = "Puntos_Ticket";
inline constexpr const char* kPreguntaCancelarPuntos = "Desea Ud. Cancelar los Puntos Acumulados ...";

// The net price of a VAT-inclusive amount a at rate r, a / (1 + r/100), and the line's amounts.
TImportesEspeciales DesdeIvaIncluido(double PrecioIvaIncluido, double Unidades, double Tasa);

// The sum of the entries after the first: what was paid with further methods.
double ImporteOtrasFormas(const std::vector<TPagoMixto>& Pagos);

// The rate of an article (Articulos.Iva), read in t; 0 when the article is absent.
double TasaArticulo(fb::Transaction& t, const QString& Articulo);

// Appends the work line "Cambio Forma Pago" of the amount with Unidades +1 or -1 (article "$",
// priced with VAT included at the rate of "$"); the new line's key.
double LineaCambioFormaPago(fb::Transaction& t, const TDestinoLinea& Destino, double Importe, int Unidades,
                            const TTasasIva& Tasas);

// Appends the ticket discount line when Cobro.DescuentoBusqueda is above 0: -1 unit of the discount
// article worth that percentage of TotalTactil, VAT included; DescuentoBusqueda back to 0. The new
// line's key, or 0 when there was no discount.
double LineaDescuentoTicket(fb::Transaction& t, const TDestinoLinea& Destino, const QString& ArticuloDescuento,
                            double TotalTactil, TCobroTicket& Cobro, const TTasasIva& Tasas);

// The loyalty card's values (read through the application's settings).
struct TValoresPuntos {
    double PuntosEuros = 0;    // points per euro of net amount
    double EurosPuntos = 0;    // the value of one point
    double MinimosPuntos = 0;  // the balance from which a redemption is offered
};

// The net amount of the open ticket at the cash account, every till.
double ImporteNetoTicket(fb::Transaction& t, const TDestinoLinea& Destino);

// The card's points of this ticket: a "Puntos_Ticket" line of the article "$" with the points in its
// units and no amount; then, when the balance Saldo plus these points is above the minimum and
// Cancela (the question "Desea Ud. Cancelar los Puntos Acumulados ...") says yes, a second line
// redeeming every point ever given to the card, worth EurosPuntos each. Cobro.ClienteBusqueda (the
// card) back to 0. The points of this ticket.
double AplicaPuntosFidelizacion(fb::Transaction& t, const TDestinoLinea& Destino, TCobroTicket& Cobro,
                                const TValoresPuntos& Valores, double Saldo, bool IvaIncluido, const TTasasIva& Tasas,
                                const std::function<bool()>& Cancela);

// The summary panel's figures: handed over, change, and the ticket's total (with VAT when prices
// include it).
TResumenCobro MuestraResumenCobro(double EntregaCobro, double DevueltaCobro, double ETotal, double ETotalIvaIncluido,
                                  bool IvaIncluido);

}  // namespace PagosMixtosTicket
