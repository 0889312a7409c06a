// The counter's discount before a ticket is closed: one negative line of the discount article worth
// the ticket amount less the total the clerk settled on, and the customer card carried by every
// work line of the ticket; and the card's written tickets.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"

namespace fb {
class Attachment;
}  // namespace fb

namespace DescuentoTicket {

inline constexpr const char* kPreguntaAlta = "Código de Cliente no encontrado Desea dar de Alta el Cliente ...";
inline constexpr const char* kTotalMayor = "El Total no puede ser Mayor que el Importe del Ticket ...";

// The total after Porcentaje percent off Importe, the discount rounded to 2 decimals.
double TotalConPorcentaje(double Importe, double Porcentaje);

// What "Ok" writes.
struct TDescuento {
    TDestinoLinea Destino;  // the open ticket; Mesa only from the touch page, Cuenta 0: none
    QString Articulo;       // ArticuloDescuentoLV
    double Importe = 0;     // the ticket amount
    std::optional<double> Total;  // the total settled on; none: no line
    qint32 Chico = 0;       // the card put on every line of the ticket; 0: none
};

// In one transaction: the discount line when Total is given and below Importe, then the card on
// every work line of the ticket. The new line's key, 0 when none. A total above the amount throws
// kTotalMayor and writes nothing.
double Aplica(fb::Attachment& db, const TDescuento& d, const TTasasIva& Tasas);

// The card code whose Tarjeta is the text typed; none when no card has it.
std::optional<qint32> ChicoDeTarjeta(fb::Attachment& db, const QString& Tarjeta);
// The Tarjeta of the card; none when absent.
std::optional<QString> TarjetaDeChico(fb::Attachment& db, qint32 Chico);
// The card already on the ticket's work lines; 0 when none.
qint32 ChicoDelTicket(fb::Attachment& db, double Documento);

// A written ticket of the card, newest first.
struct TTicketTarjeta {
    QString Ticket;
    QDate FechaTic;
    double Totales = 0;
};
std::vector<TTicketTarjeta> Extracto(fb::Attachment& db, qint32 Chico);

}  // namespace DescuentoTicket
