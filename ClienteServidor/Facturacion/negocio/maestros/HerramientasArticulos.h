// The masters hub's article tools that change articles: a generated EAN-13 bar code, a new family
// for several articles at once and the rebuild of an article's stock row for the period. Each
// change is one transaction of its own that commits; a failure leaves the articles as they were.
#pragma once

#include <QString>
#include <QStringList>

namespace fb {
class Attachment;
}

namespace HerramientasArticulos {

// A new bar code of 13 digits: the draw (its last ten digits) written with leading zeros to
// twelve digits, followed by the EAN-13 check digit of those twelve.
QString CodigoEan13(quint64 Sorteo);
// The same for a random draw.
QString CodigoEan13();

// The article's Barras becomes the code.
void GrabaBarras(fb::Attachment& Db, const QString& Articulo, const QString& Barras);

// Every article of the list gets the family, all of them or none. The family is not checked
// against the families table.
void CambiaFamilia(fb::Attachment& Db, const QStringList& Articulos, const QString& Familia);

// prStockArticulo for the article and the period.
void RecalculaStock(fb::Attachment& Db, const QString& Articulo, const QString& Periodo);

}  // namespace HerramientasArticulos
