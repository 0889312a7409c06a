// The next-charge-date run of periodic invoicing, without the form: the active items of
// Periodicos whose next charge date is due by a limit date, their total (simulation), and the
// documents they make, one per customer, each charged item moved one period on. The whole run,
// headers, lines and date moves, is one transaction under the series' lock: a failure writes
// nothing. Items without a periodicity cannot be moved on and are left out, and counted.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

// What the page holds when "Procesar" is pressed.
struct TFiltroPeriodicosB {
    qint64 ClienteD = 1, ClienteH = 99999;
    QString ArticuloD, ArticuloH = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");
    bool Factura = false;    // "Factura"; false "Albarán"
    QString FechaDocumento;  // day and month, "dd/mm" or "ddmm"
    QString Serie;
    QString FechaTope;       // limit date, "dd/mm/yy"
};

// What a run made. A run refused by Valida throws negocio::Rechazo; one that wrote nothing throws
// negocio::FalloRun with the message to show.
struct TResultadoPeriodicaB {
    int Documentos = 0;
    int Omitidos = 0;     // due items without a periodicity: not charged, not moved
    QStringList Numeros;  // the documents made, in order
};

class FacturacionPeriodicaB {
public:
    // "Formato Fecha Incorrecto ... " (document date or limit date) or "Obligatorio Serie
    // Factura ... "; empty when it may run.
    static QString Valida(const TFiltroPeriodicosB& Filtro);
    // "dd/mm/yy" (or its six digits) in this century; invalid when it is no real day.
    static QDate FechaTope(const QString& Texto);

    // The due, active items in the ranges, ordered by customer.
    static SentenciaSQL Seleccion(const TFiltroPeriodicosB& Filtro);
    // The total of the due items; empty when none is due.
    static std::optional<double> SimulaPeriodicosB(const TFiltroPeriodicosB& Filtro);

    // The line's name: the item's text and, with PonerMes, the month after the document's in
    // capitals (a December document names "ENERO").
    static QString DenominacionLinea(const QString& Texto, bool PonerMes, int MesDocumento);

    // The documents, the dates moved on.
    static TResultadoPeriodicaB FacturaPeriodicosB(const TFiltroPeriodicosB& Filtro);
    // The closing box: the count " Creados Satisfactoriamente ..." and the items left out.
    static QString TextoFinal(const TResultadoPeriodicaB& Resultado);
};
