/*
 * Holds the pieces the article and tile cards share: linking the stock row to the article, and
 * disabling a field. DesconectaCampo changes only the palette's Base colour; the article card's
 * ConectaCamposMarcados undoes it by setting a default QPalette and binding again.
 */
#include "ClienteServidor/Facturacion/masters/PiezasFichaArticulo.h"

#include <QColor>
#include <QPalette>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/maestros/ListasArticulos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"

namespace PiezasFichaArticulo {

void EnlazaStocks(TIBDataGet& Stocks, TIBDataGet& Articulos, const QString& Periodo) {
    listasarticulos::EnlazaStocks(Stocks, Articulos, Periodo);
}

void DesconectaCampo(TIBGet& Campo) {
    // The control is unbound before it is emptied.
    Campo.PonDataSource(nullptr);
    Campo.clear();
    QPalette p = Campo.palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));  // silver
    Campo.setPalette(p);
}

}  // namespace PiezasFichaArticulo
