// Storing a row of Cuentas from a card, so that two workstations never share a number or an
// account code: a new record takes the first free number from the typed one on and the first free
// account code of its ledger from the typed one on, both under unique keys (the account code is
// the table's key; the customer and supplier numbers are registered in NumerosCuentas), retrying
// with the next one when another workstation took it first. Each save is one transaction: a
// failure leaves the database as it was and reaches the caller as fb::Error, so that the card
// stays open with what was typed.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "IBObjetos/db/Value.h"

class TIBDataGet;

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

namespace GrabaCuenta {

// The values of the row by column name, in the table's column order, as the card left them.
using Columnas = std::vector<std::pair<QString, fb::Value>>;

// Which numbering the record's Codigo belongs to: customers (VClientes), suppliers
// (VProveedores) or none (an account that carries no number).
enum class Numeracion { Ninguna, Clientes, Proveedores };

struct Resultado {
    qint32 Numero = 0;  // the number stored (0 with Numeracion::Ninguna)
    QString Cuenta;     // the account code stored
};

// What a card writes besides the row (the customer's cascade discounts), run inside the save's
// transaction once the row is in, with what was stored: a failure there undoes the row too.
using Complemento = std::function<void(fb::Attachment& Db, fb::Transaction& Tr, const Resultado& Guardado)>;

// A new record. Numero: the number typed (0: the highest plus one); Cuenta: the code typed.
// Fila gives every other column; Codigo and CodigoCuentas in it are replaced by what is stored,
// and with PonDetalle also Detalle, by the last six characters of the code stored.
Resultado Nueva(fb::Attachment& Db, Numeracion N, const Columnas& Fila, qint32 Numero, const QString& Cuenta,
                bool PonDetalle = false, const Complemento& Mas = {});
// An existing record, re-read by its code and rewritten with every column of Fila.
// Numero: the record's number, handed to Mas.
void Existente(fb::Attachment& Db, const QString& Cuenta, const Columnas& Fila, qint32 Numero = 0,
               const Complemento& Mas = {});

// The values of the current row of a dataset opened on Cuentas, every column by name.
Columnas ColumnasFila(const TIBDataGet& Conjunto);
// Replaces a column's value in a copied row, by name regardless of case; a column the row lacks
// is added at the end.
void PonColumna(Columnas& Fila, const QString& Nombre, const fb::Value& Valor);
// The renumbering of the masters hub registers the numbers it gives in the same way, inside its
// own transaction; false when another record holds the number already (nothing registered).
// A record of the view holding it counts, and so does another workstation saving it right now.
// Call it before the record takes its new number; true with Numeracion::Ninguna.
bool RegistraNumero(fb::Attachment& Db, fb::Transaction& Tr, Numeracion N, qint32 Numero);
// The same for the record of account code CuentaPropia, whose own current number does not count
// (giving a record the number it has already succeeds).
bool RegistraNumero(fb::Attachment& Db, fb::Transaction& Tr, Numeracion N, qint32 Numero, const QString& CuentaPropia);

}  // namespace GrabaCuenta
