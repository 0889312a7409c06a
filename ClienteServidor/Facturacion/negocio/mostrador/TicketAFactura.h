// A written counter-sale ticket turned into two documents of the period: a credit invoice in the
// credit series that cancels its lines, and an invoice in the till's invoice series that repeats
// them. Both, and the ticket's invoiced mark, are one transaction under the invoice series' lock:
// a failure leaves nothing, and a ticket already invoiced is refused.
#pragma once

#include <QDate>
#include <QString>

namespace fb {
class Attachment;
}

struct TTicketAFactura {
    QString Ticket;
    QString SerieAbono;    // the screen's credit-invoice series
    QString SerieFactura;  // the till's invoice series
    QDate FechaTicket;     // business date of the last ticket: its day and month date both invoices
    int NumeroAlmacenes = 0;
    QString AlmacenUsuario;          // written only with more than one warehouse
    bool ReferenciaCliente = false;  // ReferenciaClienteCV "Si": the headers take reference 1
};

struct TFacturaDeTicket {
    QString Aviso;  // why nothing was written; empty when both documents were
    QString Abono, Factura;
    double DocumentoAbono = 0, DocumentoFactura = 0;
    int Lineas = 0;
};

class TicketAFactura {
public:
    static const QString kYaFacturado;
    static const QString kNoEncontrado;
    static const QString kSinLineas;
    // The mark an invoiced ticket keeps in Fase, followed by the invoice's number.
    static const QString kFaseFacturado;

    // "Esta Ud. Seguro de Convertir el Ticket ... en Factura".
    static QString Pregunta(const QString& Ticket);
    // The data of the program's options for the ticket; the series come from the screen.
    static TTicketAFactura DelPrograma(const QString& Ticket, const QString& SerieAbono, const QString& SerieFactura,
                                       const QDate& FechaTicket);

    // Both documents and the mark, or an Aviso and nothing written. A database failure throws
    // fb::Error with nothing written; a used-up series FuncionesTexto::ErrorSerieAgotada.
    static TFacturaDeTicket Convierte(const TTicketAFactura& Datos, const QString& Periodo);

    // A cash-customer name typed for the new invoice written into its header.
    static void PonDenominacion(fb::Attachment& db, const QString& Factura, const QString& Periodo,
                                const QString& Denominacion);
    // The key of the invoice of the period; 0 when none has the number.
    static double DocumentoFactura(fb::Attachment& db, const QString& Factura, const QString& Periodo);
};
