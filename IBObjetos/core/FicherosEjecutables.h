// Files that run when opened. A file taken from the database or from outside is opened with its
// program only after the user agrees, when it is one of these.
#pragma once

#include <QString>

namespace core {

// A program or a script, by its type or by its permission.
bool EsEjecutable(const QString& Fichero);

// The bare name of a file, whatever separators ("/" or "\") a stored or typed name carries; what
// is written to a folder is always this, never a path.
QString NombreBase(const QString& Fichero);

}  // namespace core
