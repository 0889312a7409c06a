// The drawing of a production article (any file, typically a PDF plan): one row of the picture
// store Graficos of kind "PlanoPro" under the article's code, with the file's content and its
// bare name. Only the bare name is ever stored or written, so a drawing read back lands in the
// folder it is given and nowhere else.
#pragma once

#include <QString>

namespace fb {
class Attachment;
}

namespace PlanosArticulo {

// The kind of the store's rows that are drawings.
QString TipoGrafico();

// Stores the file as the article's drawing: a new row, or the article's own row given the new
// content and name, in one transaction. False with the reason, nothing changed, when the file
// cannot be read; database failures reach the caller as fb::Error.
bool Graba(fb::Attachment& Db, const QString& Articulo, const QString& Fichero, QString* Error = nullptr);

// Writes the article's drawing into the folder under its stored bare name, replacing a file of
// that name. The path written; empty when the article has no drawing. False (Error says why) when
// there is one but it cannot be written there.
bool Extrae(fb::Attachment& Db, const QString& Articulo, const QString& Carpeta, QString& Ruta,
            QString* Error = nullptr);

// Deletes the article's drawing.
void Borra(fb::Attachment& Db, const QString& Articulo);

}  // namespace PlanosArticulo
