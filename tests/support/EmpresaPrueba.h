// A company database for one test: a private copy of the template company database that the test
// run builds once (the "plantilla" fixture), attached and ready. Building the full schema takes
// long; copying the file does not.
#pragma once

#include <QString>

#include "IBObjetos/db/Attachment.h"
#include "tests/support/CarpetaPrueba.h"

namespace pruebas {

class EmpresaPrueba {
public:
    explicit EmpresaPrueba(const QString& nombre = "EMPRESA26.FDB");
    ~EmpresaPrueba();

    fb::Attachment& db() { return db_; }
    const QString& ruta() const { return ruta_; }
    const QString& nombre() const { return nombre_; }
    CarpetaPrueba& carpeta() { return carpeta_; }

    // Runs one statement in its own transaction and commits.
    void ejecuta(const QString& sql);
    // The first column of the first row a select gives, trimmed; empty (0) when it gives none.
    QString texto(const QString& sql);
    double numero(const QString& sql);

    // The template: DALMURO_PLANTILLA, else "plantilla/PLANTILLA.FDB" in the build tree above the
    // test program. Empty when there is none.
    static QString plantilla();

private:
    CarpetaPrueba carpeta_;
    QString nombre_;
    QString ruta_;
    fb::Attachment db_;
};

}  // namespace pruebas
