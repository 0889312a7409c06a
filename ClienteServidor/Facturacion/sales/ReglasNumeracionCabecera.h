// Taking a sales document number inside a writing transaction, so that two workstations never
// store the same one: CabVentas has no unique key on its numbers (several delivery notes share an
// invoice), so each number given is registered under the key of NumerosCuentas, classes "VA",
// "VF", "VT" followed by the series, with the period's year and the counter as the number.
#pragma once

#include <QString>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

namespace ReglasNumeracionCabecera {

enum Columna { Albaran, Factura, Ticket };

// The first number from Numero on that no header of the period has and no other workstation is
// storing now, registered in the caller's transaction (its end decides). A series used up throws
// FuncionesTexto::ErrorSerieAgotada; a database error reaches the caller.
QString TomaNumero(fb::Attachment& db, fb::Transaction& tr, const QString& Periodo, Columna c, const QString& Numero);

}  // namespace ReglasNumeracionCabecera
