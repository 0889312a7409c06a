// The code columns of an order line: the article (loaded, searched, or created on the spot), the
// budget item, the product, the heading and the supplier. A refused value clears the line grid's
// Valid flag, with the warning the grid shows where there is one.
#pragma once

#include <QString>
#include <functional>

class LineasPedidosPantalla;
class PantallaPedidos;
class TDMFactu;

class CodigosLineaPedidos {
public:
    CodigosLineaPedidos(PantallaPedidos& p, LineasPedidosPantalla& lineas);

    // The check of the column left with that text (the upper-cased field name); false when the
    // column is none of the code columns here.
    bool Valida(const QString& Campo, const QString& Texto);

    // Each is false when the value was refused.
    // A typed code is loaded, or offered for creation; an empty one opens the article search
    // (the compound search for tile firms) unless the line has a heading, budget item or product.
    bool ValidaArticulo(const QString& Texto);
    // A typed budget item is loaded, or offered for creation under its own code.
    bool ValidaPartida(const QString& Texto);
    bool ValidaProducto(const QString& Texto);
    bool ValidaEpigrafe(const QString& Texto);
    // 0 opens the supplier search; the code must be a supplier's.
    bool ValidaProveedor(qint32 Codigo);
    // The value is refused; the user may create the article of that code. True, with `Codigo`
    // the saved article's, when it was created.
    bool AltaArticulo(QString& Codigo);

    // A supplier with that number exists; a database failure throws.
    static bool ExisteProveedor(TDMFactu& f, qint32 Codigo);

    // The compound-article search (tile firms) and the article creation; tests put their own.
    std::function<bool()> AbreBusquedaCompuesta;
    std::function<bool(QString& Codigo)> AbreAltaArticulo;

private:
    QString TextoLinea(const char* campo) const;
    void Rechaza(const QString& texto = QString());
    void Acepta();
    // Loads the typed code into the column; when no article has it, offers its creation.
    bool CargaOAlta(const QString& Texto);
    bool CargaConAviso(const QString& Texto, const QString& aviso);

    PantallaPedidos& p_;
    LineasPedidosPantalla& lineas_;
};
