// Receiving a purchase order, without the window: the whole order into a new goods receipt, or one
// order line into a receipt that exists. Each run is one transaction: the receipt, its lines, what
// the order keeps, its pending mark and the warehouse transfer are written together or not at all.
// A run refused before writing throws negocio::Rechazo; a failure throws negocio::FalloRun with its
// message.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"

// What the serving page holds for a purchase order when "Genera" is pressed.
struct TCondicionesRecepcion {
    QString Serie;         // series of the new receipt; empty counts as "0"
    QString FechaAlbaran;  // day and month of the receipt, "dd/mm" or "ddmm"; the year is the period's
    QString SuAlbaran;     // the supplier's delivery-note number
    QString Tipo;          // "Completo", "Parcial", "No Servir" or "Por Ubicaciones"
    // The codes chosen in the condition combos; each is written only under its purchase switch.
    qint32 FormaPago = 0, Representante = 0, CentroCoste = 0, AgenciaTTe = 0;
};

struct TResultadoRecepcion {
    QString Albaran;            // the receipt made
    bool SoloCabecera = false;  // "Por Ubicaciones": the header alone, its lines to be placed
    QString Traspase;           // the transfer document made, or empty
};

// The line-to-line page: one purchase-order line received into the receipt numbered Albaran.
struct TLineaRecepcion {
    QString Albaran, Articulo, Denominacion, Factor, Ubicacion;
    double Metros = 0, Piezas = 0, Precio = 0, Descuento = 0;
};

// No location or no such receipt is a refusal: nothing written, the page stays.
struct TResultadoLinea {
    // What the purchase-order line is to be reduced by.
    double UnidadesServidas = 0, PiezasServidas = 0, MetrosServidos = 0;
};

namespace fb {
class Transaction;
}

class RecepcionPedidosCompra {
public:
    // Receives the purchase order whose CabPedidosCompras key is Documento. Leaves AlbaranBusqueda
    // (the receipt) and EntradaBusqueda (empty) of the data module for the receipt screen. A bad
    // date or kind is a refusal ("Revise Condiciones de Validación ...").
    static TResultadoRecepcion GeneraAlbaranCompra(double Documento, const TCondicionesRecepcion& Condiciones);

    // The receipt is looked up among the working period's.
    static TResultadoLinea GeneraLineaCompra(const TLineaRecepcion& Linea);

    // The transfer document from warehouse 1 to 2 of the articles and units given (one row each,
    // one number for all), dated on the day and month FechaDM of the period; its number.
    static QString GeneraTraspases(fb::Transaction& t, const QStringList& Articulos, const QList<double>& Unidades,
                                   const QString& FechaDM);

    // "ddmm" of a typed day and month when it is a real day of the period's year, else empty.
    static QString DiaMes(const QString& Fecha, const QString& Periodo);
};
