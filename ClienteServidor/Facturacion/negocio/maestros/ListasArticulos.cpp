/*
 * Reopens the article card's lists and links its stock row. Each of the lists for prices, pieces
 * and FIFO layers is closed first, its transaction rolled back and started again, then its
 * statement set, its parameters bound and the list opened. The stock row is instead bound to the
 * articles dataset as its master, and the article jump rolls back without restarting. The
 * families' search gets only the statement text.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ListasArticulos.h"

#include <QStringList>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

namespace listasarticulos {

namespace {

// What was typed and not saved is dropped, as on every reload of a shared list.
void Reinicia(TIBDataGet& d) {
    d.close();
    // A dataset without a transaction is only closed.
    if (fb::Transaction* tr = d.transaction()) {
        // The rollback drops unsaved edits and the restart gives the next open a fresh
        // transaction, so the list shows committed data.
        fb::rollbackQuietly(*tr);
        tr->start();
    }
}

}  // namespace

void AbrePreciosTallas(TIBDataGet& Precios, const QString& Articulo) {
    Reinicia(Precios);
    // selectSql is replaced before the parameter is bound, so the binding refers to the statement
    // just set.
    Precios.selectSql = QStringList{QStringLiteral("select * from PreciosEspeciales"),
                                    QStringLiteral("where Articulo = :InArticulo"), QStringLiteral("order by Talla")};
    Precios.param(QStringLiteral("InArticulo")).setString(Articulo);
    Precios.open();
}

void AbreStockPiezas(TIBDataGet& Lista, const QString& Articulo) {
    Reinicia(Lista);
    Lista.selectSql = QStringList{QStringLiteral("select * from PrStockPiezas( :InArticulo )"),
                                  QStringLiteral("order by ExActuales desc")};
    Lista.param(QStringLiteral("InArticulo")).setString(Articulo);
    Lista.open();
}

void AbreStockFifo(TIBDataGet& Lista, const QString& Articulo, const QString& Periodo) {
    Reinicia(Lista);
    // ExImporte is computed in the query as price times units for each layer the procedure
    // returns.
    Lista.selectSql = QStringList{QStringLiteral("select Pr.*,ExPrecio * ExUnidades as ExImporte"),
                                  QStringLiteral("  from prStockFifo( :InArticulo, :InPeriodo ) Pr")};
    Lista.param(QStringLiteral("InArticulo")).setString(Articulo);
    Lista.param(QStringLiteral("InPeriodo")).setString(Periodo);
    Lista.open();
}

void EnlazaStocks(TIBDataGet& Stocks, TIBDataGet& Articulos, const QString& Periodo) {
    // Unlike the other lists, nothing is rolled back here: the stock dataset is only closed before
    // its statement changes.
    Stocks.close();
    Stocks.selectSql =
        QStringList{QStringLiteral("select * from Stocks"), QStringLiteral("where CodigoStocks = :CodigoArticulos"),
                    QStringLiteral("  and Periodo = :InPeriodo")};
    Stocks.setMaster(&Articulos);
    Stocks.param(QStringLiteral("InPeriodo")).setString(Periodo);
    Stocks.Abre();
}

void AbreArticulo(TIBDataGet& Articulos, const QString& Codigo) {
    Articulos.close();
    // The transaction is rolled back but not restarted here, and the dataset then opens through
    // Abre.
    if (fb::Transaction* tr = Articulos.transaction()) fb::rollbackQuietly(*tr);
    Articulos.selectSql = QStringList{QStringLiteral("Select * From Articulos"),
                                      QStringLiteral("where CodigoArticulos = :InCodigoArticulos")};
    Articulos.param(QStringLiteral("InCodigoArticulos")).setString(Codigo);
    Articulos.Abre();
}

QStringList SelectFamilias() {
    // Families that are empty or only blanks are left out; distinct applies to the untrimmed text.
    return {QStringLiteral("select distinct Familia from Articulos"), QStringLiteral(" where TrimM( Familia ) <> '' ")};
}

}  // namespace listasarticulos
