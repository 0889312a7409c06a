/*
 * Generates EAN-13 codes and writes article changes: a bar code, a family for a list of articles
 * and a rebuilt stock row. Each writing function builds its statement, opens its own transaction
 * guard and commits only after every statement has run, so an exception skips the commit.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/HerramientasArticulos.h"

#include <QRandomGenerator>

#include "ClienteServidor/Facturacion/datamodules/modulos/EjecutaSentencia.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/ImportesAlmacenados.h"
#include "IBObjetos/core/FuncionesIdentificadores.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace HerramientasArticulos {

QString CodigoEan13(quint64 Sorteo) {
    // The modulo keeps at most the last ten digits of the draw, and the argument pads them with
    // zeros to twelve: a draw of 12345 becomes "000000012345", and the check digit over those
    // twelve makes the thirteenth character.
    const QString doce = QStringLiteral("%1").arg(Sorteo % Q_UINT64_C(10000000000), 12, 10, QLatin1Char('0'));
    return doce + FuncionesIdentificadores::DigitoControlEan(doce);
}

// The bound keeps the draw below 10^10, so the modulo in the other overload leaves it unchanged.
QString CodigoEan13() { return CodigoEan13(QRandomGenerator::global()->bounded(Q_UINT64_C(10000000000))); }

void GrabaBarras(fb::Attachment& Db, const QString& Articulo, const QString& Barras) {
    SentenciaSQL s;
    s << QStringLiteral("update Articulos") << QStringLiteral("set Barras = :InBarras")
      << QStringLiteral("where CodigoArticulos = :InCodigoArticulos");
    s.Parametro(QStringLiteral("InBarras"), fb::Value(Barras));
    s.Parametro(QStringLiteral("InCodigoArticulos"), fb::Value(Articulo));
    // The guard opens only after the statement is built, so a failure while building it never
    // starts a transaction.
    fb::TransactionGuard g(Db);
    EjecutaSentencia(Db, g.transaction(), s);
    g.commit();
}

void CambiaFamilia(fb::Attachment& Db, const QStringList& Articulos, const QString& Familia) {
    // One guard covers the whole loop, so either every article gets the family or, if any update
    // throws, none does; an empty list commits a transaction with nothing in it.
    fb::TransactionGuard g(Db);
    for (const QString& articulo : Articulos) {
        SentenciaSQL s;
        s << QStringLiteral("update Articulos") << QStringLiteral("   set Familia = :InFamilia")
          << QStringLiteral(" where CodigoArticulos = :InCodigoArticulos");
        s.Parametro(QStringLiteral("InFamilia"), fb::Value(Familia));
        s.Parametro(QStringLiteral("InCodigoArticulos"), fb::Value(articulo));
        EjecutaSentencia(Db, g.transaction(), s);
    }
    g.commit();
}

void RecalculaStock(fb::Attachment& Db, const QString& Articulo, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("execute procedure prStockArticulo( :InArticulo, :InPeriodo )");
    s.Parametro(QStringLiteral("InArticulo"), fb::Value(Articulo));
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    fb::TransactionGuard g(Db);
    // A movement that is no number would leave the stock NaN again: the user is told which.
    negocio::CompruebaImportesArticulo(g.transaction(), Articulo);
    // The procedure runs in the same transaction as the check, after it, so a check that throws
    // means the procedure never runs and nothing commits.
    EjecutaSentencia(Db, g.transaction(), s);
    g.commit();
}

}  // namespace HerramientasArticulos
