/*
 * Reads article data for a sales line through the attachment given at construction: units per box,
 * the eight Puntos columns and the COL colours. Each method opens its own TransactionGuard, which
 * rolls back when the method returns or throws. Cifra is the helper that reads a named column as a
 * number.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/EnvasesLineaVentas.h"

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// A null column counts as 0. An article whose column is null therefore gives 0, while an article
// that does not exist gives nothing.
double Cifra(const fb::Statement& q, const QString& campo) {
    const fb::Value& v = q.field(campo);
    return v.isNull() ? 0.0 : v.asDouble();
}

}  // namespace

std::optional<double> EnvasesLineaVentas::UnidadesCaja(const QString& articulo) {
    fb::TransactionGuard tr(base_);  // a read: rolled back on the way out
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select UnidadesCaja from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    q.param(QStringLiteral("InCodigoArticulos")).setString(articulo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    return Cifra(q, QStringLiteral("UnidadesCaja"));
}

std::optional<std::array<double, 8>> EnvasesLineaVentas::PiezasTarifas(const QString& articulo) {
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Puntos1, Puntos2, Puntos3, "), QStringLiteral("       Puntos4, Puntos5, Puntos6,"),
                         QStringLiteral("       Puntos7, Puntos8 from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    q.param(QStringLiteral("InCodigoArticulos")).setString(articulo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    std::array<double, 8> piezas{};
    // The index starts at 1 so the column names match: piezas[0] is read from Puntos1 and
    // piezas[7] from Puntos8.
    for (int n = 1; n <= 8; ++n) piezas[n - 1] = Cifra(q, QStringLiteral("Puntos%1").arg(n));
    return piezas;
}

QStringList EnvasesLineaVentas::ColoresTono() {
    QStringList colores;
    fb::TransactionGuard tr(base_);
    fb::Statement q(&base_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select * from VColor"), QStringLiteral(" where Tipo = 'COL' ")});
    q.execQuery();
    // Each row's Color is trimmed. The list is empty when VColor has no row of type COL.
    for (; !q.eof(); q.next()) colores << q.field(QStringLiteral("Color")).asString().trimmed();
    return colores;
}
