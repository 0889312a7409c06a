// The tables hub's tools that change stock and articles: the negative stock of a warehouse put to
// zero through stock regularisations, and every article location cleared. Each is one
// transaction: a failure changes nothing.
#pragma once

#include <QString>

namespace fb {
class Attachment;
}

namespace HerramientasStock {

// The warehouse and the document of the regularisations the hub writes.
constexpr int kAlmacenStockCero = 2;
inline const char* const kDocumentoStockCero = "Z00001";

// prPonStockCero: one regularisation of the document for every article whose stock in the
// warehouse and period is below zero. The date is the program's text ("dd/mm/yy").
void PonStockCero(fb::Attachment& Db, int Almacen, const QString& Periodo, const QString& Documento,
                  const QString& Fecha);

// Ubicacion of every article becomes empty.
void BorraUbicaciones(fb::Attachment& Db);

}  // namespace HerramientasStock
