// The diners of a table: asked at its first touch, kept in the table's stored row (its caption)
// and in Comensales of every work line of the table, whatever the till; and cleared for all.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/mostrador/DisposicionMesas.h"

namespace fb {
class Attachment;
}

namespace ComensalesMesa {

// The diners offered when asking: the most among the table's lines; 0 when it has none.
int Actuales(fb::Attachment& db, int Mesa);
// Whether the diners must be asked at this touch: the option is on and the table has none shown,
// or the diners button asked for it.
bool HayQuePreguntar(bool ComensalesTPV, const QString& Caption, bool Pedidos);
// The answer as the table shows it: the number with as many decimals as it has.
QString Texto(double Comensales);
// The table's caption set to the diners, its row stored and its lines updated, in one transaction.
void Pon(fb::Attachment& db, TMesaDispuesta& Mesa, double Comensales);
// Every work line of every till back to no diners.
void BorraTodos(fb::Attachment& db);
// The work lines of one table back to no diners (its part paid apart).
void BorraMesa(fb::Attachment& db, int Mesa);

}  // namespace ComensalesMesa
