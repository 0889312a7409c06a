// The counter's closing: the open ticket charged through the end-of-ticket window and written.
// The window, the printing and the further payment documents are given as calls, so the screen,
// the tests and the benchmarks run the same path; the writing, the charge update and the further
// documents of a mixed payment are one transaction.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// The till's switches the closing reads.
struct TOpcionesCierre {
    bool IvaIncluidoLV = false;
    bool SinCambioTPV = false;
    bool NoImprimeTicketTPV = false;
    bool PantallaTactilCV = false;
    qint32 FormaPagoEfectivo = 0;
    int NumeroVendedores = 0;
    // A textile shop: the voucher check and the customer-card discount.
    bool TextilTX = false;
    bool ValesTX = false;
    double DescuentoTarjetaClienteTX = 0;  // 0: no card is asked for
    bool MesasTactilCV = false;
    bool BasculaTPV = false;
    QString ArticuloAbonoLV, ArticuloACuentaLV, ArticuloDescuentoLV;
    // Payments that cancel the sale with compensating lines; 0: the company has none.
    qint32 FormaPagoVale = 0;
    qint32 FormaPagoInvitacion = 0;
};

// The open ticket's totals as the screen shows them.
struct TTotalesCierre {
    double EImportes = 0;
    double ETotal = 0;
    double ETotalIvaIncluido = 0;
};

// What the end-of-ticket window is given before it shows.
struct TPreparacionFin {
    double EImporte = 0;          // the amount offered
    bool SoloTicket = false;      // a reopened ticket: invoice, customer ticket and note disabled
    bool FormaPagoActiva = true;  // a touch station fixes the payment method
    bool EntregaPuesta = false;   // no change counted: EEntrega preset to the total, final page shown
    double EEntrega = 0;
    bool UnSoloVendedor = false;  // EDependiente's Tag 1: take the only seller
    double Documento = 0;         // the open ticket's work lines (Tickets.Documento) the window marks
    qint32 Mesa = 0, Caja = 0;    // their table (0 the bar) and, at the bar, the till
    bool PaginaDocumento = false;  // the document-kind page first (a table's bill): OK there accepts
};

// The situation of the screen at the charge.
struct TSituacionCierre {
    TTicketAbierto Ticket;
    TTotalesCierre Totales;
    double DocumentoRecuperado = 0;    // a reopened document being charged again
    bool LineaActualMarcador = false;  // the current line is the marker of a reopened ticket
    double PrimarioActual = 0;         // that line's key
    bool PaginaResta = false;          // the charge comes from the split page of a table
    qint32 Cuenta = 0;                 // the cash account of the open ticket
};

struct TResultadoCierre {
    bool SoloMarcador = false;               // only the marker line was left and it was deleted
    bool Escrito = false;                    // the ticket became documents
    std::vector<TTicketGrabado> Documentos;  // the ticket, then each further payment document
    QStringList Impresos;                    // the tickets printed, in order
    TResumenCobro Resumen;
};

class CierreTicket {
public:
    // THFINTICKETS: shown modally with the preparation; it fills the charge state and the line
    // marks (Albaran, Factura, Cliente, Datos) of the open ticket.
    using VentanaFin = std::function<void(const TPreparacionFin&, TCobroTicket&)>;
    // The printing of the document just written (with negative amounts printed).
    using Impresion = std::function<void(const TTicketGrabado&)>;
    // A further payment document copied from the ticket Origen with its method and amount, in t;
    // its number.
    using DocumentoPago =
        std::function<QString(fb::Transaction& t, const QString& Origen, qint32 FormaPago, double Importe)>;
    // A textile shop's card prompt: the warning and the end-of-ticket window on its customer page;
    // true when the window returned OK (a card was read).
    using TarjetaCliente = std::function<bool()>;

    static const QString kTicketIncorrecto;
    static const QString kPideTarjeta;

    CierreTicket(fb::Attachment& db, TPuestoTicket puesto, TOpcionesCierre opciones, TTasasIva tasas)
        : db_(db), puesto_(std::move(puesto)), opciones_(opciones), tasas_(tasas) {}

    void PonVentanaFin(VentanaFin v) { ventana_ = std::move(v); }
    void PonImpresion(Impresion i) { impresion_ = std::move(i); }
    void PonDocumentoPago(DocumentoPago d) { documentoPago_ = std::move(d); }
    void PonTarjetaCliente(TarjetaCliente t) { tarjeta_ = std::move(t); }

    // The loyalty step, when the till gives loyalty points: THFIDELIZA shown with this ticket's
    // points, the card chosen (0: none); the values of a point; the redemption question.
    struct Fidelizacion {
        std::function<qint32(double PuntosTicket)> Ventana;
        PagosMixtosTicket::TValoresPuntos Valores;
        std::function<bool()> Cancela;
    };
    void PonFidelizacion(Fidelizacion f) { fidelizacion_ = std::move(f); }

    // The amount offered for payment: the total, with VAT when prices include it.
    double ImporteOfrecido(const TTotalesCierre& t) const {
        return opciones_.IvaIncluidoLV ? t.ETotalIvaIncluido : t.ETotal;
    }
    // What the window is given.
    TPreparacionFin Preparacion(const TSituacionCierre& s, bool Recuperado) const;

    // The closing: asks the window for the payment and, when charged (or left unpaid with a total
    // of 0, as a cash sale), writes the ticket, updates its charge and prints it. A ticket not
    // charged stays open. A failed writing throws with nothing written and nothing printed.
    // A textile shop's ticket refused by the voucher check throws kTicketIncorrecto before the
    // window; a read card discounts the lines first. A sale paid with a voucher or given away
    // gets its compensating lines in the writing's transaction (textile shop or table mode).
    TResultadoCierre CierraTicket(const TSituacionCierre& Situacion, TCobroTicket& Cobro, bool Imprimir);

    // The open ticket's totals read from its work lines.
    TTotalesCierre TotalesTrabajo(const TTicketAbierto& Ticket);

private:
    bool BorraMarcador(const TSituacionCierre& s);
    bool AplicaFidelizacion(const TSituacionCierre& s, TCobroTicket& Cobro);
    void QuitaPuntos(const TSituacionCierre& s, TCobroTicket& Cobro);

    // The card's discount on every line without one, but promotions, returns and advances.
    int DescuentoTarjeta(const TTicketAbierto& t);

    fb::Attachment& db_;
    TPuestoTicket puesto_;
    TOpcionesCierre opciones_;
    TTasasIva tasas_;
    VentanaFin ventana_;
    Impresion impresion_;
    DocumentoPago documentoPago_;
    Fidelizacion fidelizacion_;

    TarjetaCliente tarjeta_;
};
