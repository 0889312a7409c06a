// Tickets rung up by hand on a keypad: each typed amount is one "Varios" line of the work table
// Tickets under a work document of its own, for the user's till. Saving writes them as a counter
// ticket through the counter's ticket writing (one transaction, numbers under their series' lock,
// the work lines removed in the same transaction), so a failed save leaves no document and the
// lines in place, and the next save cannot write them twice.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "IBObjetos/db/Reintentos.h"

class ModulosDatos;
namespace fb {
class Attachment;
}

struct TTotalManual {
    double Totales = 0, Importe = 0, CuotaIva = 0, TotalIvaIncluido = 0;
};

// The payment the end-of-ticket window chose, recorded on the saved header.
struct TPagoManual {
    double ACuenta = 0;
    qint32 FormaPago = 0;
    qint32 Representante = 0;
};

class TicketsManuales {
public:
    static const QString kArticulo;       // "$"
    static const QString kDenominacion;   // "Varios"

    // Decimals is the net price's rounding (by MascaraPrecioLV); Iva the rates Iva1 to Iva5.
    TicketsManuales(fb::Attachment& db, TPuestoTicket Puesto, int Decimales, const double (&Iva)[5]);
    // The program's till, its price picture and rates.
    static TicketsManuales DelPrograma(ModulosDatos& m);

    const TPuestoTicket& Puesto() const { return puesto_; }

    // The amount typed: thousand separators dropped, empty or malformed 0.
    static double LeeImporte(const QString& Texto);

    // A new work document number (PRNUEVODOCUMENTOTICKET).
    qint64 NuevoDocumento();
    // The work document's lines of the till, in key order.
    std::vector<TLineaTicket> Lineas(qint64 Documento);
    TTotalManual Total(qint64 Documento);
    // The amount as one "Varios" line; an amount of 0 adds nothing (false).
    bool AnadeLinea(qint64 Documento, double Importe);
    // One line deleted; false when it had no key.
    bool BorraLinea(const TLineaTicket& Linea);
    // Every line of the work document of the till.
    void BorraLineas(qint64 Documento);

    // The work document written as a ticket dated by the business day of Momento, with the cash
    // given and change of Cobro (reset to 0 once written) and, when given, the payment recorded in
    // the same transaction. Nothing to write: an empty result. A failure throws with nothing
    // written and the lines in place.
    TTicketGrabado GrabaTicket(qint64 Documento, const QDateTime& Momento, TCobroTicket& Cobro,
                               const TPagoManual* Pago = nullptr, const fb::WritePolicy& Politica = {});
    // The payment recorded on a saved ticket of the period (after a save that came first).
    void RegistraPago(const QString& Ticket, const TPagoManual& Pago);

private:
    TIdentidadTicket Identidad(qint64 Documento) const;

    fb::Attachment& db_;
    TPuestoTicket puesto_;
    int decimales_;
    double iva_[5] = {};
};
