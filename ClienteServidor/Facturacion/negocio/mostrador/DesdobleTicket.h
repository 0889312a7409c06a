// A table's ticket paid in parts (split mode): every unit of the table is first set aside as pending
// in RestaUnidades, each touch of an article on the split page brings one unit back into Unidades
// (the part paid now), and leaving the mode brings the pending units back. The amounts of a line
// follow its units at every move, as the work lines' own posting does. Also the open ticket that a
// split of a written ticket's payment leaves on the screen.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"

namespace fb {
class Attachment;
}

// A work line as the split reads it.
struct TLineaResta {
    double Primario = 0;
    QString Articulo;
    int Mesa = 0;
    double Unidades = 0;
    double RestaUnidades = 0;
};

// One button of the split page: a distinct article of the table's ticket.
struct TArticuloResta {
    QString Codigo;
    QString Denominacion;
};

namespace DesdobleTicket {

inline const QString kAcabeTicket = QStringLiteral("Acabe el Ticket ...");

// The lines of the open ticket (TicketAbierto::Lineas' rows) with their pending units, key order.
std::vector<TLineaResta> Lineas(fb::Attachment& db, const TIdentidadTicket& id);

// The table's lines among Primarios: RestaUnidades := Unidades, Unidades := 0; one transaction.
void PasaUnidadesAResta(fb::Attachment& db, const std::vector<double>& Primarios);
// The opposite: Unidades := RestaUnidades, RestaUnidades := 0; one transaction.
void RecuperaUnidadesResta(fb::Attachment& db, const std::vector<double>& Primarios);

// One unit of Articulo into the part paid: the first line of that article at Mesa that still has
// pending units (in Lineas' order) gains a unit and loses a pending one. The key of the line
// moved, 0 when none has pending units (nothing changes).
double PasaUnidadResta(fb::Attachment& db, const std::vector<TLineaResta>& Lineas, const QString& Articulo, int Mesa);
// Whether a line of Articulo still has pending units (the split button stays shown).
bool QuedanUnidades(const std::vector<TLineaResta>& Lineas, const QString& Articulo);

// Whether split mode may be left: refused while the first line of the ticket at the table (this
// till) with units has units being paid.
bool PuedeSalir(fb::Attachment& db, const TIdentidadTicket& id);

// The split page's buttons: the distinct articles of the ticket at the table and till, each once.
std::vector<TArticuloResta> ArticulosResta(fb::Attachment& db, const TIdentidadTicket& id);

// The split part of a written ticket's payment as the screen's new open ticket: a "Cambio Forma
// Pago" work line of Importe with +1 unit in Destino. Its key.
double AbreTicketDesdoblado(fb::Attachment& db, const TDestinoLinea& Destino, double Importe, const TTasasIva& Tasas);

}  // namespace DesdobleTicket
