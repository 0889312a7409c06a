// What the sales line grid reads of an article while a line is typed: the article itself (by code
// or bar code), the code completed, the stock panel's figures, the expiry flag, the bill of
// materials of a product and a tariff's price.
// Each read runs in a transaction of its own that it rolls back; a failed read throws.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace fb {
class Attachment;
class Statement;
}  // namespace fb

namespace ventas {

// The article as the line reads it.
struct TArticuloLinea {
    QString Codigo;
    QString Denominacion, DenIngles, DenFrances;
    double Tarifas[9] = {};  // Tarifa1 .. Tarifa9
    double Dtos[9] = {};     // Dto1 .. Dto9
    double Canon = 0;
    QString Retencion;  // "Si": professional withholding
    double Iva = 0;
    QString NombreUnidades;
    double UnidadesCaja = 0, CajasPalet = 0, Peso = 0, PiezasCaja = 0, PiezasMetro = 0, MetrosCaja = 0;
    double Minimos = 0, Actuales = 0;
    QString Producto;  // "Si": it has a bill of materials
    QString Ventas;    // sales account
    QString StockPiezas, Lote, Estadistica;
    double PrecioUltimaC = 0, PrecioUltimaN = 0;

    bool EsProducto() const { return Producto == QLatin1String("Si"); }
    // The columns that both the sales and the order article reads select (stock as UnidadesA).
    void LeeColumnas(const fb::Statement& q);
};

}  // namespace ventas

// The first article code from a prefix on, with its name (60 characters).
struct TCodigoCompletado {
    QString Codigo, Denominacion;
};

// The stock figures of the panel.
struct TStockArticulo {
    double Actuales = 0, Minimos = 0;
};

// A component of a product's bill of materials, with the component's VAT rate as the article
// has it.
struct TComponenteEscandallo {
    QString Articulo, Denominacion, Visible;
    double Unidades = 0;
    double Iva = 0;
};

// The columns of a tariff (1 to 8) of an article.
struct TPrecioTarifa {
    double Precio = 0, Descuento = 0, Iva = 0;
};

class ArticulosLineaVentas {
public:
    explicit ArticulosLineaVentas(fb::Attachment& base) : base_(base) {}

    // The article whose code or any of its three bar codes is `codigo`, with the period's stock
    // (the warehouse's with several, numeroAlmacenes not 0). Nothing without one; a failed read
    // throws, as no article and no answer are not the same.
    std::optional<ventas::TArticuloLinea> LeeArticulo(const QString& codigo, const QString& periodo, qint32 almacen,
                                                      int numeroAlmacenes);
    // Nothing when the code found does not begin with what was typed (or none is found). With
    // soloVigentes, hidden and obsolete articles are passed over.
    std::optional<TCodigoCompletado> CompletaCodigo(const QString& prefijo, bool soloVigentes = false);
    // The period's stock row with one warehouse (numeroAlmacenes 0), the warehouse's row of
    // MultiAlmacen with several; nothing without a row.
    std::optional<TStockArticulo> Stock(const QString& articulo, const QString& periodo, qint32 almacen,
                                        int numeroAlmacenes);
    // The article's Caduca column, trimmed; empty when there is no article.
    QString Caduca(const QString& articulo);
    std::vector<TComponenteEscandallo> Escandallo(const QString& producto);
    // Nothing for a tariff outside 1 to 8 or an article that is not there.
    std::optional<TPrecioTarifa> PrecioTarifa(const QString& articulo, int tarifa);

private:
    fb::Attachment& base_;
};
