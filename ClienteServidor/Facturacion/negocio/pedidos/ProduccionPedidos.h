// Sending an order document to production and its provisioning list. A quote or proforma becomes
// a sales order of the production series that points back to it (its lines stay with the origin);
// an order of the ceramic-mould production menu is stamped as handed to production and the
// production users are told. Each send is one transaction: nothing is half stamped.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

// What a send did, and the message the screen shows.
struct TEnvioProduccion {
    QString Mensaje;   // always set
    QString Pedido;    // the order number concerned
    int Avisados = 0;  // message rows written to production users
};

// The order document the provisioning list is drawn for.
struct TCabeceraAprovisionamiento {
    int Tipo = 0;  // the screen's document kind: 0 sales order, 7 production order
    QString Pedido, Orden, Codigo, Denominacion, FechaPedido, FechaEntregaPedido;
};

class ProduccionPedidos : public negocio::ServicioModulos<ProduccionPedidos> {
public:
    using ServicioModulos::ServicioModulos;

    static QString TextoYaAsignado();  // "Documento ya Asignado a Pedido ..."

    // Whether the header is already handed to production (FechaAProduccion not empty). A failed
    // read throws.
    bool EnProduccion(double Documento);
    // The ceramic-mould order handed to production on Fecha ("dd/mm/yy") and the notice sent from
    // Usuario to the production users; one already handed is refused (negocio::Rechazo with
    // TextoYaAsignado) with nothing written.
    TEnvioProduccion EnviaAProduccion(double Documento, const QString& Fecha, qint32 Usuario);
    // The quote or proforma passed to a new order of the series (one character) on Fecha; when it
    // was passed before, only the order made then takes again the origin's key and sheet number,
    // and the message is TextoYaAsignado.
    TEnvioProduccion EnviaAPedido(double Documento, const QString& Serie, const QString& Fecha);

    // The provisioning listing ready for its output choice: the procedure's rows for the order (kind
    // 0) or the production order (kind 7), none on other kinds; the material's name read again from
    // the article file as each row prints.
    static void PreparaAprovisionamiento(IBQReportGet& Listado, fb::Attachment& Db,
                                         const TCabeceraAprovisionamiento& Cabecera, const QString& Empresa,
                                         const QString& Periodo);
};
