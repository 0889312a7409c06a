// The ini format of the workstation's settings files ("Dalmuro.Ini", the defaults file), which
// users edit by hand. Keys keep the spelling the user reads and types ("*DirectorioServidor",
// "Población") where Qt's own ini format writes percent escapes ("%2ADirectorioServidor");
// values are written as that format writes them, so a file it wrote, escaped keys included,
// still reads the same. The file is UTF-8; one saved by hand in Latin-1 reads as Latin-1.
//
// A hand edit gone wrong (a quote left open, a NUL byte, a section without its "]", a key twice,
// a line that is no "key=value") stops the reader at that line: QSettings then reads nothing and
// reports a format error, rather than settings half read, and the writer leaves the file alone.
// check() tells the file and the line, for the program to say so at start.
//
// It lives in the database layer because the administrator's credentials are read from the
// same file there; every layer above opens its ini files with it.
#pragma once

#include <QSettings>
#include <QString>
#include <optional>

class QIODevice;

namespace fb {

class IniFile {
public:
    // The format to open a settings file with: QSettings ini(path, fb::IniFile::format()).
    static QSettings::Format format();

    struct Problem {
        QString file;
        int line = 0;  // from 1
        QString reason;
        // "Error en el Fichero <file>, Línea <line>: <reason>"
        QString text() const;
    };
    // The first malformed line of the file; none when it reads whole or does not exist.
    // A file that exists but cannot be read is a problem at line 0.
    static std::optional<Problem> check(const QString& path);

    // The reader and the writer behind the format.
    static bool read(QIODevice& device, QSettings::SettingsMap& map);
    static bool write(QIODevice& device, const QSettings::SettingsMap& map);
};

}  // namespace fb
