// A fresh embedded database for one test, in the test's private folder: created empty (dialect 1,
// ISO8859_1) and dropped when the test ends.
#pragma once

#include <QString>
#include <memory>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/CarpetaPrueba.h"

namespace pruebas {

class BaseDatosPrueba {
public:
    explicit BaseDatosPrueba(const QString& nombre = "PRUEBA26.FDB");
    ~BaseDatosPrueba();

    fb::Attachment& db() { return db_; }
    const QString& ruta() const { return ruta_; }
    CarpetaPrueba& carpeta() { return carpeta_; }

    // Runs one statement in its own transaction and commits.
    void ejecuta(const QString& sql);
    // What another workstation sees: the first column of the first row of a select, in its own
    // transaction; "<nada>" when there is no row.
    QString primerValor(const QString& sql);

private:
    CarpetaPrueba carpeta_;
    QString ruta_;
    fb::Attachment db_;
};

// The credentials tests use for embedded databases (the embedded engine does not check them).
void credencialesPrueba(fb::Attachment& db);

}  // namespace pruebas
