/*
 * Finds the build folder by climbing from the test program's folder, or from the working folder
 * when no application exists, to the first folder holding CMakeCache.txt. The sources, data and
 * program paths all derive from it. The sources folder is read once from the cache and kept.
 */
#include "tests/support/RutasPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace pruebas {

QString CarpetaConstruccion() {
    QDir dir(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
    do {
        // The starting folder is checked first. cdUp() returns false at the root, which ends the
        // climb.
        if (QFileInfo::exists(dir.filePath(QStringLiteral("CMakeCache.txt")))) return dir.absolutePath();
    } while (dir.cdUp());
    throw std::runtime_error("El programa de pruebas no está dentro de una construcción");
}

QString Fuentes() {
    // The static is set on the first call. If that call throws, the next call tries again, since a
    // failed initialisation leaves it unset.
    static const QString fuentes = [] {
        QFile cache(CarpetaConstruccion() + QStringLiteral("/CMakeCache.txt"));
        if (!cache.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("No se puede leer CMakeCache.txt");
        // CMake records the source folder the build was configured from under this cache entry.
        const QByteArray clave("CMAKE_HOME_DIRECTORY:INTERNAL=");
        while (!cache.atEnd()) {
            const QByteArray linea = cache.readLine().trimmed();
            // decodeName turns the bytes from the file into a path in the local file-name
            // encoding; the trailing slash is added here.
            if (linea.startsWith(clave)) return QFile::decodeName(linea.mid(clave.size())) + QLatin1Char('/');
        }
        throw std::runtime_error("CMakeCache.txt no dice la carpeta de las fuentes");
    }();
    return fuentes;
}

// Unlike Fuentes, this path is recomputed on every call, climbing the folders again.
QString DatosPrueba() { return CarpetaConstruccion() + QStringLiteral("/bin/datos/"); }

QString ProgramaConstruido() { return CarpetaConstruccion() + QStringLiteral("/bin/dalmuro"); }

}  // namespace pruebas
