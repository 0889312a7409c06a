// The month-mask run of periodic invoicing, without the form: the selection of the recurring
// charges of Periodicos for a month, its total (simulation), and the documents it makes, one per
// customer, warehouse and customer reference. The whole run, the yearly price update included, is
// one transaction under the invoice series' lock: a failure leaves prices and documents as they
// were. A database error writing one document drops that document whole (never half an invoice)
// and the run goes on with the next one; the error is handed back to be shown.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Transaction;
}

// One choice of a filter combo: its code and name.
struct TElementoCombo {
    QString Codigo, Denominacion;
};

// What the month-mask page holds when "Procesar" is pressed.
struct TFiltroPeriodicos {
    qint64 ClienteD = 1, ClienteH = 99999;
    QString ArticuloD, ArticuloH = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");
    QString Tipo = QStringLiteral("Sin Tipo");  // a periodicity name; "Sin Tipo": any
    int Mes = 0;                                // 1 to 12; 0 "Cualquiera"
    qint64 Almacen = 0;                         // 0 "Todos"
    qint64 Representante = 0;                   // simulation only; 0 "Todos"
    qint64 SubCoste = 0;                        // 0 "Todos"
    bool Factura = true;                        // "Factura"; false "Albarán"
    QString FechaDocumento;                     // day and month, "dd/mm" or "ddmm"
    QString Serie;
    QString Observaciones;
};

// What a run made. A run refused by Valida throws negocio::Rechazo; one that wrote nothing throws
// negocio::FalloRun with the message to show.
struct TResultadoPeriodica {
    int Documentos = 0;
    QStringList Numeros;  // the documents made, in order
    QStringList Errores;  // one per document left out, the database's text
};

class FacturacionPeriodica {
public:
    static const QStringList& TiposFacturacion();  // "Sin Tipo", "Mensual", ... "Dia 30"
    static const QStringList& Meses();              // "Cualquiera", "Enero", ... "Diciembre"

    // The filter combos of the screen: warehouses, agents, cost sub-centres with a name.
    enum class Combo { Almacenes, Representantes, SubCostes };
    // Their rows in code order; a failed read throws fb::Error.
    static std::vector<TElementoCombo> LeeCombo(Combo Lista);

    // "Formato Fecha Incorrecto ... " or "Obligatorio Serie Factura ... "; empty when it may run.
    static QString Valida(const TFiltroPeriodicos& Filtro);
    // The typed day and month in the working period's year; invalid when it is no real day.
    static QDate FechaRun(const QString& FechaDocumento);

    // The selection of the listing and of the invoice run, ordered by customer and reference.
    static SentenciaSQL Seleccion(const TFiltroPeriodicos& Filtro);
    // The total of the selection (with the agent filter); empty when nothing is selected.
    static std::optional<double> SimulaPeriodicos(const TFiltroPeriodicos& Filtro);
    // "Total Facturación Seleccionada: " and the amount.
    static QString TextoSimulacion(std::optional<double> Total);

    // The instalment printed and added to the line text: Cuota itself, or for quarterly,
    // half-yearly and yearly items the count of their periods.
    static qint64 CuotaMostrada(const QString& Tipo, std::optional<qint64> Cuota);
    // The VAT class of a rate: "1" to "5" by the company rates, the last match winning, classes
    // 4 and 5 only when their rate is not 0; empty when none matches.
    static QString TipoIvaPeriodico(double Iva);
    // The article's rate as the period charges it: the first half of 2010 still had 16 and 7.
    static double IvaDelPeriodo(double Iva);
    // The withholding rate of a line: none unless "RetencionCV" is on and the article bears it;
    // rents ("ALQUILER" in the line's name) take their own rate.
    static double TantoRetencionLinea(bool RetencionCV, const QString& RetencionArticulo, const QString& Denominacion);
    // The next delivery note of the series, read in the run's own transaction so that the notes
    // it has written count.
    static QString TomaAlbaran(fb::Transaction& tr, const QString& Periodo, const QString& Serie);

    // Price update, then the documents.
    static TResultadoPeriodica FacturaPeriodicos(const TFiltroPeriodicos& Filtro);
};
