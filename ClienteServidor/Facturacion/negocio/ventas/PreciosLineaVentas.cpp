/*
 * Reads the prices a sales line may take besides its article's tariff, with one public method per
 * source, each returning an empty optional when its query finds no row. Every method opens its own
 * TransactionGuard on the attachment and runs a single parameterized Statement. It then takes only
 * the first row returned, so the ORDER BY clauses decide which row wins. No method commits.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/PreciosLineaVentas.h"

#include <QStringList>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

std::optional<TPrecioEspecial> PreciosLineaVentas::PrecioEspecial(qint32 cliente, const QString& articulo,
                                                                  std::optional<qint32> referencia,
                                                                  std::optional<qint32> vehiculo) {
    fb::TransactionGuard tr(base_);  // a read: rolled back on the way out
    fb::Statement q(&base_, &tr.transaction());
    // The inner join with Articulos means that a special price whose article is not in the masters
    // gives nothing as well.
    QStringList sql{QStringLiteral("select PE.Precio, PE.Descuento, PE.Porte, AR.Familia from PreciosEspeciales PE, "
                                   "Articulos AR"),
                    QStringLiteral("where PE.Cliente = :InCliente"), QStringLiteral("  and PE.Articulo = :InArticulo"),
                    QStringLiteral("  and PE.Articulo = AR.CodigoArticulos")};
    // Each optional filter goes in only when it is present, and the vehicle only together with a
    // reference: a vehicle passed without a reference is ignored, both in the SQL and in its
    // parameter.
    if (referencia) sql << QStringLiteral("  and z(PE.Referencia) = :InReferencia");
    if (referencia && vehiculo) sql << QStringLiteral("  and Vehiculo = :InVehiculo");
    q.setSql(sql);
    q.param(QStringLiteral("InCliente")).setInteger(cliente);
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    if (referencia) q.param(QStringLiteral("InReferencia")).setInteger(*referencia);
    if (referencia && vehiculo) q.param(QStringLiteral("InVehiculo")).setInteger(*vehiculo);
    q.execQuery();
    // Only the first matching row is used; when several rows of the customer and article match,
    // which one comes first is left to the database.
    if (q.eof()) return std::nullopt;
    TPrecioEspecial p;
    p.Precio = q.field(QStringLiteral("Precio")).asDouble();
    p.Descuento = q.field(QStringLiteral("Descuento")).asDouble();
    p.Porte = q.field(QStringLiteral("Porte")).asDouble();
    return p;
}

std::optional<TPrecioFamilia> PreciosLineaVentas::PrecioFamilia(const QString& articulo, qint32 cliente, int n) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Familia from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    q.param(QStringLiteral("InCodigoArticulos")).setString(articulo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TPrecioFamilia f;
    // The family code is trimmed and cut to 20 characters before it is used as the key in both
    // lookups below.
    f.Familia = q.field(QStringLiteral("Familia")).asString().trimmed().left(20);
    q.close();
    // Tariff 9 reads the customer's special price stored with the family code as its article; an n
    // of 0, 10 or any other value returns the family with Precio left empty.
    if (n == 9) {
        q.setSql(QStringList{QStringLiteral("select Precio, Descuento from PreciosEspeciales"),
                             QStringLiteral("where Cliente = :InCliente"), QStringLiteral("  and Articulo = :InArticulo")});
        q.param(QStringLiteral("InCliente")).setInteger(cliente);
        q.param(QStringLiteral("InArticulo")).setString(f.Familia);
        q.execQuery();
        // Without a row Precio stays empty, which keeps a missing family price apart from a price
        // of 0.
        if (!q.eof()) f.Precio = q.field(QStringLiteral("Precio")).asDouble();
    } else if (n >= 1 && n <= 8) {
        // The family's rates are kept on an article whose code is the family's.
        q.setSql(QStringList{QStringLiteral("select Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, Tarifa6, Tarifa7, "
                                            "Tarifa8 from Articulos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
        q.param(QStringLiteral("InCodigoArticulos")).setString(f.Familia);
        q.execQuery();
        // The column is picked by n from the eight selected: n = 3 reads Tarifa3.
        if (!q.eof()) f.Precio = q.field(QStringLiteral("Tarifa%1").arg(n)).asDouble();
    }
    return f;
}

std::optional<double> PreciosLineaVentas::PrecioRepresentante(const QString& articulo, qint32 representante,
                                                              double unidadesA, double unidadesB) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    // A row qualifies when both its unit thresholds reach the quantities asked; sorted ascending,
    // the first row is the smallest tier that does. For example, with tiers at 10 and 50 units and
    // 8 units asked, the 10-unit row is taken.
    q.setSql(QStringList{QStringLiteral("select Precio, Descuento from PreciosEspeciales"),
                         QStringLiteral(" where Articulo = :InArticulo"),
                         QStringLiteral("   and Representante = :InRepresentante"),
                         QStringLiteral("   and UnidadesA >= :InUnidadesA"),
                         QStringLiteral("   and UnidadesB >= :InUnidadesB"),
                         QStringLiteral(" order by UnidadesA, UnidadesB")});
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.param(QStringLiteral("InRepresentante")).setInteger(representante);
    q.param(QStringLiteral("InUnidadesA")).setDouble(unidadesA);
    q.param(QStringLiteral("InUnidadesB")).setDouble(unidadesB);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    // The price is read as text and converted by FuncionesTexto::TextoToReal.
    return FuncionesTexto::TextoToReal(q.field(QStringLiteral("Precio")).asString());
}

std::optional<std::array<double, 5>> PreciosLineaVentas::TramosDescuento(qint32 cliente) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(
        QStringList{QStringLiteral("select * from TramosDescuentos"), QStringLiteral(" where Cliente = :InCliente")});
    q.param(QStringLiteral("InCliente")).setInteger(cliente);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    // The tiers start at 0, and each of Cascada1 to Cascada5 is read as text and converted, so
    // slot 0 holds Cascada1.
    std::array<double, 5> tramos{};
    for (int i = 0; i < 5; ++i)
        tramos[i] = FuncionesTexto::TextoToReal(q.field(QStringLiteral("Cascada%1").arg(i + 1)).asString());
    return tramos;
}

std::optional<TUltimoPrecio> PreciosLineaVentas::UltimoPrecio(const QString& articulo, qint32 cliente) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    // CV.Codigo is compared with the customer; sorting by line key in descending order makes the
    // first row the line with the highest Primario.
    q.setSql(QStringList{
        QStringLiteral("select LV.Articulo, LV.Precio, LV.PrecioConIva, CV.Codigo from LinVentas LV, CabVentas CV"),
        QStringLiteral("where LV.Articulo = :InArticulo and CV.Codigo = :InCodigo and LV.Documento = CV.Documento"),
        QStringLiteral(" order by LV.Primario desc")});
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.param(QStringLiteral("InCodigo")).setInteger(cliente);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    TUltimoPrecio u;
    u.Precio = q.field(QStringLiteral("Precio")).asDouble();
    u.PrecioConIva = q.field(QStringLiteral("PrecioConIva")).asDouble();
    return u;
}

std::optional<double> PreciosLineaVentas::PrecioTalla(const QString& articulo, const QString& talla) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Precio from PreciosEspeciales"),
                         QStringLiteral("where Articulo = :InArticulo"), QStringLiteral("  and Talla = :InTalla")});
    q.param(QStringLiteral("InArticulo")).setString(articulo);
    q.param(QStringLiteral("InTalla")).setString(talla);
    q.execQuery();
    // With more than one row for the article and size, the first row returned is taken.
    if (q.eof()) return std::nullopt;
    return q.field(QStringLiteral("Precio")).asDouble();
}
