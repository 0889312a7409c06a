// Taking invoices back off delivery notes and tickets, without the form: the lists of the undo,
// load and control pages, the per-user marks, the undo of the marked documents, the confirmation
// dialog's recovery of notes and the load list's sum by article. Every change runs in one
// transaction, so that a failure leaves every document as it was.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

// What a list starts from: the numbers chosen in the generic search of sales documents.
struct TDesdeDocumentos {
    QString Factura, Albaran, Ticket;
};

class DeshacerFacturacion {
public:
    // The kinds of CargaDocumentosDesde: invoice, delivery note, ticket, invoice after a search.
    static constexpr int kFactura = 0, kAlbaran = 1, kTicket = 2, kFacturaBuscada = 14;

    // Invoiced documents of the period from an invoice number on, by invoice or by ticket.
    static SentenciaSQL SentenciaFacturasDesde(const QString& Periodo, const QString& Factura);
    static SentenciaSQL SentenciaTicketsFacturadosDesde(const QString& Periodo, const QString& Factura);
    // The period's documents from the number of the kind on; any other kind: the whole period.
    static SentenciaSQL SentenciaDocumentosDesde(int Clase, const QString& Periodo, const TDesdeDocumentos& Desde);
    // The laboratory's notes control list of the period.
    static SentenciaSQL SentenciaControlAlbaranes(const QString& Periodo);
    // The articles of the notes the user marked (any period), units summed, positive totals only.
    static SentenciaSQL SentenciaCarga(qint32 Usuario);
    // The notes of one invoice, or of a range of invoices, with their totals.
    static SentenciaSQL SentenciaConfirmacion(const QString& Desde, const QString& Hasta, const QString& Periodo);

    // Flips each row's mark: any mark goes, an unmarked row takes the user's code.
    static void CambiaMarcas(fb::Attachment& db, const std::vector<double>& Documentos, qint32 Usuario);

    // The marked delivery notes of the period lose their invoice: closed flag emptied, invoice and
    // date cleared, FechaDocumento back to the note's day and month. Throws fb::Error (nothing
    // changed).
    static void DeshacerFacturas(fb::Attachment& db, const QString& Periodo, qint32 Usuario);
    // The same for the marked tickets; their closed flag is left alone.
    static void DeshacerTickets(fb::Attachment& db, const QString& Periodo, qint32 Usuario);
    // The confirmation dialog: these notes leave their invoice (Factura empty), all or none.
    static void RecuperaAlbaranes(fb::Attachment& db, const std::vector<double>& Documentos);
};
