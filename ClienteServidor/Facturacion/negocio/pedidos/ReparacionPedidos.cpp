/*
 * Read-only queries for a new repair order, each in its own transaction on DataFactu with a single
 * statement. Text columns come through filas::Texto. LineasTareas works over article codes such as
 * those LineasFichaje returns, running one prepared query again for each article.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/ReparacionPedidos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filas::Texto;

}  // namespace

std::vector<ReparacionPedidos::TLinea> ReparacionPedidos::LineasFichaje() {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                         QStringLiteral("where Familia = 'Fichar'"), QStringLiteral("order by CodigoArticulos")});
    std::vector<TLinea> lineas;
    // Visible is left empty on these lines; only the task lines carry it.
    for (q.execQuery(); !q.eof(); q.next()) lineas.push_back({Texto(q, 0), Texto(q, 1), QString()});
    return lineas;
}

QStringList ReparacionPedidos::ObservacionesVehiculo(qint32 Vehiculo, double Documento) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Obs1, Obs2, Obs3, Obs4 from CabPedidosVentas"),
                         QStringLiteral(" where Vehiculo = :InVehiculo"),
                         QStringLiteral("   and Documento <> :InDocumento"),
                         QStringLiteral(" order by Documento desc")});
    q.param(QStringLiteral("InVehiculo")).setInteger(Vehiculo);
    q.param(QStringLiteral("InDocumento")).setDouble(Documento);
    q.execQuery();
    // The four slots are set up front, so the caller gets four entries even when no other order
    // has the vehicle.
    QStringList obs{QString(), QString(), QString(), QString()};
    // Only the first row is read. With keys in descending order, that is the other order with the
    // highest Documento.
    if (!q.eof())
        for (int i = 0; i < 4; ++i) obs[i] = Texto(q, i);
    return obs;
}

std::vector<ReparacionPedidos::TLinea> ReparacionPedidos::LineasTareas(const QStringList& Articulos) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Articulo, Denominacion, Visible from Escandallos"),
                         QStringLiteral("where Producto = :InArticulo"),
                         QStringLiteral(" order by Articulo, Primario")});
    std::vector<TLinea> lineas;
    for (const QString& articulo : Articulos) {
        // The same prepared statement is rebound for each article. close ends the previous cursor
        // before the next execQuery.
        q.param(QStringLiteral("InArticulo")).setString(articulo);
        for (q.execQuery(); !q.eof(); q.next()) lineas.push_back({Texto(q, 0), Texto(q, 1), Texto(q, 2)});
        q.close();
        // The separator follows every article, even one with no bill of materials. Two articles
        // with no rows still give two "$" lines.
        lineas.push_back({QStringLiteral("$"), QString(), QStringLiteral("Si")});
    }
    return lineas;
}
