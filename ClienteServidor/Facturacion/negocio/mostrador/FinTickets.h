// What the end-of-ticket window reads and marks: the payment methods it offers, the clerk, the
// customers who pay at month end or by delivery note, an invoice's receipts as the starting split
// of a mixed payment, a customer reference's treatments and the waiters; and its rules (cash given
// and change, the close of the payment page, the sum of a mixed payment) as plain values.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace fb {
class Attachment;
}

struct TFormaPagoFin {
    qint32 Codigo = 0;
    QString Denominacion;
    QString MedioPago;
};

struct TClienteFin {
    qint32 Codigo = 0;
    QString Denominacion;
    QString CodigoCuentas;
    QString RecEquivalencia;
};

// An issued receipt of an invoice: method, amount and collection date ("dd/mm/yy").
struct TReciboFin {
    qint32 FormaPago = 0;
    double Importe = 0;
    QString FechaCP;
};

struct TTratamientoFin {
    QString Articulo, Denominacion, Texto;
    QDate FechaTic;
};

// A waiter or a hairdresser operator: a visible row of Representantes.
struct TRepresentanteFin {
    qint32 Codigo = 0;
    QString Denominacion;
};

// What "Grabar" on the payment page makes of the amounts and the clerk.
enum class TValidacionFin {
    Valida,
    PagoIncompleto,        // amount due above the cash given: touch notice, window open
    DevolucionIncompleta,  // a refund not fully given back: error box, close refused
    SinDependiente,        // no clerk: error box, close refused
};

class FinTickets {
public:
    explicit FinTickets(fb::Attachment& Db);

    // Counter-cash methods first, then cash, mixed, on credit and card, each group by code; only
    // methods with a name.
    std::vector<TFormaPagoFin> FormasPago();
    // The name of the clerk (a Representantes row); nothing when no row has the code.
    std::optional<QString> Dependiente(qint32 Codigo);
    // Customers whose own payment method's name contains "A Fin Mes" or "Albarán", by name.
    std::vector<TClienteFin> ClientesMostrador();
    // Every work line of the open ticket gets the customer, and Albaran "Si" for a delivery note
    // ("No" otherwise); committed.
    void MarcaClienteTicket(double Documento, qint32 Cliente, bool Albaran);
    // The first receipts issued for the invoice of the period, in their order (at most Maximo).
    std::vector<TReciboFin> RecibosFactura(const QString& Factura, const QString& Periodo, int Maximo = 6);
    // The lines sold to a customer reference.
    std::vector<TTratamientoFin> Tratamientos(qint32 ReferenciaCliente);
    // Waiters and operators: the agents not marked invisible.
    std::vector<TRepresentanteFin> Camareros();
    // The logged user's name (Usuarios.Denominacion); empty when absent.
    QString DenominacionUsuario(qint32 Usuario);

    // ---- Rules of the payment page.

    // Invitations and voucher refunds need no payment.
    static bool SinPago(const QString& FormaPago);
    static TValidacionFin Valida(const QString& FormaPago, double Importe, double Entrega, bool HayDependiente);
    // The parts of a mixed payment add up to the total, both rounded to the cent.
    static bool PagoMixtoCuadra(const std::vector<double>& Partes, double Total);
    // A discount typed on the hairdresser page: 0 to 100.
    static bool DescuentoValido(const QString& Texto);
    // A clerk code typed: its integer value; nothing when the text is no whole number.
    static std::optional<qint32> CodigoDependiente(const QString& Texto);

private:
    fb::Attachment& db_;
};
