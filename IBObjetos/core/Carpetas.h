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

    // Every folder above ends with "/" and exists once asked for.
    static QString conBarra(const QString& carpeta);
};

}  // namespace core
