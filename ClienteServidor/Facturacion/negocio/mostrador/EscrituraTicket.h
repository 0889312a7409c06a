// The counter's open ticket written as sales documents: its work lines in Tickets become one header
// per work document in CabVentas with its lines in LinVentas, numbered as a ticket, a delivery note
// or an invoice, with the cash-customer data, the loyalty card, the charge amounts and the spent
// vouchers, and the work lines removed: all in one writing transaction, the numbers taken under
// their series' lock. A failure writes nothing and leaves the ticket open.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "IBObjetos/db/Reintentos.h"

class ModulosDatos;
namespace fb {
class Attachment;
class Statement;
class Transaction;
}  // namespace fb

// What the writing needs of the till and the company.
struct TPuestoTicket {
    QString Periodo;
    qint32 Caja = 0;                    // CajaUsuario
    QString SerieTicket;                // SerieTPVCV
    QString SerieFactura;               // SerieTPVFraCV
    QString CuentaTpv;                  // CtaTpvCV: the till's customer account
    qint32 CodigoClienteMostrador = 0;  // the till account's customer number
    QString NombreClienteMostrador;
    QString CtaVentasUsuario;  // replaces every line's sales account when not empty
    QString VentasDefecto;     // sales account of an article not found
    qint32 Almacen = 0;        // the user's warehouse; 0: none written
    qint32 Camarero = 0;       // the waiter fixed for the station; 0: the seller
    bool Peluqueria = false;
    bool ReferenciaClienteCV = false;
    bool Fideliza = false;
    QString CarpetaTemporal;  // where the end-of-ticket window leaves "DatosContado.Txt"

    // The program's: options, user and folder of the data modules in use.
    static TPuestoTicket DelPrograma(ModulosDatos& m);
};

// One entry of a mixed payment: a payment method and the amount paid with it.
struct TPagoMixto {
    qint32 FormaPago = 0;
    double Importe = 0;
};

// The charge state the end-of-ticket window fills and the closing and the writing read.
struct TCobroTicket {
    quint8 EstadoCobro = 1;  // 0 charged; 1 not charged; 2 refused for want of a seller
    qint32 FormaPagoCobro = 0;
    double EntregaCobro = 0;
    double DevueltaCobro = 0;  // negative: the change of a mixed payment
    qint32 VendedorTicket = 0;
    std::vector<TPagoMixto> PagosMixtos;
    double ImporteCobrado = 0;
    QString DenominacionContado;
    qint32 ClienteBusqueda = 0;  // the loyalty card
    double DescuentoBusqueda = 0;
    QStringList ValesAplicados;      // tickets of the return vouchers paid with, spent by the writing
    QStringList AnticiposAplicados;  // tickets of the advances deducted, marked used by the writing
};

// Which open ticket to write.
struct TTicketAbierto {
    double DocumentoActual = 0;
    double DocumentoSegundo = 0;  // 0: none
    qint32 Mesa = 0;
    QDateTime FechaHoraTicket;  // when the ticket was rung up
};

// What was written, for the printing and the charge update.
struct TTicketGrabado {
    QString TicketActual;            // the ticket number drawn for the last header
    quint8 TipoUltimoDocumento = 5;  // 5 ticket, 1 delivery note, 0 invoice
    QStringList TicketsGrabados, DocumentosGrabados;
    QString AlbaranBusqueda, FacturaBusqueda;
    double UltimoDocumento = 0;  // the key of the last header
    QString FechaTicketCorta;    // "ddmmyy" of the calendar day
    int Lineas = 0;
    bool Grabado() const { return !DocumentosGrabados.isEmpty(); }
};

// Work of the caller's that belongs to the same writing: Antes runs in the transaction before the
// work lines are read (a line added to the ticket), Despues after the documents are written.
struct TExtrasEscritura {
    std::function<void(fb::Transaction&)> Antes;
    std::function<void(fb::Transaction&, TTicketGrabado&)> Despues;
};

namespace EscrituraTicket {

inline constexpr const char* kDatosContado = "DatosContado.Txt";
inline constexpr const char* kRecuperado = "***RECUPERADO***";
inline constexpr int kDenominacion = 40;

// The open ticket written as new documents (or, when its first line comes from a reopened
// document, back into that one). Nothing to write: an empty result. On success the amounts handed
// over and the card, the name and the vouchers of Cobro are cleared; a failure throws fb::Error
// (or FuncionesTexto::ErrorSerieAgotada) with nothing written and Cobro as it was.
TTicketGrabado GrabaTicket(fb::Attachment& db, const TPuestoTicket& Puesto, const TTicketAbierto& Ticket,
                           TCobroTicket& Cobro, const fb::WritePolicy& Politica = {},
                           const TExtrasEscritura& Extras = {});

// The open ticket written back into the reopened document Recuperado: its old lines replaced, its
// key, numbers and header kept, the charge amounts and method rewritten. Same failure rules.
TTicketGrabado RegrabaTicket(fb::Attachment& db, const TPuestoTicket& Puesto, const TTicketAbierto& Ticket,
                             double Recuperado, TCobroTicket& Cobro, const fb::WritePolicy& Politica = {},
                             const TExtrasEscritura& Extras = {});

// The statement over the work lines a charge writes, its values bound: Seleccion ("select ... from
// Tickets"), the ticket's documents at its table (at the counter, table 0, only the lines of Caja),
// then Orden when given.
void SentenciaLineasCobro(fb::Statement& s, const QString& Seleccion, const TTicketAbierto& t, qint32 Caja,
                          const QString& Orden = {});
// A new key of the work table (PrNuevoTicket), in t.
double NuevaClaveTicket(fb::Transaction& t);

}  // namespace EscrituraTicket
