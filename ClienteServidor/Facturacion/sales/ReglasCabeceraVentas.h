// The rules of a sales document header without its window: who may change a header, the checks of
// its columns and the numbering by series (the sales documents service saves the header). The
// screen's grid gathers the values and calls these; a refusal hands back the text the grid shows in
// its warning box, while the boxes that are not grid texts (warnings, errors, questions) have been
// shown already.
#pragma once

#include <QDate>
#include <QString>

class TDMFactu;
class TDMProcesos;

// Whether the header is new or an existing one being changed.
enum class TEstadoCabecera { Insertando, Editando };

// What the edit guard looks at: the form's accounting-closed item, the header's numbers, the
// flags of its totals and the user's right "ModificaVentasCerrada".
struct TEdicionCabecera {
    QString CierreContable;  // "Si": accounting of the period is closed
    QString Albaran, Factura, Ticket;
    QString Contabilizada;     // TotVentas.Contabilizada
    QString DocumentoCerrado;  // TotVentas.DocumentoCerrado
    bool ConCobros = false;    // the invoice has collections (FacturaConCobros)
    bool DerechoCerrada = false;
};

// The answer to one column: Valido false refuses it, with Texto for the grid's box (empty: none).
struct TCampoCabecera {
    bool Valido = true;
    QString Texto;
    static TCampoCabecera Rechazo(const QString& texto = QString()) { return {false, texto}; }
};

// A new header as the grid leaves it just before posting.
struct TCabeceraVentas {
    QString Periodo;
    QString Albaran, Factura, Ticket;
    QString FechaDocumento;  // day and month as typed ("ddmm", slashes optional)
    qint32 Codigo = 0;       // the customer
    QString Cliente;         // its account
    QString Denominacion;
    qint32 FormaPago = 0, Representante = 0, Almacen = 0, Divisa = 0;
    double Cambio = 1, TantoGeneral = 0, TantoProntoPago = 0;
    qint32 RecEquivalencia = 0;
    QString Exportacion;
    // Completed by CompletaFechas: "dd/mm/yy", empty when not touched.
    QString FechaAlb, FechaFra, FechaTic;
};

class ReglasCabeceraVentas {
public:
    ReglasCabeceraVentas(TDMFactu& dm, TDMProcesos& procesos);

    // The edit guard: true lets the edit start. A refusal has shown its box.
    static bool PermiteEditar(const TEdicionCabecera& e);
    // Whether the issued receivables of the invoice of that date have anything collected. A
    // lookup that fails answers true, so that an invoice nobody could check stays locked.
    bool FacturaConCobros(const QDate& fechaFra, const QString& factura);

    // The number columns: one series character and a five-digit counter. A series alone takes the
    // next number of the series in the period; a full number must be free. Numero is the cell's
    // text, replaced by the number given or emptied when the series question is answered No.
    TCampoCabecera ValidaAlbaran(QString& Numero, TEstadoCabecera estado, const QString& anterior,
                                 const QString& serieUsuario);
    // Codigo and Albaran are the header's: an existing invoice of the same customer takes in a
    // delivery note being edited.
    TCampoCabecera ValidaFactura(QString& Numero, TEstadoCabecera estado, const QString& anterior,
                                 const QString& serieUsuario, qint32 codigo, const QString& albaran);
    TCampoCabecera ValidaTicket(QString& Numero, TEstadoCabecera estado, const QString& anterior);
    // Leaving FACTURA or TICKET (Columna in upper case) with the header's numbers as they stand.
    static TCampoCabecera NumerosObligatorios(const QString& Columna, const QString& Albaran, const QString& Factura,
                                              const QString& Ticket, bool peluqueria);

    // The document date typed as day and month, for the period. Past a settled VAT period (unless
    // noControlaIva) the user is asked; with naviera an invoice dated before the latest of its
    // series is only warned about.
    TCampoCabecera ValidaFechaDocumento(const QString& Fecha, const QString& Periodo, const QString& Factura,
                                        bool noControlaIva, bool naviera);

    // The coded columns (ALMACEN, FORMAPAGO, REPRESENTANTE, COLABORADOR, CENTROCOSTE, ZONAVENTA,
    // AGENCIATTE, DIVISA): the search kind a code 0 opens (-1: not a coded column) and the check of
    // the code, typed or chosen.
    static int TipoBusquedaColumna(const QString& Columna);
    TCampoCabecera ValidaCodigoColumna(const QString& Columna, qint32 Codigo);

    // The customer reference (code typed or chosen): it must exist and not be 0. Its withholding
    // ("Si" into TantoRetencion, "Ba" into TantoGeneral: the company's RetencionConstruccion, or the
    // reference's own rate when not 0) and its payment method (when not 0) go into the header;
    // IvaReducido is the reference's switch for the lines.
    TCampoCabecera ValidaReferenciaCliente(qint32 Codigo, double retencionConstruccion, TCabeceraVentas& c,
                                           double& TantoRetencion, QString& IvaReducido);
    // The vehicle (fleet code): it must exist; its customer, when not 0, becomes the header's
    // Codigo, and with ponMatricula its plate becomes SuPedido.
    TCampoCabecera ValidaVehiculo(qint32 Flota, bool ponMatricula, qint32& Codigo, QString& SuPedido);
    // Shipper or consignee: a customer that must exist; a refusal shows its warning box.
    TCampoCabecera ValidaShipper(qint32 Codigo, bool consignee);
    // The order the document comes from: empty, or an existing sales order (or repair order).
    TCampoCabecera ValidaPedido(const QString& Numero);

    // A customer that takes no delivery notes on a header without invoice; the error box shown.
    static TCampoCabecera ValidaPermitirAlbaran(const QString& PermitirAlbaran, const QString& Factura);
    static double ValidaCambio(double Cambio) { return Cambio == 0 ? 1 : Cambio; }
    // The VAT nature of an export document must be 1 to 9 (refused with no text).
    static TCampoCabecera ValidaExportacion(const QString& Exportacion);

    // Before posting: the date of the invoice, or of the delivery note and the ticket, completed
    // with the year of the period.
    static void CompletaFechas(TCabeceraVentas& c);

private:
    TDMFactu& dm_;
    TDMProcesos& procesos_;
};
