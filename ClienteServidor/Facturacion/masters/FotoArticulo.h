// The article's picture in the picture store: one "FotoArtic" row under the article code, JPEG or
// bitmap. Reads and writes go through the process data module's picture routines.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace FotoArticulo {

extern const QString Tipo;  // "FotoArtic"

// The stored picture; a null image when there is none or it cannot be read.
QImage Lee(const QString& codigo);
// A picture file stored in place of the article's earlier one; false, told, when the file is not
// a picture or the store refuses.
bool GrabaFichero(const QString& codigo, const QString& fichero);
// A picture made here (a colour swatch), through the temporary picture file.
bool GrabaImagen(const QString& codigo, const QImage& imagen);
// Deletes the article's picture.
bool Borra(const QString& codigo);
// A swatch of 100 x 100 points in that colour, as the "Colorea" buttons make it.
QImage Muestra(const QColor& color);

}  // namespace FotoArticulo
