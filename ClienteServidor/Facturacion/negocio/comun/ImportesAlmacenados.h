// Numbers already stored that are no amounts (a NaN or an infinity kept before the checks existed,
// or a value past what the column keeps): the recalculations look for them first, since working
// on from them would only spread them, and tell the user which document or article holds one.
#pragma once

#include <QString>

namespace fb {
class Transaction;
}  // namespace fb

namespace negocio {

// The header and lines of the sales document (the totals are what a recalculation rebuilds from
// them): the first number refused throws fb::Error with "Importe Incorrecto ..." and the
// document's number, the line and its article.
void CompruebaImportesDocumentoVentas(fb::Transaction& t, double Documento);

// The article's movements that its stock is worked out from (sales and purchase lines,
// regularisations): the first number refused throws fb::Error with "Importe Incorrecto ...", the
// article and the document that holds it.
void CompruebaImportesArticulo(fb::Transaction& t, const QString& Articulo);

}  // namespace negocio
