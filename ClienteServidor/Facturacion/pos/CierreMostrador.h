// The counter's charge as the screen runs it: the end-of-ticket window THFINTICKETS opened through
// the form registry, the closing service on the program's data modules, one catch and the
// system's message box.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/negocio/mostrador/CierreTicket.h"

class QWidget;

// What THFINTICKETS offers the closing: before it is shown, the preparation and the charge state it
// fills while open (EstadoCobro, EntregaCobro, DevueltaCobro, FormaPagoCobro, VendedorTicket,
// PagosMixtos, DenominacionContado) and the marks it leaves on the open ticket's work lines.
class TContratoFinTickets {
public:
    virtual ~TContratoFinTickets() = default;
    virtual void PreparaCobro(const TPreparacionFin& Preparacion, TCobroTicket& Cobro) = 0;
    // A textile shop's customer card: the final page hidden, the customer page shown and the
    // focus on its bar-code field; OK when a card was read.
    virtual void PreparaTarjetaCliente() {}
};

namespace CierreMostrador {

inline constexpr const char* kFinTickets = "THFINTICKETS";

// The window call of the closing: THFINTICKETS made by the registry, prepared and shown modally.
// An absent window is told by the registry; the charge then stays undone (EstadoCobro 1).
CierreTicket::VentanaFin VentanaRegistrada(QWidget* Padre);
// The card prompt of a textile shop: the warning, then the window on its customer page.
CierreTicket::TarjetaCliente TarjetaRegistrada(QWidget* Padre);

// What the program prints after a charge: the written ticket, delivery note or invoice through the
// ticket printing. And the further documents of a mixed payment, numbered in the ticket series.
CierreTicket::Impresion ImpresionDelPrograma();
CierreTicket::DocumentoPago DocumentoPagoDelPrograma(const QString& Periodo);

// The charge key's command: the closing on the program's modules with the window above; a failure
// is shown once in the system's box and the ticket stays open. Imprime prints a document written
// (the ticket printing and the payment documents above when not given).
TResultadoCierre Cobra(QWidget* Padre, const TSituacionCierre& Situacion, TCobroTicket& Cobro, bool Imprimir,
                       const TOpcionesCierre& Opciones, const CierreTicket::Impresion& Imprime = {},
                       const CierreTicket::DocumentoPago& DocumentoPago = {});

// The screen's action "Abrir Cajón" (F5), and what the end-of-ticket window calls on accepting a
// payment: the drawer kick through the raw printer. A failure is shown by the printing layer.
inline constexpr const char* kPuertoCajon = "LPT1";
inline constexpr const char* kCodigosCajon = "27|112|0|10|100";
void AbreCajon();

}  // namespace CierreMostrador
