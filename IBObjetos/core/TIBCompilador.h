// The settings of a script run against the database: folders, database, administrator account and
// two lists of texts. It only keeps what it is handed; the scripts themselves run through the main
// data module's connection. The password starts empty: the main data module hands it the
// administrator's credentials, which come from the settings, never from the code. It is never
// written to a log.
#pragma once

#include <QString>
#include <QStringList>

class TIBCompilador {
public:
    TIBCompilador();

    QString ISqlDirectorio;     // folder of the database's command-line tool (default: the system folder)
    QString ScriptsDirectorio;  // folder of the script files
    QString DataBase;           // database to run the scripts on
    QString User = QStringLiteral("SYSDBA");
    QString Password;
    QStringList Scripts;        // script texts (assigning copies the lines)
    QStringList Comandos;       // commands
    QString NombreItem;
};
