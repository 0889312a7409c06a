/*
 * Resolves the program's folders under one base, creating any that is missing and giving each a
 * trailing slash. Every getter recomputes the base from the environment, so a change to
 * DALMURO_DIR takes effect on the next call.
 */
#include "IBObjetos/core/Carpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace core {

namespace {

constexpr QFile::Permissions kSoloPropietario = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString asegura(const QString& carpeta) {
    // Only a folder made here is narrowed to its owner; one that already existed keeps its
    // permissions until protege runs.
    if (!QFileInfo::exists(carpeta) && QDir().mkpath(carpeta)) QFile::setPermissions(carpeta, kSoloPropietario);
    return Carpetas::conBarra(carpeta);
}

}  // namespace

void Carpetas::protege() {
    ::umask(S_IRWXG | S_IRWXO);
    for (const QString& carpeta : {base(), compartidos(), documentos(), sistema(), temporal(), datos()})
        QFile::setPermissions(carpeta, kSoloPropietario);
}

QString Carpetas::conBarra(const QString& carpeta) {
    return carpeta.endsWith('/') ? carpeta : carpeta + '/';
}

QString Carpetas::base() {
    const QByteArray propia = qgetenv("DALMURO_DIR");
    if (!propia.isEmpty()) return asegura(QString::fromLocal8Bit(propia));
    QString datosUsuario = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (datosUsuario.isEmpty()) datosUsuario = QDir::homePath() + "/.local/share";
    return asegura(datosUsuario + "/dalmuro");
}

QString Carpetas::compartidos() { return asegura(base() + "compartidos"); }
QString Carpetas::documentos() { return asegura(base() + "documentos"); }
QString Carpetas::sistema() { return asegura(base() + "sistema"); }
QString Carpetas::temporal() { return asegura(base() + "temporal"); }
QString Carpetas::datos() { return asegura(base() + "datos"); }

QString Carpetas::programa() {
    // Without an application object, as before one is built, the working directory is used.
    if (QCoreApplication::instance()) return conBarra(QCoreApplication::applicationDirPath());
    return conBarra(QDir::currentPath());
}

}  // namespace core
