/*
 * Read-only lists for the stock screens' choices. Each list is read in a short transaction of its
 * own through filas::Consulta, and its rows are copied into plain values by their upper-case
 * column names.
 */
#include "ClienteServidor/Facturacion/negocio/stock/AlmacenesStock.h"

#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace AlmacenesStock {

std::vector<TAlmacen> Almacenes(fb::Attachment& Db) {
    // The guard lives until the return, after every row has been copied out.
    fb::TransactionGuard t(Db);
    std::vector<TAlmacen> v;
    for (const filas::Fila& f : filas::Consulta(
             t.transaction(), {QStringLiteral("select CodigoAlmacenes, Denominacion from Almacenes"), QStringLiteral("order by CodigoAlmacenes")}, {}))
        v.push_back({qint32(f.N("CODIGOALMACENES")), f.T("DENOMINACION")});
    return v;
}

QStringList AtributosAzulejo(fb::Attachment& Db, const QString& Tipo) {
    fb::TransactionGuard t(Db);
    QStringList v;
    for (const filas::Fila& f :
         filas::Consulta(t.transaction(),
                         {QStringLiteral("Select Denominacion from Azulejo"), QStringLiteral("where Tipo = :InTipo"),
                          QStringLiteral("order by Denominacion")},
                         {{QStringLiteral("InTipo"), fb::Value(Tipo)}}))
        v << f.T("DENOMINACION");
    return v;
}

QStringList TiposArticulo(fb::Attachment& Db) {
    fb::TransactionGuard t(Db);
    QStringList v;
    for (const filas::Fila& f : filas::Consulta(t.transaction(),
                                                {QStringLiteral("Select distinct Tipo from Articulos"),
                                                 QStringLiteral(" where TrimM( Tipo ) <> ''"), QStringLiteral("order by Tipo")},
                                                {}))
        v << f.T("TIPO");
    return v;
}

}  // namespace AlmacenesStock
