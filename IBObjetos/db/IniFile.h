// The ini format of the workstation's settings files ("Dalmuro.Ini", the defaults file), which
// users edit by hand. Keys keep the spelling the user reads and types ("*DirectorioServidor",
// "Población") where Qt's own ini format writes percent escapes ("%2ADirectorioServidor");
// values are written as that format writes them, so a file it wrote, escaped keys included,
// still reads the same. The file is UTF-8; one saved by hand in Latin-1 reads as Latin-1.
//
// It lives in the database layer because the administrator's credentials are read from the
// same file there; every layer above opens its ini files with it.
#pragma once

#include <QSettings>

class QIODevice;

namespace fb {

class IniFile {
public:
    // The format to open a settings file with: QSettings ini(path, fb::IniFile::format()).
    static QSettings::Format format();

    // The reader and the writer behind the format.
    static bool read(QIODevice& device, QSettings::SettingsMap& map);
    static bool write(QIODevice& device, const QSettings::SettingsMap& map);
};

}  // namespace fb
