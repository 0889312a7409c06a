// Collection of a sales document without its window: the counter collection of a printed invoice
// (the end-of-ticket screen's answer written to the totals, the header and the receivables), the
// choice between counter and treasury, the hand marks, the undo of a counter collection, what was
// collected and the pending lists. Each change runs in one transaction: a failure leaves nothing
// half-written and is shown.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

class FuenteDatos;
class IBQReportGet;
class QWidget;
namespace fb {
class DataSet;
}

// What the end-of-ticket screen is opened with.
struct TPeticionFinTicket {
    double Importe = 0;    // EImporte: the invoice's total
    qint32 FormaPago = 0;  // CFormaPago starts on the header's method
    QString Factura;       // the invoice collected
    bool Mixto = false;    // the header's method is split: PreparaPagoMixto with Factura
};

// The print header of the invoice just printed, as the counter collection reads it.
struct TCabeceraImpresa {
    QString Factura, Ticket, DocumentoCerrado, MedioPago;
    QDate FechaFra;
    double Totales = 0, Liquido = 0;
    static TCabeceraImpresa De(const fb::DataSet& TemCabVentas);
};

struct TResultadoCobro {
    bool Cobrado = false;             // the screen said OK and the collection was recorded
    bool RecibosRegenerados = false;  // the receivables were written from the split payment
};

class CobroVentas {
public:
    CobroVentas();

    // The end-of-ticket screen: true for OK, with the method chosen in DMFactu's FormaPagoCobro, the
    // amount handed over in EntregaCobro and a split payment in ListaCobros. Tests answer here.
    std::function<bool(const TPeticionFinTicket&)> FinTicket;
    // The collections screen on the invoice's bills.
    std::function<void(const QString& Factura)> CobroTesoreria;
    // The output dialog of a listing; false: cancelled.
    std::function<bool(IBQReportGet&)> EligeSalida;
    QWidget* Padre = nullptr;

    // The counter collection of a printed invoice paid at the counter: with payment methods in
    // use and no ticket, the end-of-ticket screen and what it answers; a closed invoice still to
    // pay is told to go to the collections screen. FormaPagoCabecera: the current header's method.
    TResultadoCobro CobraImpreso(const TCabeceraImpresa& c, qint32 FormaPagoCabecera);

    // "Cobrar Documento" up to the reprint: Ninguno after a refusal (told), Tesoreria once the
    // collections screen has been opened for a posted invoice, Mostrador when the invoice lost
    // its printed mark and must be printed again to be collected at the counter.
    enum class Camino { Ninguno, Tesoreria, Mostrador };
    Camino CobraDocumento(const QString& Factura, double Documento, bool Navegando, qint32 FormaPago);

    // The hand marks of the invoice or delivery note of the period on every header that carries
    // it: marked when the current value is not "Si", else unmarked, after the question. True when
    // the flags changed.
    bool MarcaFactura(const QString& Factura, const QString& CobradaActual);
    bool MarcaAlbaran(const QString& Albaran, const QString& CobradoAlbaranActual);

    // "Cancelar Cobro": clears the counter collection of every header of the invoice. True when
    // it ran; a posted invoice or no invoice is refused with its warning.
    bool CancelaCobro(const QString& Factura, const QString& Contabilizada);

    // The text of "Cobrado": the counter collection, or the treasury one of a posted invoice.
    QString TextoCobrado(const QString& Factura, const QString& Contabilizada);

    // The two pending listings on the print header dataset, shown through Fuente.
    void ListaPendientesCobro(FuenteDatos* Fuente);

    // The payment medium of a method; empty when there is none.
    static QString MedioPago(qint32 FormaPago);

private:
    bool Marca(const QString& Columna, const QString& Numero, bool Marcar);
};
