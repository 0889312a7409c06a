// What the remittance bank-data dialog reads and checks: the banks of the company's bank accounts
// and the values the dialog hands back.
#pragma once

#include <QString>
#include <vector>

namespace fb {
class Attachment;
}

class DatosRemesa {
public:
    static const QString kFechaNoValida, kDatosIncorrectos;

    struct Banco {
        QString Codigo;  // the bank's ledger account
        QString Denominacion;
    };
    // The banks by account. A failed read throws.
    static std::vector<Banco> Bancos(fb::Attachment& Db);

    // The remittance number typed: 0 when empty or not a whole number.
    static qint32 Numero(const QString& Texto);
    // The date typed ("dd/mm/yy", slashes optional) is a real date.
    static bool FechaValida(const QString& Texto);
    // Why the values cannot be handed back; empty when they can.
    static QString Rechazo(const QString& Fecha, const QString& Tesoreria);
};
