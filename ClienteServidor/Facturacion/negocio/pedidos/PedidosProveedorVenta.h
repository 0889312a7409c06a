// Purchase orders from a sales order, without the window: one purchase order per supplier of the
// order's lines (the line's own supplier, else its article's first one), priced at the articles'
// cost, and on each sales line what was ordered from the supplier. The whole run is one
// transaction: a failure leaves no purchase order and no sales line changed.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

namespace fb {
class Transaction;
}

// What the supplier-order page holds when "Genera" is pressed.
struct TCondicionesPedidoProveedor {
    QString Serie;         // series letter of the new purchase orders
    QString FechaPedido;   // day and month of the period, "dd/mm" or "ddmm"
    QString FechaEntrega;  // "dd/mm/yy" or "ddmmyy"; empty: no delivery date
    QString Atencion;      // AtencionDe of the new headers
    bool Parcial = false;  // only the units still to order (APedir); else all the units
};

// What a run that was done made.
struct TResultadoPedidosProveedor {
    QStringList Pedidos;  // the numbers made, in supplier order
};

// A supplier's data the new header copies; empty and zeros when the supplier is not found.
struct TDatosProveedor {
    QString CodigoCuentas, Denominacion;
    qint32 FormaPago = 0, Representante = 0, AgenciaTTe = 0, ZonaVenta = 0;
    double DtoComercial = 0, DtoProntoPago = 0;
};

class PedidosProveedorVenta : public negocio::ServicioModulos<PedidosProveedorVenta> {
public:
    using ServicioModulos::ServicioModulos;

    // Orders from the suppliers the lines of the sales order whose CabPedidosVentas key is
    // Documento. An order with no supplier makes nothing and is still done. Conditions that do not
    // hold or a missing order throw negocio::Rechazo; a failed run throws negocio::FalloRun
    // ("Error Generando Pedido Compras", or the series' own message when it is used up); either
    // way nothing is written.
    TResultadoPedidosProveedor Genera(double Documento, const TCondicionesPedidoProveedor& Condiciones);

    // The message that refuses the conditions before anything is read, empty when they hold.
    static QString Valida(const TCondicionesPedidoProveedor& Condiciones, const QString& Periodo);

    // The suppliers of the order's lines, ascending, each once.
    static std::vector<qint32> Proveedores(fb::Transaction& t, double Documento);
    static TDatosProveedor CargaDatosProveedor(fb::Transaction& t, qint32 Codigo);
    // The next purchase-order number of the series over all periods, registered so that no other
    // workstation takes it before t commits.
    static QString NuevoNumeroPedido(fb::Transaction& t, const QString& Serie);

    // The VAT of a purchase line whose sales line has none: the article's rate, and the class
    // (1 to 5) of the company rate it equals (the last that does); else the class stays.
    static void IvaArticulo(double IvaArticulo, double& Iva, QString& TipoIva,
                            const std::array<double, 5>& IvasEmpresa);

    // The units the supplier-order page offers first: "Parcial" once something was ordered from
    // suppliers, else "Completo".
    static QString UnidadesIniciales(double PedidasProveedor);
};
