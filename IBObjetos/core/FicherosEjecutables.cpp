/*
 * Decides whether a file would run when opened, first by the type after the last dot of its bare
 * name and then by its execute permission, and reduces a stored or typed path to that bare name.
 */
#include "IBObjetos/core/FicherosEjecutables.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace core {

bool EsEjecutable(const QString& Fichero) {
    static const QStringList tipos = {
        QStringLiteral("exe"), QStringLiteral("com"),  QStringLiteral("bat"),     QStringLiteral("cmd"),
        QStringLiteral("msi"), QStringLiteral("scr"),  QStringLiteral("pif"),     QStringLiteral("vbs"),
        QStringLiteral("vbe"), QStringLiteral("js"),   QStringLiteral("jse"),     QStringLiteral("wsf"),
        QStringLiteral("ps1"), QStringLiteral("lnk"),  QStringLiteral("sh"),      QStringLiteral("bash"),
        QStringLiteral("run"), QStringLiteral("bin"),  QStringLiteral("jar"),     QStringLiteral("py"),
        QStringLiteral("pl"),  QStringLiteral("desktop"), QStringLiteral("appimage")};
    const QString nombre = NombreBase(Fichero);
    const int punto = nombre.lastIndexOf(u'.');
    // The type is compared in lower case: "C:\dir\setup.EXE" gives "exe" and is taken without
    // reading the disk, while ".bashrc" gives "bashrc" and is not in the list.
    if (punto >= 0 && tipos.contains(nombre.mid(punto + 1).toLower())) return true;
    const QFileInfo info(Fichero);
    // A name with no listed type counts only when it exists as a file with execute permission.
    return info.isFile() && info.isExecutable();
}

QString NombreBase(const QString& Fichero) {
    // Whichever separator comes later wins, so "a/b\c.txt " gives "c.txt"; a name ending in a
    // separator gives the empty text.
    const int corte = std::max(Fichero.lastIndexOf(u'/'), Fichero.lastIndexOf(u'\\'));
    QString nombre = Fichero.mid(corte + 1).trimmed();
    // The dot names are cleared so that neither can stand as a file's name.
    if (nombre == QLatin1String(".") || nombre == QLatin1String("..")) nombre.clear();
    return nombre;
}

}  // namespace core
