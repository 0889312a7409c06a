// The logging category of the non-visual components, and the day's log file: every message of
// every category goes to stderr and to "Dalmuro-AAAAMMDD.log" in the shared folder's temporary
// folder, so that a user can send it.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

namespace core {

class FicheroRegistro {
public:
    // Installs the message handler for the program's life; returns the one it replaces.
    static QtMessageHandler instala();
    // The folder of the log files and today's file (the working clock's day).
    static QString carpeta();
    static QString fichero();
};

// The text of an exception for the user or the log: the database's own text for its errors.
QString TextoExcepcion(const std::exception& e);
// The same for the exception being handled; only inside a catch, also a catch (...).
QString TextoExcepcionActual();

}  // namespace core
