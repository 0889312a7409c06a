// How an invoice's receipts become bills of Tesoreria, and why an invoice has none yet. A sales
// invoice gets its receipts when it is printed and its bills when it is posted; a purchase entry
// gets its receipts when saved or printed and its payables when it is closed. A user who finds
// the treasury empty is told which of those steps each invoice still waits for.
#pragma once

#include <QString>
#include <vector>

namespace fb {
class Attachment;
}

namespace PasoTesoreria {

// The step an invoice without bills still waits for.
enum class Falta {
    SinFormaPago,           // no payment method, or one that does not exist: no receipt is ever made
    FormaPagoSinTesoreria,  // its method is marked not to be posted or not forecast
    SinRecibos,             // never printed (sales) or saved without receipts (purchases)
    SinContabilizar,        // sales receipts that the posting passes to treasury
    SinCerrar,              // purchase receipts that the closing of the entry passes to treasury
};

struct FacturaSinEfectos {
    QString Factura;
    bool Compra = false;
    Falta Paso = Falta::SinRecibos;
};

// The sales invoices and purchase entries of the period with an amount and no bill, in number
// order, sales first. A failed read throws.
std::vector<FacturaSinEfectos> Pendientes(fb::Attachment& db, const QString& Periodo);

// What the treasury window says of them; empty when every invoice has its bills.
QString Aviso(const std::vector<FacturaSinEfectos>& Pendientes);

// The sales posting's treasury step for one unposted-or-posted invoice: its receipts become bills
// (a receipt already passed stays as it is) and an invoice paid at once in cash or by card has
// its bills collected on its own account, or on Caja when the method has none. IvaIncluido is
// the sales option of prices with VAT. One transaction; a failure throws with nothing written.
void FacturaVentas(fb::Attachment& db, const QString& Periodo, const QString& Factura, const QString& Caja,
                   bool IvaIncluido);

}  // namespace PasoTesoreria
