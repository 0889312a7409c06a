// Prices a sale teaches the masters: an empty tariff price of the article, and the customer's special
// price of a tariff-9 line. Each is one write with the access layer's retry.
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace ventas {

void ReglasPreciosVentas::GrabaPrecioTarifa(const TLineaVentas& l) {
    bool esNumero = false;
    const int n = l.Tarifa.trimmed().toInt(&esNumero);
    // Only the eight stored tariffs learn; the column name is built from that checked number.
    if (!esNumero || n < 1 || n > 8 || l.Articulo == QLatin1String("$") || l.Precio == 0) return;
    const QString columna = QStringLiteral("Tarifa%1").arg(n);
    fb::runWrite(factu_.DataFactu, [&](fb::Transaction& tr) {
        fb::Statement q(&factu_.DataFactu, &tr);
        q.setSql(QStringList{QStringLiteral("select ") + columna + QStringLiteral(" from Articulos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
        q.param(QStringLiteral("InCodigoArticulos")).setString(l.Articulo);
        q.execQuery();
        if (q.eof() || q.field(0).asDouble() != 0) return;
        q.close();
        q.setSql(QStringList{QStringLiteral("update Articulos"),
                             QStringLiteral("set ") + columna + QStringLiteral(" = :InPrecio"),
                             QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
        q.param(QStringLiteral("InPrecio")).setDouble(l.Precio);
        q.param(QStringLiteral("InCodigoArticulos")).setString(l.Articulo);
        q.execQuery();
    });
}

void ReglasPreciosVentas::GrabaPrecioEspecial(const TLineaVentas& l, qint32 cliente) {
    if (l.Precio == 0) return;
    fb::runWrite(factu_.DataFactu, [&](fb::Transaction& tr) {
        fb::Statement q(&factu_.DataFactu, &tr);
        q.setSql(QStringList{QStringLiteral("select Articulo from PreciosEspeciales"),
                             QStringLiteral(" where Articulo = :InArticulo"),
                             QStringLiteral("   and Cliente = :InCliente")});
        q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
        q.param(QStringLiteral("InCliente")).setInteger(cliente);
        q.execQuery();
        const bool existe = !q.eof();
        q.close();
        // Every row of the customer and article takes it, whatever its reference or vehicle.
        if (existe)
            q.setSql(QStringList{QStringLiteral("update PreciosEspeciales"),
                                 QStringLiteral("   set Precio = :InPrecio, "),
                                 QStringLiteral("       Descuento = :InDescuento"),
                                 QStringLiteral(" where Cliente = :InCliente"),
                                 QStringLiteral("   and Articulo = :InArticulo")});
        else
            q.setSql(QStringList{
                QStringLiteral("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio, Descuento )"),
                QStringLiteral("                       values( Gen_id( GePreciosEspeciales, 1 ), :InCliente, "
                               ":InArticulo, :InPrecio, :InDescuento )")});
        q.param(QStringLiteral("InPrecio")).setDouble(l.Precio);
        q.param(QStringLiteral("InDescuento")).setDouble(l.Descuento);
        q.param(QStringLiteral("InCliente")).setInteger(cliente);
        q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
        q.execQuery();
    });
}

}  // namespace ventas
