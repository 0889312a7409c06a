// Settling documents (promissory note, cheque, confirming) received from customers or issued to
// suppliers on the bills a user has marked, and the claim-meeting groups: each operation one
// statement in one transaction, every typed number a bound parameter.
#pragma once

#include <QDate>
#include <QString>

class DocumentosTesoreria {
public:
    static const QString kNadaQueRecibir, kNadaQueEmitir, kYaRecibido;

    // What receiving does from the current receivable: nothing to receive, ask whether to cancel
    // the receipt already made, or open the document dialog (a bill not received yet, or an
    // advanced promissory note whose remarks equal PagareAdelantado).
    enum class Recepcion { NadaQueRecibir, Anular, Dialogo };
    static Recepcion QueRecibir(const QString& RecibeDocumento, const QString& RecibidoDocumento,
                                const QString& Observaciones, const QString& PagareAdelantado);

    // The document received on the user's marked bills: number, receipt date and, when valid, the
    // due date typed; the marks cleared. The bills changed.
    static int RecibeDocumento(qint32 Usuario, const QString& Numero, const QDate& FechaRe, const QDate& Vencimiento);
    // The receipt cancelled on the user's marked bills that had it: no number, FechaRe the date.
    static int AnulaRecepcion(qint32 Usuario, const QDate& FechaRe);

    // Issuing on the user's marked payables: Anula false records the number on those not issued
    // yet; Anula true (the current payable was issued) cancels the issue of those issued.
    static int EmiteDocumento(qint32 Usuario, const QString& Numero, bool Anula);

    // The user's marked bills into the meeting group "HP", unmarked.
    static int ReuneSeleccion(qint32 Usuario);
    // Every bill of the meeting group gets the document number and counts as received; nothing
    // when either text is empty.
    static int RecibeConReunion(const QString& Documento, const QString& Reunion);
};
