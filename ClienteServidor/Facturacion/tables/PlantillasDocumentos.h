// The stored document templates of the tables hub: a row of Graficos taken out into the fixed
// temporary file of its kind, and that file stored back into the same row. The files lie in
// "TemporalDalmuro" under the shared-documents folder and are overwritten on every use.
#pragma once

#include <QString>

namespace fb {
class Attachment;
}

namespace PlantillasDocumentos {

// "Temporal.Doc" (0), "Temporal.Xls" (1) or "Temporal.SQL" (2) in the temporary folder; empty for
// another kind.
QString FicheroTemporal(quint8 ModoGraficos);

// The row's Grafico written to the file, created or overwritten (an empty blob gives an empty
// file). Throws std::runtime_error when the row is missing or the file cannot be written.
void Extrae(fb::Attachment& Db, double Primario, const QString& Fichero);

// The file's bytes become the Grafico of the row of that key and kind, and nothing else of it
// changes. Throws std::runtime_error when the file cannot be read or the row is gone; the row then
// keeps what it had.
void Guarda(fb::Attachment& Db, double Primario, const QString& TipoGrafico, const QString& Fichero);

}  // namespace PlantillasDocumentos
