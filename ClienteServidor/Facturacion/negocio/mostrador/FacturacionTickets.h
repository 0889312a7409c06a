// A customer's counter-sale tickets turned into two documents without the form: a credit document
// in the credit series that cancels the marked tickets' lines, and one invoice to the customer that
// repeats them. Both documents and the detaching of the tickets are one transaction under the
// invoice series' lock, so a failure half-way leaves every ticket and number as it was.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

struct TFacturaTickets {
    qint64 Codigo = 0;     // the customer (VClientes.Codigo) the tickets name in ReferenciaCliente
    QString SerieAbono;    // series of the credit document
    QString SerieFactura;  // series of the invoice
    QString FechaFactura;  // day and month of both, "dd/mm" or "ddmm"
};

struct TResultadoTickets {
    QString Abono, Factura;  // the numbers made; empty: no ticket was marked, nothing written
    double DocumentoAbono = 0, DocumentoFactura = 0;
    std::vector<double> Tickets;  // the tickets invoiced, in ticket order
    int Lineas = 0;               // lines of each new document
};

class FacturacionTickets {
public:
    static const QString kSerieOFactura;
    static const QString kFecha;

    // The customer's tickets of the period still naming him, in ticket order.
    static SentenciaSQL SentenciaTickets(qint64 Codigo, const QString& Periodo);
    // The total with VAT of each of those tickets, by header key.
    static QHash<double, double> TotalesTickets(qint64 Codigo, const QString& Periodo);

    // Why the typed data cannot be used; empty when it can. Both series are required.
    static QString Valida(const TFacturaTickets& Datos, const QString& Periodo);
    // The description of a credit line: the ticket and its date.
    static QString DescripcionAbono(const QString& Ticket, const QDate& Fecha);

    // The credit document and the invoice of the tickets of the customer marked by the user, then
    // the tickets detached from him. Throws fb::Error (nothing written) or
    // FuncionesTexto::ErrorSerieAgotada.
    static TResultadoTickets Factura(const TFacturaTickets& Datos, const QString& Periodo, qint32 Usuario);
};
