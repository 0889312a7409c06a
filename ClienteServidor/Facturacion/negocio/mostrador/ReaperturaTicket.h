// A written ticket brought back into the work table as lines of the open ticket, each carrying the
// written document in Recuperado, so that the next charge writes the same document again. The
// charge amounts of the header are cleared and the lines copied in one transaction: a failure
// leaves both as they were. An invoiced or closed ticket is never reopened.
#pragma once

#include <QString>
#include <QtGlobal>

namespace fb {
class Attachment;
}

// The header of the ticket to reopen; Existe false when the period has no such ticket.
struct TCabeceraReabierta {
    bool Existe = false;
    double Documento = 0;
    QString Ticket, Factura, DocumentoCerrado, FechaDocumento;
    qint32 Comensales = 0, Chico = 0, FormaPago = 0;
    // Invoiced or closed: it cannot be reopened nor deleted.
    bool Cerrado() const;
};

// Where the copied lines go and what shapes them.
struct TDestinoReapertura {
    double DocumentoActual = 0;
    qint32 Mesa = 0;
    qint32 Caja = 0;
    qint32 Cuenta = 0;  // scale mode's account; 0 otherwise
    bool Textil = false;          // no marker line
    bool PantallaTactil = false;  // credit and discount lines stay behind
    bool Peluqueria = false;      // the line's text and operator come along
    QString ArticuloAbono, ArticuloDescuento;
};

struct TResultadoReapertura {
    bool Cerrado = false;  // refused: nothing written
    double Documento = 0;  // the reopened document; 0 when there was none
    int Lineas = 0;        // sales lines copied (the marker not counted)
    qint32 Comensales = 0;
    QString FechaTicketRecuperado;  // FechaDocumento without "/"
};

namespace ReaperturaTicket {

inline const QString kCerrado = QStringLiteral("Ticket ya Cerrado, Imposible Recuperar");
inline const QString kAcabeTicket = QStringLiteral("Acabe Ticket ...");
inline const QString kAcabeDocumento = QStringLiteral("Acabe Documento ...");
inline const QString kErrorBuscar = QStringLiteral("Error al Buscar Ticket ... ");

// The header of Ticket in Periodo (the first by document when the number repeats).
TCabeceraReabierta LeeCabecera(fb::Attachment& db, const QString& Ticket, const QString& Periodo);

// The marker line's text: the ticket number and the reopened mark, 23 characters at most.
QString TextoMarcador(const QString& Ticket);

// Reopens Ticket of Periodo into the open ticket d: checked again, its charge amounts cleared and
// its lines copied after a marker line, all in one transaction. A closed ticket is refused with
// Cerrado set; an unknown number copies nothing. A database failure throws and writes nothing.
TResultadoReapertura Reabre(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                            const TDestinoReapertura& d);

// Throws away every reopened work line of the till; the written documents are not touched.
int BorraRecuperados(fb::Attachment& db, qint32 Caja);
// A reopened ticket charged with nothing but its marker line left: the marker goes and the written
// ticket is paid in full again (its total with VAT, or the adjusted one when prices include VAT),
// in one transaction.
void DejaCobrado(fb::Attachment& db, double PrimarioMarcador, const QString& Ticket, const QString& Periodo,
                 bool IvaIncluido);

}  // namespace ReaperturaTicket
