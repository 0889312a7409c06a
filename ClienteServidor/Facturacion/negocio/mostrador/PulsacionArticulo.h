// A touch on an article button of the counter: whether it raises the units of a line already on
// the ticket or writes a new line, and the writing of that new line (appended, or right after the
// line found for an expiry-dated or composed article) in one transaction.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"

namespace fb {
class Attachment;
}

struct TPulsacion {
    QString Codigo, Denominacion;
    bool Caduca = false, Producto = false;  // "Si": every touch is a line of its own
    QString Grupo;                          // the article's Obs4
    QString PaginaActiva;                   // caption of the page touched
    int Mesa = 0;                           // the screen's table
};

enum class TAccionPulsacion { SumaUnidad, LineaIntermedia, LineaNueva };

struct TDecisionPulsacion {
    TAccionPulsacion Accion = TAccionPulsacion::LineaNueva;
    int Fila = -1;  // the line found (units raised, or the new line goes after it)
};

namespace PulsacionArticulo {

// "Varios" in any case: a line described and priced by hand every time.
bool EsVarios(const QString& denominacion);

// The first line of the same article at the same table with a price merges; a menu item touched on
// a menu page, or an article named "Varios", never does.
TDecisionPulsacion Decide(const std::vector<TLineaTicket>& lineas, const TPulsacion& p);

// The night tariff: from the night hour (0: none) until 7 in the morning tariff 1 becomes 2; true
// when it changed.
bool CambiaTarifaNocturna(int horaNocturna, int hora, int& tarifa);

// Writes the new line with its diners and telesales card. With despues (an index into lineas, the
// ticket's lines in key order) the new line takes the key of the line after it and the following
// lines move one key up, so it shows right below that line. One transaction.
void GrabaLineaNueva(fb::Attachment& db, const TIdentidadTicket& id, TLineaTicket& linea,
                     const std::vector<TLineaTicket>& lineas, int despues, int comensales, int chico);

}  // namespace PulsacionArticulo
