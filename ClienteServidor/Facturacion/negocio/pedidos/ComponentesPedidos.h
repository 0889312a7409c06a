// What the development of an order line and the paste of a model read from the masters, inside
// the lines' transaction: a product's bill of materials with each component's last cost and VAT,
// an article's tariffs and names, and a customer's VAT kind. Every value is bound; a failed read
// throws.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace fb {
class Transaction;
}

namespace ComponentesPedidos {

// A bill-of-materials row with what the line takes from its article and stock.
struct TComponente {
    QString Articulo, Denominacion, Visible, ManoObra, MaquinaPro, Tipo, Medidas, Observaciones, Facturable;
    double Unidades = 0, PrecioUltimaC = 0, Iva = 0;
    QString Linea;
};

// Which components of the product take part, by their article's production kind (TipoPro), and
// the order they come in.
struct TFiltro {
    enum class Tipos {
        Todos,
        VentasOFacturables,   // the sales kind, or a component marked billable
        MaterialUOperacion,   // the material or the operation kind
        NiOperacionNiVentas,  // neither the operation nor the sales kind
        NoVentas              // any but the sales kind
    };
    enum class Orden { Primario, TipoYPrimario, ArticuloYPrimario };
    Tipos Tipo = Tipos::Todos;
    QString Ventas, Material, Operacion;  // the kinds' codes
    std::optional<int> Idioma;            // only the rows of that language
    Orden Por = Orden::Primario;
};

// The components of Producto with a stock row of the period.
std::vector<TComponente> Componentes(fb::Transaction& t, const QString& Producto, const QString& Periodo,
                                     const TFiltro& f = {});

// An article as the development reads it; nothing when no article has the code.
struct TArticulo {
    QString Denominacion, FormatoPro, Producto, Multiplicador;
    double Tarifas[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
std::optional<TArticulo> LeeArticulo(fb::Transaction& t, const QString& Articulo);

// The customer's VAT kind ("Ex", "Rd", ...); empty when it has none or there is no customer.
QString TipoIvaCliente(fb::Transaction& t, qint32 Codigo);

}  // namespace ComponentesPedidos
