// What the article card and the tile card do alike with an article.
#pragma once

#include <QString>

class TIBDataGet;
class TIBGet;

namespace PiezasFichaArticulo {

// The period's stock row follows the article (the detail takes CodigoArticulos from it). Throws what
// the open throws; the card says it in its own words.
void EnlazaStocks(TIBDataGet& Stocks, TIBDataGet& Articulos, const QString& Periodo);

// A field the user may not touch on this card: unbound, emptied and painted silver.
void DesconectaCampo(TIBGet& Campo);

}  // namespace PiezasFichaArticulo
