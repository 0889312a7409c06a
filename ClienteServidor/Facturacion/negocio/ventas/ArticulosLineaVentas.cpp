/*
 * Reads the article data a sales line needs, each call a single statement on the attachment the
 * object was built with, with the typed text bound as parameters. LeeArticulo builds its column
 * list from a common part plus one of two stock parts, one for a single warehouse and one for
 * several. It fills a TArticuloLinea through LeeColumnas and then adds the columns only the sales
 * read takes. The other reads return one small struct, a list or a text, and give an empty result
 * as nothing rather than as an error. No state is kept between calls besides the attachment.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ArticulosLineaVentas.h"

#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// Codes and flags are trimmed, the three names keep their padding; Iva is stored as text and
// turned into a number, so "21" becomes 21.
void ventas::TArticuloLinea::LeeColumnas(const fb::Statement& q) {
    auto texto = [&q](const char* c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    auto numero = [&q](const char* c) { return q.field(QString::fromLatin1(c)).asDouble(); };
    Codigo = texto("CodigoArticulos");
    Denominacion = q.field(QStringLiteral("Denominacion")).asString();
    DenIngles = q.field(QStringLiteral("DenIngles")).asString();
    DenFrances = q.field(QStringLiteral("DenFrances")).asString();
    // Tariffs and discounts are numbered from 1 in the table: index 0 reads Tarifa1 and Dto1,
    // index 8 reads Tarifa9 and Dto9.
    for (int i = 0; i < 9; ++i) {
        Tarifas[i] = q.field(QStringLiteral("Tarifa%1").arg(i + 1)).asDouble();
        Dtos[i] = q.field(QStringLiteral("Dto%1").arg(i + 1)).asDouble();
    }
    Canon = numero("Canon");
    Retencion = texto("Retencion");
    Iva = FuncionesTexto::TextoToReal(texto("Iva"));
    NombreUnidades = texto("NombreUnidades");
    CajasPalet = numero("CajasPalet");
    Peso = numero("Peso");
    PiezasCaja = numero("PiezasCaja");
    PiezasMetro = numero("PiezasMetro");
    MetrosCaja = numero("MetrosCaja");
    Minimos = numero("Minimos");
    // Both the single and the several-warehouse selects alias the stock as UnidadesA, so one name
    // serves both.
    Actuales = numero("UnidadesA");
    Producto = texto("Producto");
    PrecioUltimaC = numero("PrecioUltimaC");
}

std::optional<ventas::TArticuloLinea> ArticulosLineaVentas::LeeArticulo(const QString& codigo, const QString& periodo,
                                                                        qint32 almacen, int numeroAlmacenes) {
    // Any count other than 0 takes Minimos and stock from the warehouse's MultiAlmacen row; the
    // last purchase prices come from Stocks either way.
    const bool almacenes = numeroAlmacenes != 0;
    QStringList sql{
        QStringLiteral("Select Ar.CodigoArticulos, AR.Denominacion, AR.Tarifa1, AR.Tarifa2, AR.Tarifa3, AR.Tarifa4, "
                       "AR.Tarifa5,"),
        QStringLiteral("AR.Tarifa6, AR.Tarifa7, AR.Tarifa8, AR.Tarifa9, AR.Canon, AR.Retencion,"),
        QStringLiteral("AR.Dto1, AR.Dto2, AR.Dto3, AR.Dto4, AR.Dto5, AR.Dto6, AR.Dto7, AR.Dto8, AR.Dto9,"),
        QStringLiteral("AR.Iva, AR.DenIngles, AR.DenFrances, AR.NombreUnidades, AR.UnidadesCaja, AR.CajasPalet,"),
        QStringLiteral("AR.Peso, AR.PiezasCaja, AR.PiezasMetro, AR.MetrosCaja,"),
        QStringLiteral("AR.Producto, AR.Ventas, AR.StockPiezas, AR.Lote, AR.Estadistica,")};
    // Each subselect has its own numbered parameter names, so the same period and warehouse are
    // bound once per use below.
    if (almacenes) {
        sql << QStringLiteral(
                   "( select Minimos from MultiAlmacen where Articulo = Ar.CodigoArticulos and Periodo = "
                   ":InPeriodo1 and Almacen = :InAlmacen1 ) as Minimos,")
            << QStringLiteral(
                   "( select Actuales from MultiAlmacen where Articulo = Ar.CodigoArticulos and Periodo = "
                   ":InPeriodo2 and Almacen = :InAlmacen2 ) as UnidadesA,")
            << QStringLiteral(
                   "( select PrecioUltimaC from Stocks where CodigoStocks = Ar.CodigoArticulos and "
                   "Periodo = :InPeriodo3 ) as PrecioUltimaC,")
            << QStringLiteral(
                   "( select PrecioUltimaN from Stocks where CodigoStocks = Ar.CodigoArticulos and "
                   "Periodo = :InPeriodo4 ) as PrecioUltimaN");
    } else {
        sql << QStringLiteral("AR.Minimos,")
            << QStringLiteral(
                   "( select UnidadesA from Stocks where CodigoStocks = Ar.CodigoArticulos and Periodo = "
                   ":InPeriodo1 ) as UnidadesA,")
            << QStringLiteral(
                   "( select PrecioUltimaC from Stocks where CodigoStocks = Ar.CodigoArticulos and "
                   "Periodo = :InPeriodo2 ) as PrecioUltimaC,")
            << QStringLiteral(
                   "( select PrecioUltimaN from Stocks where CodigoStocks = Ar.CodigoArticulos and "
                   "Periodo = :InPeriodo3 ) as PrecioUltimaN");
    }
    // The typed text goes in as a parameter: it may be the code or any of the three bar codes.
    sql << QStringLiteral("From Articulos AR") << QStringLiteral(" where AR.CodigoArticulos = :InCodigo")
        << QStringLiteral("    or Ar.Barras = :InBarras") << QStringLiteral("    or Ar.Barras1 = :InBarras1")
        << QStringLiteral("    or Ar.Barras2 = :InBarras2");
    fb::TransactionGuard tr(base_);  // a read: rolled back on the way out
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(sql);
    // Four period parameters with several warehouses, three with one; the count must follow the
    // subselects above or a placeholder stays unbound.
    const int periodos = almacenes ? 4 : 3;
    for (int i = 1; i <= periodos; ++i) q.param(QStringLiteral("InPeriodo%1").arg(i)).setString(periodo);
    if (almacenes) {
        q.param(QStringLiteral("InAlmacen1")).setInteger(almacen);
        q.param(QStringLiteral("InAlmacen2")).setInteger(almacen);
    }
    // The same typed text is bound to the code and to the three bar codes, so scanning any of them
    // finds the article.
    for (const char* p : {"InCodigo", "InBarras", "InBarras1", "InBarras2"})
        q.param(QString::fromLatin1(p)).setString(codigo);
    q.execQuery();
    // Only the first row read is used, even when the text matches the code of one article and the
    // bar code of another.
    if (q.eof()) return std::nullopt;
    auto texto = [&q](const char* c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    auto numero = [&q](const char* c) { return q.field(QString::fromLatin1(c)).asDouble(); };
    ventas::TArticuloLinea a;
    a.LeeColumnas(q);
    // Columns outside LeeColumnas, which the order article read does not share.
    a.UnidadesCaja = numero("UnidadesCaja");
    a.Ventas = texto("Ventas");
    a.StockPiezas = texto("StockPiezas");
    a.Lote = texto("Lote");
    a.Estadistica = texto("Estadistica");
    a.PrecioUltimaN = numero("PrecioUltimaN");
    return a;
}

std::optional<TCodigoCompletado> ArticulosLineaVentas::CompletaCodigo(const QString& prefijo, bool soloVigentes) {
    // An empty prefix would match from the first code in the table, so it is refused before any
    // read.
    if (prefijo.isEmpty()) return std::nullopt;
    fb::TransactionGuard tr(base_);  // a read: rolled back on the way out
    fb::Statement q(&base_, &tr.transaction());
    QStringList sql{QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                    QStringLiteral(" where CodigoArticulos >= :InCodigoArticulos")};
    // Articles whose trimmed Visible is "No" or whose Obsoleto is "Si" are passed over; any other
    // value lets them through.
    if (soloVigentes)
        sql << QStringLiteral("  and TrimM( Visible ) <> 'No'") << QStringLiteral("  and TrimM( Obsoleto ) <> 'Si'");
    sql << QStringLiteral(" order by CodigoArticulos");
    q.setSql(sql);
    q.param(QStringLiteral("InCodigoArticulos")).setString(prefijo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TCodigoCompletado c;
    // The first code in order at or after the prefix is taken. Example: with codes "115", "120",
    // "13", typing "12" gives "120"; typing "119" also finds "120" and is then refused below,
    // since "120" does not begin with "119".
    c.Codigo = q.field(0).asString().trimmed();
    // The name is cut to its first 60 characters.
    c.Denominacion = q.field(1).asString().left(60);
    // A code past what was typed would replace the typed digits.
    if (!c.Codigo.startsWith(prefijo)) return std::nullopt;
    return c;
}

std::optional<TStockArticulo> ArticulosLineaVentas::Stock(const QString& articulo, const QString& periodo,
                                                          qint32 almacen, int numeroAlmacenes) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    // Zero means one warehouse, where the article is joined with its Stocks row of the period.
    // Several means the stock row is joined with the warehouse's MultiAlmacen row.
    if (numeroAlmacenes == 0) {
        q.setSql(QStringList{QStringLiteral("Select AR.Minimos, ST.UnidadesA"),
                             QStringLiteral("From Articulos AR, Stocks ST"),
                             QStringLiteral("Where AR.CodigoArticulos = St.CodigoStocks"),
                             QStringLiteral("  and AR.CodigoArticulos = :InArticulo"),
                             QStringLiteral("  and St.Periodo = :InPeriodo")});
        q.param(QStringLiteral("InPeriodo")).setString(periodo);
    } else {
        q.setSql(QStringList{QStringLiteral("Select MU.Minimos as Minimos, MU.Actuales as Actuales"),
                             QStringLiteral("From Stocks ST, MultiAlmacen MU"),
                             QStringLiteral("Where ST.CodigoStocks = :InArticulo"),
                             QStringLiteral("  and MU.Almacen = :InAlmacen"),
                             QStringLiteral("  and ST.CodigoStocks = MU.Articulo")});
        q.param(QStringLiteral("InAlmacen")).setInteger(almacen);
    }
    // Both statements name the article InArticulo, so it is bound once after either branch.
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TStockArticulo s;
    // Read by position: in both statements the first column is the minimum and the second the
    // current stock, so their order must stay as it is.
    s.Minimos = q.field(0).asDouble();
    s.Actuales = q.field(1).asDouble();
    return s;
}

QString ArticulosLineaVentas::Caduca(const QString& articulo) {
    // A one-column read handed to filas::LeeTexto, with the code bound as InCodigoArticulos.
    return filas::LeeTexto(base_,
                           {QStringLiteral("select Caduca from Articulos"),
                            QStringLiteral("where CodigoArticulos = :InCodigoArticulos")},
                           {{QStringLiteral("InCodigoArticulos"), fb::Value(articulo)}});
}

std::vector<TComponenteEscandallo> ArticulosLineaVentas::Escandallo(const QString& producto) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    // An inner join with Articulos: a component with no article row is left out, and a product
    // without components gives an empty vector.
    q.setSql(QStringList{
        QStringLiteral("select Es.Articulo, Es.Denominacion, ES.Unidades, ES.Visible, Ar.Iva from Escandallos ES, "
                       "Articulos AR"),
        QStringLiteral("where ES.Producto = :InProducto"), QStringLiteral("  and Es.Articulo = Ar.CodigoArticulos")});
    q.param(QStringLiteral("InProducto")).setString(producto);
    std::vector<TComponenteEscandallo> componentes;
    // Rows are appended in the order the statement returns them; the statement sets no order.
    for (q.execQuery(); !q.eof(); q.next()) {
        TComponenteEscandallo c;
        c.Articulo = q.field(0).asString().trimmed();
        c.Denominacion = q.field(1).asString();
        c.Unidades = q.field(2).asDouble();
        c.Visible = q.field(3).asString().trimmed();
        // The VAT rate is the component article's, stored as text and turned into a number.
        c.Iva = FuncionesTexto::TextoToReal(q.field(4).asString());
        componentes.push_back(c);
    }
    return componentes;
}

std::optional<TPrecioTarifa> ArticulosLineaVentas::PrecioTarifa(const QString& articulo, int tarifa) {
    // The range is checked before the number goes into the SQL text, so only the columns Tarifa1
    // to Tarifa8 can ever be named.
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
    // Iva is text in Articulos and is converted as in the other reads.
    p.Iva = FuncionesTexto::TextoToReal(q.field(2).asString());
    return p;
}
