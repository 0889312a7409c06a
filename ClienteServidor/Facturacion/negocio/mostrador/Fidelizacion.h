// Loyalty cards (table Fideliza): read by bar code, registered with a code of the generator
// GeFideliza or changed, their accumulated points and the history of the points. Points are the
// "$" lines "Puntos_Ticket" of the sales documents whose header carries the card in Fideliza.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace fb {
class Attachment;
}

struct TTarjetaFidelizacion {
    qint32 CodigoFideliza = 0;
    QString Barras, Nombre, Direccion, Postal, Poblacion, Provincia, Telefono, Movil, EMail;
};

struct TPuntosHistorico {
    QString Ticket, FechaTic;
    double Puntos = 0, Saldo = 0;
};

namespace Fidelizacion {

inline constexpr const char* kGrabados = "Registro Grabados Satisfactoriamente ...";

// The card with that bar code; none when no card has it.
std::optional<TTarjetaFidelizacion> LeeTarjeta(fb::Attachment& db, const QString& Barras);

// Saves the card by its bar code: a new bar code is inserted with the next GeFideliza value, a
// known one updated. The card's code.
qint32 GrabaTarjeta(fb::Attachment& db, const TTarjetaFidelizacion& Tarjeta);

// Every point ever given to the card, redemptions included; 0 with none.
double PuntosAcumulados(fb::Attachment& db, qint32 CodigoFideliza);

// The card's points lines with the running balance, as the server's history procedure gives them.
std::vector<TPuntosHistorico> Historico(fb::Attachment& db, qint32 CodigoFideliza);

}  // namespace Fidelizacion
