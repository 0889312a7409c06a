// Order numbers taken inside the writing transaction of the header's post, so that two
// workstations never store the same one: each number given is registered in NumerosCuentas under
// a class of its own followed by the series ("PE" orders, "PS" quotes, "MO" models, "OR" repair
// and production orders, "PF" proformas, "RE" reservations), with the counter as the number, since
// orders are numbered over all periods.
#pragma once

#include <QString>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

struct TNumerosPedido;

namespace ReglasNumeracionPedidos {

enum Columna { Pedido, Presupuesto, Modelo, Orden, Proforma, Reserva };

// The first number from Numero on that no order header has and no other workstation is storing
// now, registered in the caller's transaction (its end decides). A series used up throws
// FuncionesTexto::ErrorSerieAgotada; a database error reaches the caller.
QString TomaNumero(fb::Attachment& db, fb::Transaction& tr, Columna c, const QString& Numero);

// Every number of the header that is not empty, the next free one of its series when it is taken;
// empty numbers stay empty.
void TomaNumerosLibres(fb::Attachment& db, fb::Transaction& tr, TNumerosPedido& n);

// The numbers of an edited header that differ from those it had when the edit began, each
// registered as it is (not moved on). False when one is taken: Tomada says which; the numbers
// registered before it stay in the caller's transaction, whose end decides.
bool RegistraCambiados(fb::Attachment& db, fb::Transaction& tr, const TNumerosPedido& Antes,
                       const TNumerosPedido& Ahora, Columna& Tomada);

}  // namespace ReglasNumeracionPedidos
