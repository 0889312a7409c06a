// The first rate of the laboratory products to and from a text file: one line per product, its
// code, ";" and the rate as the system writes a number ("12,5"; "0" for a product without one).
// The file is saved as "Productos.Txt" in the shared folder and read back from any file.
#pragma once

#include <QString>
#include <QStringList>

namespace fb {
class Attachment;
}

namespace PreciosProductos {

// "Productos.Txt".
QString NombreFichero();

// The lines of the visible products that are not obsolete.
QStringList Lineas(fb::Attachment& Db);

// Writes the lines to the file, replacing it; false with the reason, and the earlier file stays.
bool Guarda(const QStringList& Lineas, const QString& Fichero, QString* Error = nullptr);
// The lines of a text file (UTF-8, or Latin-1 as older files are); false with the reason.
bool Lee(const QString& Fichero, QStringList& Lineas, QString* Error = nullptr);

// Each line's rate to its product (the second field read by TextoToReal), all of them in one
// transaction; lines without a code are passed over. The number of lines applied. Database
// failures and a rate that is no amount ("Importe Incorrecto ...", naming the line) reach the
// caller as fb::Error, with no rate changed.
int Recupera(fb::Attachment& Db, const QStringList& Lineas);

}  // namespace PreciosProductos
