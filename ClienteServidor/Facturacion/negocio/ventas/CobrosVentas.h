// The counter collection of the sales documents as TotVentas and CabVentas keep it: the hand marks
// of an invoice or delivery note, the undo of a counter collection and what was collected. Each
// change runs in one transaction over every header of the period that carries the number: all of
// them or none; a failure throws.
#pragma once

#include <QDate>
#include <QString>

class TDMFactu;
class TDMProcesos;
class TIBDataGet;
namespace fb {
class Attachment;
}

class CobrosVentas {
public:
    explicit CobrosVentas(fb::Attachment& base) : base_(base) {}

    enum class Numero { Factura, Albaran };
    // Marked collected ("Si"; a delivery note with the day Fecha) or unmarked.
    void Marca(Numero c, const QString& Numero, const QString& Periodo, bool Marcar, const QDate& Fecha);
    // The counter collection cleared: nothing collected, no day, nothing on account.
    void CancelaCobro(const QString& Factura, const QString& Periodo);

    // What was collected, as text: at the counter (TotVentas of the period's headers) or, for a
    // posted invoice, in the treasury of the period's year. Empty texts when no row answers.
    struct TCobrado {
        QString Cobrado, FechaCobro, CajaCobro;
    };
    TCobrado Cobrado(const QString& Factura, const QString& Periodo, bool Contabilizada);

    // The payment medium of a method (trimmed); empty when there is none.
    QString MedioPago(qint32 FormaPago);

    // The counter collection of a printed invoice as the end-of-ticket screen left it in the data
    // module (FormaPagoCobro, EntregaCobro, ListaCobros): collected or its collection cancelled by
    // the chosen method's medium, the method written, a collection on a later day than FechaFra
    // (Hoy) made one split payment, and the receivables rebuilt from the split payment; all in one
    // transaction. Whether the receivables were rebuilt. FormaPagoCobro may change to "Mixto".
    bool CobraMostrador(TDMFactu& dm, TDMProcesos& procesos, const QString& Periodo, const QString& Factura,
                        const QDate& FechaFra, double Totales, const QDate& Hoy);

    // TotVentas.Contabilizada of the period's invoice (trimmed); empty without one.
    QString Contabilizada(const QString& Factura, const QString& Periodo);
    // Whether the treasury of the period's year has the invoice's bills all collected.
    bool CobradaEnTesoreria(const QString& Factura, const QString& Periodo);
    // The printed mark of the invoice taken off, so that it is printed again to be collected.
    void QuitaListada(const QString& Periodo, double Documento);

    // The print header dataset opened on the period's invoices, or uninvoiced delivery notes, not
    // yet marked collected.
    static void AbrePendientes(TDMFactu& dm, TIBDataGet& Tem, bool Facturas, const QString& Periodo);

private:
    fb::Attachment& base_;
};
