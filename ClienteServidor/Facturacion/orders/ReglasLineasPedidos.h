// The plain rules of a sales order line: the line as plain values, units from the packing factor,
// the visibility switch, the VAT class and the old rates, the product kind of an article, the
// decisions of the post, and the code look-ups (code, bar code, reference, the incremental
// search) with the typed text always bound as a parameter.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"

class TDMFactu;
namespace fb {
class DataSet;
}

namespace pedidos {

// An order line: the columns it shares with a sales line plus its own.
struct TLineaPedidoVentas : ventas::TLineaVentas {
    QString VariosB, Producto, Facturable, RefMultiCodigo, DenMultiCodigo;
    double PrecioCompra = 0;

    static TLineaPedidoVentas DeConjunto(const fb::DataSet& ds);
    void AlConjunto(fb::DataSet& ds) const;
};

// What the visibility switch does with a line: a warning that ends it, or the word of the
// confirmation and the new value.
struct TCambioVisible {
    QString Aviso;    // not empty: shown, nothing changes
    QString Palabra;  // "VISIBLE" or "INVISIBLE"
    QString Nuevo;    // "Si" or "No"
    QString Pregunta() const { return QStringLiteral("Esta Ud. Seguro de hacer ") + Palabra + QStringLiteral(" la Linea ..."); }
};

class ReglasLineasPedidos {
public:
    explicit ReglasLineasPedidos(TDMFactu& factu);

    // --- plain rules ---

    // "Mts." and "Pzs.": the dependent units, each only where its factor is not 0.
    static void ConvierteUnidades(TLineaPedidoVentas& l, const TFactoresArticulo& f);
    // "Cajas" and "Palets": the typed quantity becomes units and the factor the article's unit
    // name. False (nothing changed) for another factor or a packing factor of 0, which would turn
    // the typed quantity into nothing.
    static bool UnidadesCajasPalets(TLineaPedidoVentas& l, const TFactoresArticulo& f);
    // Both the button and the Space key: only in browse, and a line with an amount is never hidden.
    static TCambioVisible CambioVisible(bool enConsulta, const QString& visible, double importe);
    // The class of a rate: Iva4, Iva1, Iva2, Iva3, Iva5, then the old 8 and 18, a later match
    // winning; no match keeps `actual`.
    static QString ClaseIva(double iva, const ventas::TTiposIva& tipos, const QString& actual);
    // Orders dated up to 31/08/12 ("dd/mm/yy") had 18 and 8 for 21 and 10; an unreadable date keeps
    // the rate.
    static double IvaFechaPedido(double iva, const QString& fechaPedido);
    // The first half of 2010 had 16 and 7 for 18 and 8.
    static double IvaTramo2010(double iva, const QString& periodo, int tramo);
    // TipoProductoLinea of the article's Producto, and the line's VariosB mark ("" keeps it).
    static int TipoProducto(const QString& producto, QString& variosB);
    // A non-empty tone must be one of the column's entries.
    static bool TonoValido(const QString& tono, const QStringList& lista);
    // Ceramic moulds: a line with a budget item or a product is billable.
    static void FacturableMolde(TLineaPedidoVentas& l);
    // After a new line: the product is offered for development.
    static bool OfreceDesarrollo(int tipoProductoLinea, const QString& escandalloPedidosVentasFa, TTipoPedido tipo);
    // Quotes from a model with an amount carry the company's second rate.
    static bool IvaSegundoPresupuestoModelo(TTipoPedido tipo, double importe);

    // --- with the database (read only; the typed text is a parameter) ---

    // The article's own code for a typed code, bar code or reference; the code itself when none
    // gives it (the article load then refuses it). A failed read is logged and keeps the code.
    QString ResuelveCodigoArticulo(const QString& codigo);
    // The first article code at or after the prefix, with its name; nothing when none lies there.
    struct TCodigoArticulo {
        QString Codigo, Denominacion;
    };
    std::optional<TCodigoArticulo> PrimerCodigoDesde(const QString& prefijo);

private:
    TDMFactu& factu_;
};

}  // namespace pedidos
