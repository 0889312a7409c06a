// What the sales order screen reads to inform about the current line's article and the header:
// the stock figures of the panel under the lines, the figures of the minimum-stock check, and the
// names and customer data of the page "Datos Extra". Every read binds its values, is read-only
// and rolls back.
#pragma once

#include <QMap>
#include <QString>
#include <optional>

class TDMFactu;

namespace pedidos {

// The stock of an article in the working period (of the header's warehouse with several).
struct TStockArticulo {
    bool ConStock = true;  // the article's Stock is not "No"
    double Servir = 0, Recibir = 0, Actuales = 0, Reservadas = 0;
    // What will be left: in stock, less to serve, plus to receive, less reserved.
    double Virtual() const { return Actuales - Servir + Recibir - Reservadas; }
};

// The figures of the minimum-stock check.
struct TMinimosArticulo {
    double Servir = 0, Recibir = 0, Actuales = 0, Minimos = 0, Limite = 0;
    QString Multiplicador;  // the article's Estilo: "Si" puts it under minimum-stock control
    // Under control, with a minimum, and its stock not above it.
    bool BajoMinimos() const;
    double Reales() const { return Actuales + Recibir - Servir; }
    // What is missing up to the limit; nothing when the real stock reaches it.
    std::optional<double> Faltas() const;
};

// The header values the page "Datos Extra" shows names and data for; 0 is no code.
struct TCabeceraExtra {
    qint32 Representante = 0, Divisa = 0, ZonaVenta = 0, FormaPago = 0, AgenciaTTe = 0, Almacen = 0, CentroCoste = 0,
           ReferenciaCliente = 0, Codigo = 0;
    QString Orden;
};

class StockPedidos {
public:
    explicit StockPedidos(TDMFactu& f) : f_(f) {}

    // Nothing when the article has no stock row for the period (or warehouse); a database failure
    // throws.
    std::optional<TStockArticulo> LeeStock(const QString& articulo, const QString& periodo, int numeroAlmacenes,
                                           qint32 almacen);
    std::optional<TMinimosArticulo> LeeMinimos(const QString& articulo, const QString& periodo, int numeroAlmacenes,
                                               qint32 almacen);
    // The page's texts by field name (ENombreRepresentante ... ECtaCte, EFactura); a part that
    // could not be read stays empty and is logged. The invoice of a repair order only when
    // `reparacion`.
    QMap<QString, QString> LeeDatosExtra(const TCabeceraExtra& c, bool reparacion);

private:
    TDMFactu& f_;
};

}  // namespace pedidos
