// Serving a sales order from the stock of the storage locations, without the window: each order
// line is split over the locations of its article (ascending code, as much as each holds until
// the line's units are covered), every part becomes a delivery-note line naming its location,
// and the order lines keep what was not served. The two steps talk through the record file
// "LinPedidosVentas.Ext", kept in a private temporary folder for the run only. The whole run is
// one transaction: a failure leaves no header, no Servidas and no line behind.
#pragma once

#include <QString>
#include <memory>

#include "ClienteServidor/Facturacion/negocio/pedidos/ServirPedidoVentas.h"

class QTemporaryDir;

namespace fb {
class Transaction;
}

class ServirUbicaciones : public negocio::ServicioModulos<ServirUbicaciones> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString NombreArchivo;  // "LinPedidosVentas.Ext"

    // The split of the order whose CabPedidosVentas key is Documento (all its lines, or with
    // Usuario above 0 the lines that user marked), in t: Archivo is recreated with one record
    // per part, and each line's Servidas grows by the units taken. The number of records.
    // Throws fb::Error when the file cannot be written.
    static int PreparaLineasUbicaciones(fb::Transaction& t, double Documento, const QString& Archivo,
                                        qint32 Usuario = 0);

    // The whole run: a new delivery note of the series and date of Condiciones with one line per
    // record, and the order lines reduced by what was served. The note made is in the result; the
    // search fields of the screen that opens next are the caller's to set. A bad date or a missing
    // order throws negocio::Rechazo, a failed run negocio::FalloRun, with nothing written.
    TResultadoServir GeneraAlbaranUbicaciones(double Documento, const TCondicionesServir& Condiciones,
                                              qint32 Usuario = 0);

    // A folder of the user's own (owner-only rights) under the program's temporary folder,
    // removed with everything in it when the object goes. Null when it cannot be made.
    static std::unique_ptr<QTemporaryDir> CarpetaPrivada();
};
