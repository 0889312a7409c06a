// The children's play park: each child left in the park is a ticket of the series "0", one header
// of CabVentas with one line of LinVentas, its park data in header columns tickets do not use
// otherwise (bracelet in Terapeutica, entry and exit times in Contenedor and Precinto, who delivers
// and who picks up in Obs1 to Obs4). The day's list, the pick-up and the ticket's save.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace fb {
class Attachment;
}  // namespace fb

namespace TicketsParque {

inline constexpr const char* kSerie = "0";
inline constexpr const char* kPreguntaRecoge = "Esta Ud. Seguro de Entregar al Chico ...";

// A time as the park writes it: hour and minute without leading zeros (9:5).
QString Hora(const QTime& t);

// A park ticket as its window shows it.
struct TTicketParque {
    QString Ticket;  // empty: not saved yet
    qint32 Chico = 0;
    QString Pulsera, Entrada, Salida, Entrega, DNIEntrega, Retira, DNIRetira;
    QString Concepto;
    double Precio = 0;  // VAT included
};

// What the save takes of the till and the company.
struct TPuestoParque {
    QString Periodo;
    QDate Fecha;        // the working date
    QString CtaTpv;     // CtaTpvCV: the counter's cash customer
    QString Articulo;   // ArticuloACuentaLV
    double Iva2 = 0;    // the rate of VAT class 2
};

// The concept and price of a new ticket: Denominacion and Tarifa1 of the article; none when the
// article is absent.
struct TConceptoParque {
    QString Concepto;
    double Precio = 0;
};
std::optional<TConceptoParque> Concepto(fb::Attachment& db, const QString& Articulo);

// The ticket of the period; none when absent.
std::optional<TTicketParque> Lee(fb::Attachment& db, const QString& Ticket, const QString& Periodo);

// A new ticket: header and line in one transaction, its number the next free of the series "0" in
// the period (never one another workstation is storing). The number given.
QString GrabaNuevo(fb::Attachment& db, const TPuestoParque& Puesto, const TTicketParque& Ticket);

// The park data and the line of an existing ticket; its number, customer and dates stay. A ticket
// that is absent throws.
void GrabaCambio(fb::Attachment& db, const TPuestoParque& Puesto, const TTicketParque& Ticket);

// One row of the day's list.
struct TFilaParque {
    QString Ticket;
    qint32 Chico = 0;
    QString Nombre, Entrada, Salida, Pulsera;
};
// The tickets of the day that carry a child card of Chicos, in the engine's order.
std::vector<TFilaParque> Lista(fb::Attachment& db, const QDate& Fecha);

// The child picked up: the exit time written on the ticket of the period.
void Recoge(fb::Attachment& db, const QString& Ticket, const QString& Periodo, const QString& Salida);

// The first row from the top whose column starts with Texto (letter case counting); -1 when none.
// Columna: 0 ticket (the first character then the first five right-aligned with zeros), 1
// bracelet, 2 name.
int Busca(const std::vector<TFilaParque>& Filas, int Columna, const QString& Texto);

}  // namespace TicketsParque
