/*
 * Writes a file under a hidden name beside its destination and then renames it over the
 * destination. The constructor builds the aside name from the destination, with QTemporaryFile
 * filling in the Xs; for "/out/list.prn" that gives "/out/.list.prn.XXXXXX". Prepara creates the
 * file empty and closes it, so that a C writer can open it through Nombre(). Sustituye then moves
 * it into place. The order is Prepara, the writing, then Sustituye.
 */
#include "IBObjetos/print/FicheroAparte.h"

#include <cstdio>

FicheroAparte::FicheroAparte(const QString& destino)
    : destino_(destino),
      aparte_(destino_.absolutePath() + QStringLiteral("/.") + destino_.fileName() +
              QStringLiteral(".XXXXXX")) {}

bool FicheroAparte::Prepara(QString* error) {
    if (!aparte_.open()) {
        if (error)
            *error = QStringLiteral("No se puede escribir en %1: %2")
                         .arg(destino_.absolutePath(), aparte_.errorString());
        return false;
    }
    aparte_.close();
    return true;
}

bool FicheroAparte::Sustituye(QString* error) {
    // An existing destination passes on its own permissions; a new one gets read and write for the
    // owner and read for the group and for others.
    QFile::setPermissions(aparte_.fileName(),
                          destino_.exists() ? QFile::permissions(destino_.absoluteFilePath())
                                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                  QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    // The aside file sits in the destination's folder, so the rename stays on one file system.
    if (std::rename(Nombre().constData(), QFile::encodeName(destino_.absoluteFilePath()).constData()) != 0) {
        if (error) *error = QStringLiteral("No se puede guardar %1").arg(destino_.filePath());
        return false;
    }
    return true;
}
