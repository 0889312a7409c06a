// The card button of the ticket list: a written ticket's payment method changed, or part of its
// amount split off into a new open ticket charged with another method. The list calls it with its
// current row and reloads itself when the answer says something changed.
#pragma once

#include <QString>
#include <functional>

class QWidget;
class THLISTADOFACTURASTPV;

enum class TCambioCobro { Nada, Cambiado, Desdoblado };

struct TCambioCobroTicket {
    QString Ticket, Factura;  // the list row's
    bool TicketAbierto = false;  // an open ticket on the screen: no split then
    // The screen's open ticket of the split amount (its "Cambio Forma Pago" line, +1 unit).
    std::function<void(double Importe)> AbreTicketDesdoblado;
    // How the form is run; tests answer it.
    std::function<int(THLISTADOFACTURASTPV&)> Ejecuta;
};

TCambioCobro CambioCobroTicket(QWidget* Padre, const TCambioCobroTicket& Datos);
