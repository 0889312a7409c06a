// The tables hub's tools that change ledger accounts: the account type of several accounts, the
// group and expense flag recovered from the ledger master, the customer or supplier number of one
// account, the renumbering of customer and supplier accounts from the numbers typed beforehand,
// and the pending remunerations put to zero. Each is one transaction: a failure changes nothing.
#pragma once

#include <QString>
#include <QStringList>

#include "IBObjetos/db/Value.h"

namespace fb {
class Attachment;
}

namespace HerramientasCuentas {

// Every account of the list gets the type.
void AsignaTipo(fb::Attachment& Db, const QStringList& Cuentas, const QString& Tipo);

// Every account of the list takes Masa and Gasto of the ledger master row of its first four
// characters; an account whose ledger has none gets them empty.
void RecuperaMagnitudes(fb::Attachment& Db, const QStringList& Cuentas);

// The customer or supplier number of the account (null when it has none).
fb::Value LeeCodigo(fb::Attachment& Db, const QString& Cuenta);
void PonCodigo(fb::Attachment& Db, const QString& Cuenta, const fb::Value& Codigo);

// What the renumbering found before changing anything: the new code that clashes (a code an
// account that does not move already has, or that two accounts would get), empty when none.
struct Renumeracion {
    QString Repetido;
    bool Realizado() const { return Repetido.isEmpty(); }
};

// The customer ("430") and supplier ("400") accounts with a new number in CodigoP become the
// ledger followed by that number padded to six digits; accounts without one keep their code.
// A clash changes nothing.
Renumeracion RealizaCambio(fb::Attachment& Db);

// Nomina and Irpf of every row of VRemuneraciones become 0.
void BorraRemuneraciones(fb::Attachment& Db);

}  // namespace HerramientasCuentas
