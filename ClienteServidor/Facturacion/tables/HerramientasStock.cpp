/*
 * Runs the stock tools as single SQL statements. Each statement is built as a SentenciaSQL with
 * named parameters and handed to Ejecuta, which runs it in a transaction of its own. That
 * transaction is committed only after the statement has run and been closed.
 */
#include "ClienteServidor/Facturacion/tables/HerramientasStock.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace HerramientasStock {

namespace {

void Ejecuta(fb::Attachment& db, const SentenciaSQL& sentencia) {
    // If execQuery throws, commit is never reached and the guard is left to end the transaction,
    // so no part of the statement is kept.
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    AsignaSentencia(s, sentencia);
    s.execQuery();
    s.close();
    g.commit();
}

}  // namespace

void PonStockCero(fb::Attachment& Db, int Almacen, const QString& Periodo, const QString& Documento,
                  const QString& Fecha) {
    SentenciaSQL s;
    // The parameter names in this text must match the names bound below through Parametro.
    s << QStringLiteral("execute procedure prPonStockCero( :InAlmacen, :InPeriodo, :InDocumento, :InFecha )");
    s.Parametro(QStringLiteral("InAlmacen"), fb::Value(Almacen));
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    s.Parametro(QStringLiteral("InDocumento"), fb::Value(Documento));
    s.Parametro(QStringLiteral("InFecha"), fb::Value(Fecha));
    Ejecuta(Db, s);
}

void BorraUbicaciones(fb::Attachment& Db) {
    SentenciaSQL s;
    // There is no where clause, so this one statement updates every row of Articulos.
    s << QStringLiteral("update Articulos") << QStringLiteral("  set Ubicacion = '' ");
    Ejecuta(Db, s);
}

}  // namespace HerramientasStock
