// The database administrator's user and password. Never a literal in code: the environment
// (ISC_USER, ISC_PASSWORD) wins, then the settings file "Dalmuro.Ini" ([Database] User, Password),
// then the defaults file installed with the program ("Dalmuro.defaults.ini" beside it).
#pragma once

#include <QString>

namespace fb {

struct Credentials {
    QString user;
    QString password;

    // iniPath: the workstation's "Dalmuro.Ini" (may be empty or missing). A malformed file
    // throws fb::Error telling its file and line.
    static Credentials administrator(const QString& iniPath = QString());
    // The defaults file beside the program, or in the folder DALMURO_DEFAULTS names.
    static QString defaultsFile();
};

}  // namespace fb
