// The purchase orders and quotes service: headers of CabPedidosCompras (an order when Pedido is
// filled, a quote when only Presupuesto is), numbered over all periods. The order screen, the
// runs, tests and benchmarks list, read, save and delete headers through it. Each save is one
// writing transaction: all of it or nothing. A refusal or a failure throws fb::Error with the
// system's message; a failed read throws, never answering as "absent".
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReglasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "IBObjetos/db/Reintentos.h"

namespace fb {
class Transaction;
}

// A header as the screen shows and types it.
struct TCabeceraPedidoCompras {
    double Documento = 0;  // 0: a new header
    // A series letter alone (or a zero counter) draws the next number of the series on saving.
    QString Pedido, Presupuesto;
    qint32 Codigo = 0;  // the supplier
    QString Proveedor;  // its account
    QString Denominacion;
    QString Fecha;         // day and month as typed ("ddmm")
    QString FechaEntrega;  // day, month and two-digit year as typed ("ddmmyy")
    // Completed from the two above and the period on saving.
    QDate FechaPedido, FechaEntregaPedido;
    QString PlazoEntrega, AtencionDe, PedidoVentas, ClienteOrigen, TipoCompra, GestorCompra, TipoPorte;
    QString Parada;
    qint32 FormaPago = 0, Representante = 0, CentroCoste = 0, Divisa = 0, AgenciaTTe = 0, Operario = 0, Almacen = 0;
    double Cambio = 0, TantoProntoPago = 0, TantoGeneral = 0, Portes = 0;
    qint32 Pendiente = 0;  // 1: served
    double Total = 0;      // stored by printing; read only here

    bool EsPresupuesto() const { return Pedido.trimmed().isEmpty() && !Presupuesto.trimmed().isEmpty(); }
};

// The supplier data a header takes (VProveedores).
struct TProveedorPedidoCompras {
    qint32 Codigo = 0;
    QString CodigoCuentas, Denominacion, Contacto, RecEquivalencia;
    qint32 FormaPago = 0, Representante = 0, ZonaVenta = 0, Divisa = 0, AgenciaTTe = 0;
    qint32 Tarifa = 0;
    qint32 FormatoFactura = 1;  // 1 when the supplier has none
    double DtoProntoPago = 0, DtoComercial = 0;
};

// Which of the header columns a new header takes from its supplier: those shown in the grid.
struct TColumnasProveedorPedido {
    bool FormaPago = true, Representante = true, Divisa = true, AgenciaTTe = true;
    bool TantoProntoPago = true, TantoGeneral = true, AtencionDe = true;
};

class PedidosCompras : public negocio::ServicioModulos<PedidosCompras> {
public:
    using ServicioModulos::ServicioModulos;

    // ---- Numbers
    static NumeracionSeries::ColumnaNumerada ColumnaPedido();
    static NumeracionSeries::ColumnaNumerada ColumnaPresupuesto();
    // The order number typed in a header (Recordado: the number it had when editing began). Empty
    // is accepted only when the header has a quote number ("Datos Erroneos ..."); a series alone
    // proposes the number after the series' highest; an existing one is refused with "Pedido ya
    // Existe ..." while inserting or when it differs from Recordado.
    ReglasCompras::TNumeroTecleado ValidaPedido(const QString& Valor, bool Insertando, const QString& Recordado,
                                                const QString& Presupuesto);
    // The same for the quote number; empty is always accepted ("Presupuesto ya Existe ...").
    ReglasCompras::TNumeroTecleado ValidaPresupuesto(const QString& Valor, bool Insertando, const QString& Recordado);

    // ---- List and reads
    enum class Orden { Pedido, Presupuesto };
    // The page of the list: by order number the headers with an order, by quote number those with
    // a quote, from Desde on; with Desde empty, the last page. One prepared read.
    std::vector<TCabeceraPedidoCompras> Lista(Orden o, const QString& Desde, int Filas = kFilasPagina);
    // The headers of those keys, in their order, in one prepared read; one gone is skipped.
    std::vector<TCabeceraPedidoCompras> Cabeceras(const std::vector<double>& Documentos);
    std::optional<TCabeceraPedidoCompras> Lee(double Documento);
    static constexpr int kFilasPagina = 500;

    // ---- Header fields
    std::optional<TProveedorPedidoCompras> CargaProveedor(qint32 Codigo);
    // The supplier's name and account always; a header being inserted also takes the defaults
    // whose columns are shown.
    static void AplicaProveedor(TCabeceraPedidoCompras& c, const TProveedorPedidoCompras& p, bool Insertando,
                                const TColumnasProveedorPedido& Columnas = {});
    // A new header: the user's warehouse when there are several, the working date as order date
    // ("ddmm") and delivery date ("ddmmyy").
    TCabeceraPedidoCompras Nueva() const;
    // A typed date ("ddmm" or "ddmmyy", slashes allowed) that is a real day.
    static bool FechaValida(const QString& Fecha);
    // The coded columns of the header, with their refusal texts.
    enum class CodigoCabecera { Almacen, FormaPago, Representante, CentroCoste, AgenciaTTe, Divisa };
    bool CodigoValido(CodigoCabecera c, qint32 Codigo);
    static QString MensajeCodigo(CodigoCabecera c);
    // The generic search's kind for a 0 typed in the column.
    static int TipoBusqueda(CodigoCabecera c);

    // ---- Save and delete
    // A header saved. A new one takes its key and its numbers in the writing transaction under
    // the per-series lock: the typed ones or, when another workstation stored them meanwhile (or
    // a series alone was typed), the first free after them. An edited one whose number changed
    // against the stored row is checked again under the lock ("Pedido ya Existe ...",
    // "Presupuesto ya Existe ..."); when it changed at all, its lines are recomputed and saved
    // again in the same transaction, so that a quote given an order number counts its lines as
    // pending to receive, and an order that loses its number stops counting them. Dates are
    // completed from the period. On return the header holds what was stored.
    fb::WriteOutcome GrabaCabecera(TCabeceraPedidoCompras& Cabecera, const fb::WritePolicy& Politica = {});
    // The header deleted; the database deletes its lines.
    void BorraCabecera(double Documento, const fb::WritePolicy& Politica = {});
    // The lines of the header recomputed for its kind (order or quote) and saved, in t.
    static void RecalculaLineas(fb::Transaction& t, double Documento, bool Presupuesto);
};
