// What the contact-kind chooser proposes for a new customer, supplier or creditor: the next
// account code of its ledger and the next number of its numbering. A proposal is not reserved:
// the card's save moves a taken number or code on to the next free one.
#pragma once

#include <QString>

namespace fb {
class Attachment;
}

namespace PropuestasContacto {

enum class Tipo { Cliente, Proveedor, Acreedor };

struct Propuesta {
    QString Cuenta;     // account code
    qint32 Numero = 0;  // 0 when the kind has no record yet
};

// The card the kind opens ("THCLIENTES" or "THPROVEEDORES") and its caption before the title
// routine adds the company, period and date.
QString Formulario(Tipo t);
QString Titulo(Tipo t);
// The account code used when the kind has no account yet.
QString CuentaPorDefecto(Tipo t);
// The highest account code found (empty: none) advanced by one, or the default.
QString SiguienteCuenta(Tipo t, const QString& Maxima);

// Reads the highest account and number of the kind's view.
Propuesta Calcula(fb::Attachment& Db, Tipo t);

}  // namespace PropuestasContacto
