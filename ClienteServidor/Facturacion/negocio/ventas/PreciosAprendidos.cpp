/*
 * Writes prices learned from a sale into the masters. PrecioTarifa fills an article's tariff
 * column only while that column is still 0, and PrecioEspecial updates or inserts the customer's
 * special price for an article. Each method does its read and its write inside a single
 * fb::runWrite call on the attachment given at construction. One statement serves both steps: it
 * is closed between the select and the write.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/PreciosAprendidos.h"

#include <QStringList>

#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

void PreciosAprendidos::PrecioTarifa(const QString& articulo, int n, double precio) {
    // The column name is built from that checked number only.
    if (n < 1 || n > 8) return;
    const QString columna = QStringLiteral("Tarifa%1").arg(n);
    fb::runWrite(base_, [&](fb::Transaction& tr) {
        fb::Statement q(&base_, &tr);
        q.setSql(QStringList{QStringLiteral("select ") + columna + QStringLiteral(" from Articulos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
        q.param(QStringLiteral("InCodigoArticulos")).setString(articulo);
        q.execQuery();
        // Returning here ends the write with no update: either the article has no row, or the
        // tariff already has a price (Tarifa3 at 12.5 stays 12.5).
        if (q.eof() || q.field(columna).asDouble() != 0) return;
        q.close();
        q.setSql(QStringList{QStringLiteral("update Articulos"),
                             QStringLiteral("set ") + columna + QStringLiteral(" = :InPrecio"),
                             QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
        q.param(QStringLiteral("InPrecio")).setDouble(precio);
        q.param(QStringLiteral("InCodigoArticulos")).setString(articulo);
        q.execQuery();
    });
}

void PreciosAprendidos::PrecioEspecial(const QString& articulo, qint32 cliente, double precio, double descuento) {
    fb::runWrite(base_, [&](fb::Transaction& tr) {
        fb::Statement q(&base_, &tr);
        q.setSql(QStringList{QStringLiteral("select Articulo from PreciosEspeciales"),
                             QStringLiteral(" where Articulo = :InArticulo"),
                             QStringLiteral("   and Cliente = :InCliente")});
        q.param(QStringLiteral("InArticulo")).setString(articulo);
        q.param(QStringLiteral("InCliente")).setInteger(cliente);
        q.execQuery();
        // The existence check picks the statement: update when any row of article and customer is
        // there, insert otherwise, with the key taken from generator GePreciosEspeciales.
        const bool existe = !q.eof();
        q.close();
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
        // The parameters are set after the SQL is chosen because both texts use the same four
        // names; the update touches every matching row, not just one.
        q.param(QStringLiteral("InPrecio")).setDouble(precio);
        q.param(QStringLiteral("InDescuento")).setDouble(descuento);
        q.param(QStringLiteral("InCliente")).setInteger(cliente);
        q.param(QStringLiteral("InArticulo")).setString(articulo);
        q.execQuery();
    });
}
