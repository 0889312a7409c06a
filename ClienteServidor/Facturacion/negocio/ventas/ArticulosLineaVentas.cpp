#include "ClienteServidor/Facturacion/negocio/ventas/ArticulosLineaVentas.h"

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

std::optional<TCodigoCompletado> ArticulosLineaVentas::CompletaCodigo(const QString& prefijo, bool soloVigentes) {
    if (prefijo.isEmpty()) return std::nullopt;
    fb::TransactionGuard tr(base_);  // a read: rolled back on the way out
    fb::Statement q(&base_, &tr.transaction());
    QStringList sql{QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                    QStringLiteral(" where CodigoArticulos >= :InCodigoArticulos")};
    if (soloVigentes)
        sql << QStringLiteral("  and TrimM( Visible ) <> 'No'") << QStringLiteral("  and TrimM( Obsoleto ) <> 'Si'");
    sql << QStringLiteral(" order by CodigoArticulos");
    q.setSql(sql);
    q.param(QStringLiteral("InCodigoArticulos")).setString(prefijo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TCodigoCompletado c;
    c.Codigo = q.field(0).asString().trimmed();
    c.Denominacion = q.field(1).asString().left(60);
    // A code past what was typed would replace the typed digits.
    if (!c.Codigo.startsWith(prefijo)) return std::nullopt;
    return c;
}

std::optional<TStockArticulo> ArticulosLineaVentas::Stock(const QString& articulo, const QString& periodo,
                                                          qint32 almacen, int numeroAlmacenes) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    if (numeroAlmacenes == 0) {
        q.setSql(QStringList{QStringLiteral("Select AR.Minimos, ST.UnidadesA"), QStringLiteral("From Articulos AR, Stocks ST"),
                             QStringLiteral("Where AR.CodigoArticulos = St.CodigoStocks"),
                             QStringLiteral("  and AR.CodigoArticulos = :InArticulo"),
                             QStringLiteral("  and St.Periodo = :InPeriodo")});
        q.param(QStringLiteral("InPeriodo")).setString(periodo);
    } else {
        q.setSql(QStringList{QStringLiteral("Select MU.Minimos as Minimos, MU.Actuales as Actuales"),
                             QStringLiteral("From Stocks ST, MultiAlmacen MU"),
                             QStringLiteral("Where ST.CodigoStocks = :InArticulo"), QStringLiteral("  and MU.Almacen = :InAlmacen"),
                             QStringLiteral("  and ST.CodigoStocks = MU.Articulo")});
        q.param(QStringLiteral("InAlmacen")).setInteger(almacen);
    }
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TStockArticulo s;
    s.Minimos = q.field(0).asDouble();
    s.Actuales = q.field(1).asDouble();
    return s;
}

QString ArticulosLineaVentas::Caduca(const QString& articulo) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Caduca from Articulos"),
                         QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    q.param(QStringLiteral("InCodigoArticulos")).setString(articulo);
    q.execQuery();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

std::vector<TComponenteEscandallo> ArticulosLineaVentas::Escandallo(const QString& producto) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{
        QStringLiteral("select Es.Articulo, Es.Denominacion, ES.Unidades, ES.Visible, Ar.Iva from Escandallos ES, "
                       "Articulos AR"),
        QStringLiteral("where ES.Producto = :InProducto"), QStringLiteral("  and Es.Articulo = Ar.CodigoArticulos")});
    q.param(QStringLiteral("InProducto")).setString(producto);
    std::vector<TComponenteEscandallo> componentes;
    for (q.execQuery(); !q.eof(); q.next()) {
        TComponenteEscandallo c;
        c.Articulo = q.field(0).asString().trimmed();
        c.Denominacion = q.field(1).asString();
        c.Unidades = q.field(2).asDouble();
        c.Visible = q.field(3).asString().trimmed();
        c.Iva = FuncionesTexto::TextoToReal(q.field(4).asString());
        componentes.push_back(c);
    }
    return componentes;
}

std::optional<TPrecioTarifa> ArticulosLineaVentas::PrecioTarifa(const QString& articulo, int tarifa) {
    if (tarifa < 1 || tarifa > 8) return std::nullopt;
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    // The tariff number picks one of the article's declared columns.
    q.setSql(QStringList{QStringLiteral("select Tarifa%1 as Precio, Dto%1 as Dto, Iva from Articulos").arg(tarifa),
                         QStringLiteral("where CodigoArticulos = :InArticulo")});
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TPrecioTarifa p;
    p.Precio = q.field(0).asDouble();
    p.Descuento = q.field(1).asDouble();
    p.Iva = FuncionesTexto::TextoToReal(q.field(2).asString());
    return p;
}
