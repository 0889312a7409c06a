// Return vouchers and advances at the counter: the voucher line of a return ticket, the lines of a
// voucher or an advance brought into the open ticket with the opposite sign, the compensation
// lines of a sale paid with a voucher or given away, and the mark that spends a voucher or an
// advance when the sale that used it is written. The open ticket's lines are rows of the work
// table Tickets.
#pragma once

#include <QString>
#include <QStringList>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb
struct TIdentidadTicket;

// Where lines of the open ticket go, and what every line of it carries.
struct TTicketDestino {
    double Documento = 0;    // DocumentoActual
    int Mesa = 0;            // MesaActual, 0 at the counter
    int Caja = 0;            // the user's till
    int Cuenta = 0;          // CuentaActual, written in scale mode
    bool ModoMesas = false;  // table mode: the ticket is the current table's lines only
    // The open ticket a counter screen shows.
    static TTicketDestino De(const TIdentidadTicket& Identidad);
};

// The company options the lines depend on.
struct TAjustesVales {
    bool IvaIncluido = false;  // IvaIncluidoLV
    int IvaDefecto = 0;
    double Iva[5] = {};        // Iva1 .. Iva5
    QString ArticuloAbono;     // ArticuloAbonoLV
    QString ArticuloACuenta;   // ArticuloACuentaLV
    bool Bascula = false;      // the screen's BasculaTPV, set by the screen
    bool MesasTactil = false;  // MesasTactilCV
    int DecimalesPrecio = 2;
    static TAjustesVales DelPrograma();
};

// What bringing a ticket in did: a warning to show (nothing added), or the ticket and its lines.
struct TTicketTraido {
    QString Aviso;
    QString Ticket;  // the voucher to spend at writing; empty when none was found
    int Lineas = 0;
};

class ValesAnticipos {
public:
    static const QString kTicketNoValido;
    static const QString kValeGastado;
    static const QString kAnticipoUsado;
    static const QString kArticuloACuenta;
    static const QString kAbonoNoEncontrado;
    static const QString kErrorBuscar;
    static const QString kFaseUsado;  // Fase of a spent voucher or a used advance
    static const QString kVale, kCompensaVale;

    // The rate of a VAT class (0 takes class 2's) and the class of a rate ("1".."5", empty when
    // no class has it).
    static double TasaClase(int Clase, const TAjustesVales& a);
    static QString ClaseDeTasa(double Tasa, const TAjustesVales& a);

    // The voucher line of a return ticket of total Totales, appended to the open ticket. A total
    // that is not negative gives kTicketNoValido and adds nothing.
    static QString NuevoVale(fb::Attachment& db, double Totales, const TTicketDestino& d, const TAjustesVales& a);

    // The lines of voucher Ticket of Periodo into the open ticket, units and canon negated. A spent
    // voucher gives kValeGastado; an unknown number copies nothing and names no voucher.
    static TTicketTraido AplicaVale(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                                    const TTicketDestino& d, const TAjustesVales& a);
    // The same for an advance ticket; without an advance article kArticuloACuenta, and an advance
    // used by a written sale gives kAnticipoUsado.
    static TTicketTraido RecuperaEntregaACuenta(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                                                const TTicketDestino& d, const TAjustesVales& a);
    // One "COMPENSA VALE DEVOLUCION" line of the first line of Ticket, units -1; kAbonoNoEncontrado
    // when the ticket has no line. An empty open ticket is the caller's kTicketNoValido.
    static QString CompensaVale(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                                const TTicketDestino& d, const TAjustesVales& a);

    // At closing: a sale paid with a voucher gets one credit-article line in a second document that
    // cancels it; a sale given away a negative twin of each line. Answers the second document's
    // number (0: the payment method asks for nothing).
    static double CompensaLineasTicket(fb::Attachment& db, int FormaPagoCobro, int FormaPagoVale,
                                       int FormaPagoInvitacion, const TTicketDestino& d, const TAjustesVales& a);
    // The same inside the caller's transaction (the closing writes the lines with the sale).
    static double CompensaLineasTicket(fb::Transaction& tr, int FormaPagoCobro, int FormaPagoVale,
                                       int FormaPagoInvitacion, const TTicketDestino& d, const TAjustesVales& a);
    // Whether the payment method makes compensating lines.
    static bool Compensa(int FormaPagoCobro, int FormaPagoVale, int FormaPagoInvitacion);

    // At writing, in the writing transaction: every voucher and advance the sale used, checked
    // again and marked used. One that another sale spent meanwhile, or that is gone, throws
    // fb::Error with the warning, and the caller's transaction writes nothing.
    static void MarcaUsados(fb::Transaction& tr, const QString& Periodo, const QStringList& Vales,
                            const QStringList& Anticipos);
    // Whether the ticket of the period carries the used mark.
    static bool Usado(fb::Attachment& db, const QString& Ticket, const QString& Periodo);
};
