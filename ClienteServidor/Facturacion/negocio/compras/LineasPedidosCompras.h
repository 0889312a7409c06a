// The lines of purchase orders and quotes (LinPedidosCompras): their amounts, the unit conversions
// by the article's factors, the article a typed code stands for and what it brings to a line, the
// tariff price, reading a document's lines, saving and deleting one. The order screen, its tests and
// the runs go through it; every typed or scanned code goes in as a parameter. Each save is one
// writing transaction; a refusal or failure throws fb::Error with the system's message, and a
// failed read throws, never answering "absent".
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ArticulosLineaVentas.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReglasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "IBObjetos/db/Reintentos.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// A line as typed and, once computed, its amounts. A quote's line keeps its quantity in
// UnidadesPresupuesto with TotalUnidades 0, so that it is not pending to receive.
struct TLineaPedidoCompras {
    double Primario = 0;  // 0: a new line
    double Documento = 0;
    QString Articulo, Denominacion, Texto;
    QString RefMultiCodigo, DenMultiCodigo;
    QString VariosA, VariosB, Tono, Calibre, Parada;
    double Unidades = 0;  // still to receive
    double Pedidas = 0;   // ordered (the first units on insert)
    double Servidas = 0;  // to serve in the next goods receipt
    double Cantidades[4] = {};  // Cantidad, UnidadesA, UnidadesB, UnidadesC
    QString Factor;
    double MetrosCuadrados = 0, Piezas = 0, Cajas = 0, Palets = 0, Peso = 0;
    QString Tarifa;  // the tariff number typed, "1" to "8"
    double Precio = 0, Descuento = 0;
    double DtoCascada[5] = {};
    double Iva = 0;
    QString TipoIva;  // "1" to "5"; empty when the rate is 0
    qint32 CentroCoste = 0;
    qint32 PiezaNumero = 0;
    // Worked out by CalculaLineaPedidoCompras.
    double TotalUnidades = 0, UnidadesPresupuesto = 0;
    double Importe = 0, CuotaIva = 0, Total = 0, PrecioConIva = 0;
};

// The article data a line takes, found by code, bar code or reference.
struct TArticuloPedidoCompras {
    QString CodigoArticulos, Denominacion;
    double Tarifa[9] = {};  // Tarifa1 to Tarifa9
    double Dto[9] = {};
    double Iva = 0;
    ReglasCompras::TFactoresArticulo Factores;
    double UnidadesCaja = 0;
    QString Proveedor1;
    double Minimos = 0, UnidadesA = 0, PendientesServir = 0, PendientesRecibir = 0, PrecioUltimaC = 0;
    QString StockPiezas, Stock;
    double PrecioCoste = 0, DtoCoste = 0;
    bool StockPorPiezas() const { return StockPiezas.trimmed() == QLatin1String("Si"); }
    // Whether the article keeps stock, so its pending quantities are shown.
    bool ConStock() const { return Stock.trimmed() != QLatin1String("No"); }
};

// What the line and its header are doing, for the rules that differ.
struct TContextoLineaPedidoCompras {
    bool Insertando = true;
    QString ArticuloAnterior;   // the article the edited line had
    bool ColumnaTarifa = false; // the Tarifa column is shown
    QString TarifaProveedor;    // the supplier's tariff number ("0" or empty: none)
    QString TipoIvaCuenta;      // of the header's supplier account: "Rd", "Ex" or empty
};

// The pending quantities the panel under the lines shows.
struct TPendientesArticulo {
    double Minimos = 0, Servir = 0, Recibir = 0, PUC = 0;
    bool Mostrar = true;  // false: the article keeps no stock, the panel stays blank
};

class LineasPedidosCompras : public negocio::ServicioModulos<LineasPedidosCompras> {
public:
    using ServicioModulos::ServicioModulos;

    // ---- Amounts (no database)
    // Units by the multipliers, amount with the line discount and the cascade discounts, VAT
    // quota, total, price with VAT; a quote's units go to UnidadesPresupuesto.
    static void CalculaLineaPedidoCompras(TLineaPedidoCompras& Linea, bool Presupuesto,
                                          const LineasFactu::TAjustesLinea& Ajustes);
    // The same under the company's purchase options.
    void CalculaLineaPedidoCompras(TLineaPedidoCompras& Linea, bool Presupuesto);

    // ---- Conversions by the article's factors (no database)
    // Square metres typed with Factor "Mts.": the units and, on a new line, pieces, boxes, pallets
    // and weight, each from the whole part of the quantity before it.
    static void ConvierteMetros(TLineaPedidoCompras& Linea, const ReglasCompras::TFactoresArticulo& a,
                                bool Insertando);
    // Pieces typed with Factor "Pzs.": the units and, on a new line, boxes, pallets and weight.
    static void ConviertePiezas(TLineaPedidoCompras& Linea, const ReglasCompras::TFactoresArticulo& a,
                                bool Insertando);
    // Units typed as "Cajas" or "Palets": the units in the article's own measure.
    static void ConvierteCajasPalets(TLineaPedidoCompras& Linea, const ReglasCompras::TFactoresArticulo& a);
    // The price of tariff 1 to 8 of the article; any other number changes nothing (false).
    static bool AplicaTarifa(TLineaPedidoCompras& Linea, const TArticuloPedidoCompras& a, const QString& Tarifa);

    // ---- VAT under the company's rates Iva1 to Iva5
    // The class of a rate, a later equal rate winning; Anterior when none has it.
    QString AsignaTipoIva(double Iva, const QString& Anterior);
    // The column check: 0 accepted as it is; a configured rate gives its class; else nothing.
    std::optional<QString> ValidaIva(double Iva, const QString& Anterior);

    // ---- Articles
    // The article code a typed text stands for: the code itself, else the article with that bar
    // code, else with that reference. Empty when none.
    QString ResuelveCodigoArticulo(const QString& Texto);
    // The first article code from what was typed on, with its name, as the sales lines complete
    // it; nothing when none begins with it.
    std::optional<TCodigoCompletado> CompletaCodigo(const QString& Prefijo);
    // The article's data for a line of the period (one warehouse: by code or any bar code; several:
    // by code in warehouse Almacen). Nothing when absent.
    std::optional<TArticuloPedidoCompras> CargaArticulo(const QString& Codigo, const QString& Periodo,
                                                        qint32 Almacen);
    // The line filled from its article, as the screen does when the code is typed.
    void AplicaArticulo(TLineaPedidoCompras& Linea, const TArticuloPedidoCompras& a,
                        const TContextoLineaPedidoCompras& c);
    // The pending quantities of an article (several warehouses: of warehouse Almacen). Nothing when
    // the article has no stock row.
    std::optional<TPendientesArticulo> Pendientes(const QString& Articulo, qint32 Almacen);
    // The supplier account's VAT type ("Rd", "Ex", ...) of a header's Proveedor.
    QString TipoIvaCuenta(const QString& Proveedor);

    // ---- Lines
    // The document's lines by key.
    std::vector<TLineaPedidoCompras> Lee(double Documento);
    std::optional<TLineaPedidoCompras> LeeLinea(double Primario);
    // The line computed (an order's or a quote's, by its header) and saved: a new one takes its key
    // from PrNuevaLinPedidosCompras, its ordered units and, for an article kept by pieces, a piece
    // number. InsertaAntes (a line's key): the new line goes before it, the following lines' keys
    // moved on. All or nothing. On return the line holds what was stored.
    fb::WriteOutcome GrabaLinea(TLineaPedidoCompras& Linea, double InsertaAntes = 0,
                                const fb::WritePolicy& Politica = {});
    void BorraLinea(double Primario, const fb::WritePolicy& Politica = {});
    // Lines copied from any order or quote added at the end of document Documento, each with a
    // key of its own, all in one transaction or none; the lines as stored.
    std::vector<TLineaPedidoCompras> PegaLineas(double Documento, const std::vector<TLineaPedidoCompras>& Copiadas,
                                                const fb::WritePolicy& Politica = {});

private:
    fb::Attachment& Base();
    // A line computed and written in the caller's transaction (see GrabaLinea).
    void Escribe(fb::Transaction& t, TLineaPedidoCompras& Linea, double InsertaAntes,
                 const LineasFactu::TAjustesLinea& Ajustes);
};
