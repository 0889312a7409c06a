/*
 * Works out the database administrator's user and password by layering sources. The environment
 * comes first, then the given ini file, then the defaults file. Each later source only fills a
 * value that is still empty.
 */
#include "IBObjetos/db/Credentials.h"

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace fb {

QString Credentials::defaultsFile() {
    // A non-empty DALMURO_DEFAULTS value is returned as the whole path, without anything appended.
    const QString own = qEnvironmentVariable("DALMURO_DEFAULTS");
    if (!own.isEmpty()) return own;
    // With no QCoreApplication instance, the path is relative to the current directory.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(".");
    return dir + "/Dalmuro.defaults.ini";
}

Credentials Credentials::administrator(const QString& iniPath) {
    Credentials c;
    auto readFrom = [&c](const QString& path) {
        if (path.isEmpty() || !QFileInfo::exists(path)) return;
        // A file read in part would give another user or password with no word of why.
        if (const auto problem = IniFile::check(path)) throw Error(problem->text());
        QSettings ini(path, IniFile::format());
        // The user and the password are filled independently. For example, ISC_USER set with no
        // ISC_PASSWORD takes the password from the first file that gives one.
        if (c.user.isEmpty()) c.user = ini.value("Database/User").toString();
        if (c.password.isEmpty()) c.password = ini.value("Database/Password").toString();
    };
    c.user = qEnvironmentVariable("ISC_USER");
    c.password = qEnvironmentVariable("ISC_PASSWORD");
    readFrom(iniPath);
    readFrom(defaultsFile());
    // The password has no fallback and may stay empty.
    if (c.user.isEmpty()) c.user = "SYSDBA";
    return c;
}

}  // namespace fb
