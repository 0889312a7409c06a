// The compound code search without its window: the words of the search text, the statement that
// lists the tile articles of the period with their stock position (every word a parameter), the
// tone and calibre totals of one article, and the code handed back on a pick.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TIBDataGet;

namespace compuesto {

// The items of the mode combo, by index.
enum class Modo { Y = 0, O = 1 };
QString TextoModo(Modo modo);  // "Cualquiera con AND" / "Cualquiera con OR"

// The words of the text, cut at every blank: two blanks give an empty word between them and an
// empty text gives one empty word (which matches every row).
QStringList Palabras(const QString& texto);

// The list of articles: described, counted in stock, with an existing first supplier and a stock
// row in the period, each word matched against code, description, format, colour, quality, type
// and supplier name; AND: every word somewhere, OR: any word anywhere. Ordered by code.
SentenciaSQL SentenciaBusqueda(const QString& texto, Modo modo, const QString& periodo);

// Bought, sold, reserved and ordered units of one article per tone and calibre.
SentenciaSQL SentenciaTonosCalibres(const QString& articulo);

// The code a pick hands back: at most 20 characters.
QString CodigoElegido(const QString& codigo);

// Reopen the datasets on those statements (their transaction started when idle).
void Busca(TIBDataGet& articulos, const QString& texto, Modo modo, const QString& periodo);
void CargaTonosCalibres(TIBDataGet& tonos, const QString& articulo);

// Printing skips rows with less than one unit in stock.
bool SeImprime(double unidadesActuales);

}  // namespace compuesto
