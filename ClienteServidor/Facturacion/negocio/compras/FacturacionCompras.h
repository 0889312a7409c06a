// Invoicing purchase delivery notes, without the form: the run by ranges (one entry per supplier
// and, when purchase headers carry a payment method, per payment method), the invoicing of the
// ticked notes of one supplier with the supplier's invoice data, and what the confirmation dialog
// shows and gives back. Each action is one writing transaction in which the entry number is taken
// under the series' registration, so a failure changes nothing and two workstations never put two
// suppliers' notes under one entry.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

// What the general page holds when "Procesar" is pressed.
struct TFiltroFacturacionCompras {
    QString AlbaranD, AlbaranH;       // delivery-note numbers; empty: from the lowest, to the highest
    qint64 CodigoD = 0, CodigoH = 0;  // supplier codes; CodigoH 0: to the highest
    QString FechaD, FechaH;           // note dates "dd/mm"; empty: the whole period
    qint32 Almacen = 0;               // a warehouse code; 0 "Todos"
    QString FechaEntrada;             // day and month of the entries, "dd/mm"
    QString Serie;                    // entry series
};

// What a run made. A refusal throws negocio::Rechazo; a run that wrote nothing throws
// negocio::FalloRun with the message to show and the database's reason for the log.
struct TResultadoFacturacionCompras {
    QStringList Entradas;  // the entries made, in order (what "Entrada a Entrada" confirms one by one)
    int Saltados = 0;      // notes invoiced meanwhile by another workstation, left as they were
    // The closing box: the count followed by " Entradas Creadas ".
    QString Aviso() const;
};

// When the confirmation dialog shows after a run ("ConfirmacionCC").
enum class ConfirmacionCompras { Ninguna, EntradaAEntrada, SoloAlFinal };

struct TOpcionesFacturacionCompras {
    QString Serie;  // "SerieFacturacionCC": when set, the series fields take it and are not typed
    ConfirmacionCompras Confirmacion = ConfirmacionCompras::Ninguna;
};

// A supplier of the period with pending delivery notes, for the page of one supplier.
struct TProveedorPendiente {
    qint64 Codigo = 0;
    QString Denominacion, NombreComercial, CodigoCuentas;
};

// A pending delivery note of one supplier.
struct TAlbaranPendiente {
    double Documento = 0;
    QString Albaran, SuAlbaran;
    QDate FechaAlb;
    double Totales = 0;
};

// What the page of one supplier holds when "Facturar" is pressed.
struct TFacturaProveedor {
    std::vector<double> Documentos;  // the ticked notes, in list order
    QString Serie, Entrada;          // exactly one: the next entry of the series, or that entry
    QString FechaEntrada;            // "dd/mm"
    QString SuFecha;                 // "dd/mm/yy"
    QString SuFactura;
    qint32 FormaPago = 0;  // 0 "La del Documento": each note keeps its own
    double Ajuste = 0;     // 0: no adjustment
};

struct TResultadoFacturaProveedor {
    QString Entrada;
    bool Ajustado = false;  // RecalculoCompras::kImporteAjustado is due
    bool Recibos = false;   // the receipts were rebuilt (and the receipts form is due)
    // The box after an invoicing without receipts: the entry and "  Entrada Asignada Correctamente ...".
    QString Aviso() const;
};

// A row of the confirmation dialog.
struct TAlbaranConfirmacion {
    double Documento = 0;
    QString Albaran, Entrada;
    qint64 Codigo = 0;
    QString Denominacion;
    QDate FechaAlb;
    double Totales = 0;
};

class FacturacionCompras : public negocio::ServicioModulos<FacturacionCompras> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kSerieIncorrecta, kFechaEntradaIncorrecta, kErrorBloque;
    static const QString kSerieOEntrada, kFechaNoCorrecta, kAccionCancelada;

    // "SerieFacturacionCC" and "ConfirmacionCC" of the company. A failed read throws.
    TOpcionesFacturacionCompras Opciones();
    // The stored confirmation text, in any mix of capitals.
    static ConfirmacionCompras Confirmacion(const QString& Texto);

    // The refusal of "Procesar" before anything runs; empty when the run may go.
    QString Valida(const TFiltroFacturacionCompras& Filtro);
    // Notes with equal keys in a row share an entry: the supplier's account, followed by the payment
    // method when FormaPagoCC is "Si"; any other value of the option makes every note a key of its own.
    static QString ClaveCorte(const QString& Proveedor, qint32 FormaPago, const QString& FormaPagoCC, double Documento);
    // The run by ranges. Nothing is written when it fails.
    TResultadoFacturacionCompras FacturaAlbaranesBloque(const TFiltroFacturacionCompras& Filtro);

    // The suppliers with pending notes in the period, from code Desde on (0: all). A failed read throws.
    std::vector<TProveedorPendiente> ProveedoresPendientes(qint64 Desde);
    // The pending notes of the supplier's account in the period. A failed read throws.
    std::vector<TAlbaranPendiente> AlbaranesProveedor(const QString& Proveedor);
    // The refusal of "Facturar" before anything runs; empty when it may go.
    QString ValidaProveedor(const TFacturaProveedor& Factura);
    // The ticked notes take one entry, their invoice data and the adjustment; with FormaPagoCC "Si"
    // the entry's receipts are rebuilt; the entry is marked listed. All or nothing: a note no longer
    // pending, of another supplier, or a typed entry of another supplier is a refusal.
    TResultadoFacturaProveedor FacturaAlbaranesProveedor(const TFacturaProveedor& Factura);

    // The notes of the entries Desde to Hasta of the period, as the dialog lists them (one entry:
    // Desde = Hasta, by note date; a range: by entry and note date). A failed read throws.
    std::vector<TAlbaranConfirmacion> Confirmacion(const QString& Desde, const QString& Hasta);
    // The dialog's "Recuperar": these notes are pending again, all or none. Throws fb::Error.
    void RecuperaAlbaranes(const std::vector<double>& Documentos);
    // The dialog's questions.
    static QString PreguntaRecuperaAlbaran(const QString& Albaran);
    static QString PreguntaRecuperaDocumento(const QString& Entrada);
};
