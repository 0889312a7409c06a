// The logging category of the non-visual components, and the day's log file: every message of
// every category goes to stderr and to "Dalmuro-AAAAMMDD.log" in the shared folder's temporary
// folder, so that a user can send it.
#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

namespace core {

class FicheroRegistro {
public:
    // Installs the message handler for the program's life.
    static void instala();
    // The folder of the log files and today's file (the working clock's day).
    static QString carpeta();
    static QString fichero();
};

}  // namespace core
