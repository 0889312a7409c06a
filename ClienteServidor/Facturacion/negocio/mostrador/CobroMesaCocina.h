// A table charged in kitchen mode, in two presses of the charge key. The first writes the table's
// ticket (or invoice, or delivery note), prints it as the bill and leaves in the table one work
// line naming the document and its amount, so the table shows as waiting for payment. The second,
// on a table whose first line is such a line, takes the payment of that document and frees the
// table. Which press runs is decided by the table's first work line. The window, the printing and
// the further payment documents are calls, so the screen and the tests run the same path; each
// press is one transaction and prints only after it committed.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/mostrador/CierreTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosTicket.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// The table being charged.
struct TSituacionMesaCocina {
    TTicketAbierto Ticket;          // its work document and table number
    double DocumentoRecuperado = 0; // a reopened document: written back into it
    qint32 Cuenta = 0;              // scale mode: the cash account whose lines are charged; 0 all
    qint32 FormaPagoEfectivo = 0;
    // Prices typed with VAT: the bill is the written total "Ajustado"; else the total with VAT.
    bool IvaIncluidoLV = false;
};

struct TResultadoMesaCocina {
    enum class Paso { Ninguno, Factura, Cobro };
    Paso Hecho = Paso::Ninguno;    // what this press did; Ninguno: nothing (window refused, or no step)
    quint8 Tipo = 5;               // 5 ticket, 1 delivery note, 0 invoice
    QString Numero;                // the document billed or charged
    double ImporteCobrado = 0;
    QStringList DocumentosPago;    // the further documents of a mixed payment
    bool MesaLibre = false;        // the table's lines are gone
};

class CobroMesaCocina {
public:
    // The document kinds of the first line's description.
    static bool NombraDocumento(const QString& Denominacion);  // any of them, case ignored
    // The number a document line names: the six characters two places after its first "º".
    static QString NumeroDeLinea(const QString& Denominacion);
    // The document line's description: "Ticket nº " or "Factura nº " and the number.
    static QString DenominacionDocumento(quint8 Tipo, const QString& Numero);

    // The window on its document page (first press) or its payment page (second press), shown
    // modally; the charge counts as accepted when it leaves EstadoCobro 0.
    using Ventana = CierreTicket::VentanaFin;
    // The printing of a written document of kind Tipo (5, 1, 0) and its number.
    using Impresion = std::function<void(quint8 Tipo, const QString& Numero)>;

    // Ajustes: what the "Cambio Forma Pago" line and the further payment documents are written with.
    CobroMesaCocina(fb::Attachment& db, TPuestoTicket puesto, TAjustesPagos ajustes)
        : db_(db), puesto_(std::move(puesto)), ajustes_(ajustes) {}

    void PonVentanaDocumento(Ventana v) { ventanaDocumento_ = std::move(v); }
    void PonVentanaPago(Ventana v) { ventanaPago_ = std::move(v); }
    void PonImpresion(Impresion i) { impresion_ = std::move(i); }
    // The waiters' choice shown before the bill is made (the station asks for the waiter).
    void PonCamareros(std::function<void()> c) { camareros_ = std::move(c); }

    // One press of the charge key on the table. A failure throws with nothing written and nothing
    // printed; the table stays as it was.
    TResultadoMesaCocina CobraTicketMesa(const TSituacionMesaCocina& s, TCobroTicket& Cobro);

private:
    TResultadoMesaCocina EmiteCuenta(const TSituacionMesaCocina& s, TCobroTicket& Cobro);
    TResultadoMesaCocina CobraCuenta(const TSituacionMesaCocina& s, const QString& Denominacion, double Importe,
                                     TCobroTicket& Cobro);

    fb::Attachment& db_;
    TPuestoTicket puesto_;
    Ventana ventanaDocumento_, ventanaPago_;
    TAjustesPagos ajustes_;
    Impresion impresion_;
    std::function<void()> camareros_;
};
