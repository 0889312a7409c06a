// The daily sales closing's documents, without the window: the tickets still without invoice, and
// those tickets turned into one invoice per ticket day and payment method, each invoice with its
// receivables and its listed mark in one transaction under the invoice series' lock.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace fb {
class Attachment;
}

// A ticket pending closing, as the closing window's grid shows it.
struct TPendienteCierre {
    double Documento = 0;
    QString Factura, Ticket;
    qint64 Codigo = 0;
    QString Denominacion;
    QDate FechaFra, FechaTic;
    int FormaPago = 0, Representante = 0, Almacen = 0, Caja = 0;
    QString DocumentoCerrado;
};

// One invoice of the tickets' invoicing: its ticket day and payment method, the number it took
// and the tickets it covers. Error holds why it was not made (nothing of it written).
struct TFacturaDiaria {
    QDate FechaTic;
    int FormaPago = 0;
    QString Factura;
    int Tickets = 0;
    QString Error;
};

// What the invoicing reads of the installation; the window fills it from the program-wide values.
struct TAjustesCierre {
    QString Periodo;          // four-digit year
    int NumeroAlmacenes = 0;  // 0: one warehouse, tickets matched with warehouse 0
    int AlmacenUsuario = 0;   // the user's warehouse, with several
    QString SerieTPVCV;       // ticket series
    QString SerieTPVFraCV;    // counter invoice series (one warehouse)
    QString Caja;             // nine-digit cash account, for the branch follow-up
    QString TramoPeriodo;     // section of the 2010 period
};

class CierreDiarioVentas {
public:
    // The period's tickets without invoice, of one till (0: every till), by ticket date.
    static std::vector<TPendienteCierre> PendientesCierre(fb::Attachment& db, const QString& Periodo, int Caja);

    // "dd/mm" of the period as a date; invalid when the text is no day of that year.
    static QDate DiaDelPeriodo(const QString& Dia, const QString& Periodo);

    // The invoice series: with several warehouses the first character of that warehouse's
    // SerieFacturaTPV, otherwise of SerieTPVFraCV. A failed read throws.
    static QString SerieFactura(fb::Attachment& db, const TAjustesCierre& Ajustes);
    static QString SerieFacturaAlmacen(fb::Attachment& db, int Almacen);

    // The pending tickets of the ticket series up to Dia ("dd/mm"), one invoice per ticket day and
    // payment method, in that order. Each invoice is one transaction: a failure leaves its tickets
    // as they were, is named in its entry, and ends the run (the invoices made stay). A failure
    // before any invoice (the day, the series, the first read) throws. Avance hears of each invoice
    // before it is made.
    static std::vector<TFacturaDiaria> FacturaTicketsHasta(
        fb::Attachment& db, const TAjustesCierre& Ajustes, const QString& Dia,
        const std::function<void(const TFacturaDiaria&)>& Avance = {});

    // The branch shop's follow-up after the invoicing; a failure ends it and is passed on.
    static void CierraFacturasSucursal(fb::Attachment& db, const TAjustesCierre& Ajustes, const QString& Dia);

    // The closing's message for a failed invoice: its day and payment method.
    static QString MensajeFallo(const TFacturaDiaria& f);
};
