// What a purchase order keeps while it is served: the lines of the serve page with the units the
// next partial receipt takes (Servidas), and an order line reduced by what one receipt line took.
// The receipt itself is written by the serving window's run; this service only touches the order,
// each change in one transaction, and opens the orders data module on the order the serving
// window reads.
#pragma once

#include <QString>
#include <utility>
#include <vector>
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

// One order line as the serve page shows it.
struct TLineaServirCompras {
    double Primario = 0;
    QString Articulo, Denominacion, Factor, Tono, Calibre;
    double Servidas = 0;  // to take in the next partial receipt
    double Unidades = 0;  // still pending
    double Pedidas = 0;   // as ordered
    double TotalUnidades = 0;
    double MetrosCuadrados = 0, Piezas = 0, Cajas = 0, Palets = 0, Peso = 0;
};

enum class OrdenServirCompras { Primario, Denominacion, Articulo };

class ServirPedidosCompras : public negocio::ServicioModulos<ServirPedidosCompras> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kMayorQuePendientes;  // "Servidas Mayor que Pendientes ..."
    static const QString kNegativas;
    static const QString kLineaCompletada;  // "Linea ya Completada ..."

    // The order's lines in the order asked. A failed read throws.
    std::vector<TLineaServirCompras> Lineas(double Documento, OrdenServirCompras Orden = OrdenServirCompras::Primario);

    // Why the units to serve cannot be taken, or empty: more than pending, or below zero.
    static QString CompruebaServidas(double Servidas, double Pendientes);

    // The units to serve of each line given (Primario, Servidas), all in one transaction and
    // checked against what each line has pending as stored; a line of another document or a
    // quantity refused leaves every line as it was. Throws fb::Error.
    void GrabaServidas(double Documento, const std::vector<std::pair<double, double>>& Servidas);

    // The order line reduced by what one receipt line took (units, square metres, pieces) and its
    // amounts worked out again, in one transaction. The header's pending mark stays. Throws.
    void DescuentaLinea(double Primario, double Unidades, double Metros, double Piezas);

    // The orders data module's purchase header positioned on the document and its lines open on
    // it, positioned on Primario when given: what the serving window's pages read. False when the
    // document is not there. A failed read throws.
    bool AbrePedido(double Documento, double Primario = 0);
};
