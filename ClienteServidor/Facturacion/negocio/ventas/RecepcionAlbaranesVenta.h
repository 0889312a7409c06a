// A goods receipt passed on at once, without the window: one "S" delivery note per customer
// reference of its lines, or the whole receipt issued to production. Each run is one transaction
// under the series lock: a refusal or a failure half-way leaves nothing written.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

// What a run made. A refusal (no receipt, a bad date, a reference without customer) throws
// negocio::Rechazo; any other failure negocio::FalloRun. Either way nothing is written.
struct TResultadoRecepcionVentas {
    QStringList Albaranes;  // the notes made, in number order
    QString Salida;         // the production issue made
};

class RecepcionAlbaranesVenta : public negocio::ServicioModulos<RecepcionAlbaranesVenta> {
public:
    using ServicioModulos::ServicioModulos;

    // The lines of each customer reference of the receipt whose CabCompras key is Documento become
    // one new delivery note of series "S" for the reference's customer, dated on the receipt's day
    // of the working period. Lines without a reference stay out. A reference whose customer is not
    // found refuses the whole run.
    TResultadoRecepcionVentas GeneraAlbaranesVenta(double Documento);

    // Every line of the receipt becomes a row of one production issue of series "0", at the
    // line's unit cost (none for a line without units).
    TResultadoRecepcionVentas GeneraSalidaProduccion(double Documento);

    // The warning that closes an issue.
    static QString AvisoSalida(const QString& Salida);
    // The warning that names the delivery notes made, for callers that do not print them.
    static QString AvisoAlbaranes(const QStringList& Albaranes);
};
