// The folders the system uses. On the original platform these were the shared-documents,
// documents, system and temporary folders; here they live under one base folder, which the
// environment variable DALMURO_DIR overrides (tests point it at a private folder).
#pragma once

#include <QString>

namespace core {

class Carpetas {
public:
    static QString base();          // DALMURO_DIR, else the user's data folder for the program
    static QString compartidos();   // shared documents: "Dalmuro.Ini", "Empresas.Txt", ...
    static QString documentos();    // the user's documents
    static QString sistema();       // stands for the Windows folder (starting-data files, old ini)
    static QString temporal();      // temporary files of the program
    static QString datos();         // database files (stands for "C:\Datos")
    static QString programa();      // the folder of the running program (installed data files)

    // Every folder above ends with "/" and exists once asked for; one it makes is its user's only
    // (0700), as the company files, the ini and the backups inside are nobody else's business.
    static QString conBarra(const QString& carpeta);

    // At start: what the program creates from here on is its user's only (folders 0700, files
    // 0600, for the engine's and the backup tools' files too), and the folders above that an
    // older version left open are closed.
    static void protege();
};

}  // namespace core
