// What the purchase-order screen shows and keeps beside an order without touching its lines: the
// "Datos Extra" page (names of the header's codes, the supplier's address and bank), the four
// observation lines, and the orders module's header set on the order for the collection page.
// A failed read or write throws fb::Error; a code with no row gives an empty name.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/compras/DatosExtraCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

struct TExtrasPedidoCompras : TProveedorExtraCompras {
    // "Extras Cabecera"
    QString Representante, Divisa, AgenciaTTe, Almacen, CentroCoste, FormaPago;
    QString FechaEntrega, FechaPedido;
};

class ExtrasPedidosCompras : public negocio::ServicioModulos<ExtrasPedidosCompras> {
public:
    using ServicioModulos::ServicioModulos;

    // The page of the order of that key. The cost centre named is the header's when "CentroCosteCC"
    // is "Si", the current line's (CentroCosteLinea) when "OrdenCompraCC" is; with both, the
    // header's unless it has none; with neither, none. An order that is not there throws.
    TExtrasPedidoCompras Lee(double Documento, qint32 CentroCosteLinea);

    // Obs1 to Obs4 of the order, four lines.
    QStringList Observaciones(double Documento);
    // Lines 0 to 3 (missing ones empty) stored as Obs1 to Obs4, committed at once; an order
    // deleted meanwhile throws, so that nothing typed is lost without a word.
    void GrabaObservaciones(double Documento, const QStringList& Lineas);

    // The orders module's header set opened on that order alone, for the collection page, which
    // edits its current row.
    void AbreCabeceraRecogida(double Documento);
};
