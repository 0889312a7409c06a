// The second-shop transfer of a goods receipt in the record-shop mode, without the window: the
// units of its lines meant for the second shop (UnidadesB) become one stock transfer from
// warehouse 1 to warehouse 2, one row per line under one number, written in one transaction; and
// the listing of that transfer. A failure writes nothing.
#pragma once

#include <QString>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class IBQReportGet;

// The transfer dialog's answers: the day and month ("dd/mm" or "ddmm") and the series letter.
struct TDatosTraspase {
    QString Fecha, Serie;
};

// What the transfer run made. Refused by Valida it throws negocio::Rechazo; a run that wrote
// nothing throws negocio::FalloRun with the message to show.
struct TResultadoTraspase {
    QString Traspase;  // the number made; empty when no line carried second-shop units
    QString Fecha;     // "dd/mm/yy" of the transfer
    int Filas = 0;
};

class TraspasoSegundaTienda : public negocio::ServicioModulos<TraspasoSegundaTienda> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kErrorTraspase, kErrorListando, kTituloListado;

    // The message that refuses the dialog's answers, empty when they hold.
    static QString Valida(const TDatosTraspase& Datos, const QString& Periodo);
    // The transfer of the receipt whose CabCompras key is Documento.
    TResultadoTraspase Genera(double Documento, const TDatosTraspase& Datos);
    // The rows of the transfer listed, with its number and date in the heading; EligeSalida picks
    // the output (false: nothing printed). True when printed. Throws on a failure.
    bool Imprime(const TResultadoTraspase& Traspase, const std::function<bool(IBQReportGet&)>& EligeSalida);
};
