// The statements the article card's lists open on: its prices by size, its stock by pieces and
// by FIFO layers, and the stock row that follows the current article. Each list drops what its
// transaction held unsaved and is read afresh.
#pragma once

#include <QString>
#include <QStringList>

class TIBDataGet;

namespace listasarticulos {

// The special prices of one article by size, ordered by size.
void AbrePreciosTallas(TIBDataGet& Precios, const QString& Articulo);
// PrStockPiezas of the article, most pieces first.
void AbreStockPiezas(TIBDataGet& Lista, const QString& Articulo);
// prStockFifo of the article in the period, with each layer's amount (ExImporte).
void AbreStockFifo(TIBDataGet& Lista, const QString& Articulo, const QString& Periodo);
// The article's stock row in the period, bound to the articles dataset as its master.
void EnlazaStocks(TIBDataGet& Stocks, TIBDataGet& Articulos, const QString& Periodo);

// One article by code, its transaction rolled back first (the map's jump to an article).
void AbreArticulo(TIBDataGet& Articulos, const QString& Codigo);
// The statement of the families' quick search: the families in use.
QStringList SelectFamilias();

}  // namespace listasarticulos
