// The corrections of the bills window: one bill at a time (a copy, its references, the receipt
// date, the settling-document number, a card or cash receivable marked collected) or a list of
// bills at once (payment media read again from the payment methods, collection dates of a wrong
// year, card receivables settled, receivables tested against their invoices). Each action is one
// transaction: a failure half-way changes nothing. Typed values are bound parameters.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

class AccionesTesoreria {
public:
    static const QString kDuplicar, kTestea;

    // A copy of the bill under a new key: its customer, invoice, account, due date, amount to
    // collect, kind, method, medium, document marks and receipt number; nothing paid, collected,
    // posted or unpaid. The new key.
    static double Duplica(double Primario);

    // One column of one bill. Referencia takes 30 characters; an invalid FechaRE empties it.
    static void PonReferencia(double Primario, const QString& Referencia);
    static void PonReferenciaCliente(double Primario, qint32 ReferenciaCliente);
    static void PonFechaRecepcion(double Primario, const QDate& FechaRE);
    // "Pagaré Adelantado": the document number into the remarks (50 characters).
    static void PonDocumento(double Primario, const QString& Numero);

    // A bill settled through a "57" account counts as collected to cents and not posted; false
    // (nothing done) for any other.
    static bool AjustaCobro(double Primario);

    // Each bill's medium and document mark from its payment method. The bills changed.
    static int AjustaMedioPago(const std::vector<double>& Primarios);
    // Every receivable with no treasury account whose method's medium is "Tarjeta Crédito":
    // collected on its due date through the method's account. The bills changed.
    static int AjustaVencimientoNulo();
    // Collection dates of the year 20 (two digits) take the year of the bill's due date.
    static int CambioPeriodo20(const std::vector<double>& Primarios);

    // An invoice whose bills were collected more than it bills.
    struct TAviso {
        QString Factura, TotalFra, Cobro, Cobrado;
        QString Texto() const;
    };
    static std::vector<TAviso> TesteaTesoreria(const std::vector<double>& Primarios);
};
