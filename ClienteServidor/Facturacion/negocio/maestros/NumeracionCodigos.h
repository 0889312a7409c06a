// "Numera Códigos" of the masters hub: the customer or supplier numbers of one account, or of the
// marked accounts in list order from a typed number up. The whole renumbering is one transaction:
// a number that another customer (or supplier) outside the renumbered ones already holds refuses
// it with nothing changed, and every number given is registered in the numbering's unique key in
// that same transaction, so that a workstation creating a record at that moment cannot take it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fb {
class Attachment;
}

namespace NumeracionCodigos {

enum class Clase { Clientes, Proveedores };

struct Asignacion {
    QString Cuenta;  // CodigoCuentas
    qint32 Numero = 0;
};

struct Plan {
    std::vector<Asignacion> Asignaciones;
    QString Mensaje;  // why nothing is given; empty with no assignments: the option just ends
};

// The numbers to give. One account: a customer takes the counter of its account code (characters 5
// to 9; the typed number is not used), a supplier the typed number. Several accounts: the typed
// number and the following ones, in the order given. An empty answer gives nothing; a typed
// number that is not a whole number from 1 on, or whose numbering would pass the largest number,
// gives the message.
Plan Planifica(Clase C, const QStringList& Cuentas, const QString& PrimerNumero);

// Gives the numbers in one transaction of its own and commits. Empty when done; otherwise the
// message of the refusal, and nothing has changed. Database failures reach the caller as fb::Error,
// with nothing changed either.
QString Aplica(fb::Attachment& Db, Clase C, const std::vector<Asignacion>& Asignaciones);

// The message of a number held by another record.
QString TextoNumeroExiste(qint32 Numero);
QString TextoNumeroErroneo();

}  // namespace NumeracionCodigos
