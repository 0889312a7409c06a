// The service-agenda run of periodic invoicing, without the form: for a chosen month, one invoice
// per customer with its contract items of that month followed by its pending services of
// Produccion, each service then marked with the invoice number; or, "Sin Contrato", invoices of
// the pending services of customers with no contract item at all. The whole run is one
// transaction under the invoice series' lock: a failure writes nothing.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"

// What the agenda page holds when "Procesar" is pressed.
struct TFiltroAgenda {
    qint64 ClienteD = 0, ClienteH = 99999999;
    QString ArticuloD, ArticuloH = QStringLiteral("zzzzzzzzzzzzzzzzz");
    int Mes = 0;                 // 1 to 12; 0 "Sin Contrato"
    QString FechaDocumento;      // day and month, "dd/mm" or "ddmm"
    QString Serie;
    QString FechaCierre;         // "Servicios Hasta", "dd/mm/yy" or "ddmmyy"
};

// One entry of the agenda document list: a customer and the invoice written for it.
struct TDocumentoAgenda {
    qint64 Cliente = 0;
    double Documento = 0;
    QString Factura;
};

// What a run made. A run refused by Valida throws negocio::Rechazo; one that wrote nothing throws
// negocio::FalloRun with the message to show.
struct TResultadoAgenda {
    std::vector<TDocumentoAgenda> Documentos;  // in the order they were made
    int Servicios = 0;                         // service records invoiced
};

class FacturacionAgenda {
public:
    // "Sin Contrato", "Enero" ... "Diciembre".
    static const QStringList& Meses();

    // The refusal before anything runs; empty when the run may go.
    static QString Valida(const TFiltroAgenda& Filtro);
    // "Servicios Hasta" as a day; invalid when it is no real day.
    static QDate FechaCierre(const QString& Texto);

    // A line's amount: units by price less its discount percent, rounded to cents.
    static double ImporteLinea(double Unidades, double Precio, double Descuento);
    // The VAT class of a contract line: "1" to "3" by the company rates, the last match winning.
    static QString TipoIvaAgenda(double Iva);

    static TResultadoAgenda FacturaAgenda(const TFiltroAgenda& Filtro);

    // The customer's entry of a run's list; null when it has none.
    static const TDocumentoAgenda* DocumentoAgenda(const std::vector<TDocumentoAgenda>& Lista, qint64 Cliente);
};
