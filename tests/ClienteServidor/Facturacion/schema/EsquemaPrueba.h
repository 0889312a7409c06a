// What the schema tests share: a context on a test database, the recorders of messages and
// progress, queries through an attachment of their own, and a snapshot of a database's schema.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/Progreso.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/BaseDatosPrueba.h"

namespace pruebas {

// The password the tests give user 1 of a new company (the template gets the same).
inline const char* kPalabraPasoPrueba = "a";

// Installs fresh recorders of message boxes and progress windows for the test's life, and points
// the starting data at the files built beside the program.
class Registros {
public:
    Registros();
    ~Registros();
    core::RegistroMensajes& mensajes() { return *mensajes_; }
    esquema::RegistroProgreso& progreso() { return *progreso_; }

private:
    core::RegistroMensajes* mensajes_;
    esquema::RegistroProgreso* progreso_;
};

// A schema context on a database file in a folder: the server prefix is the folder.
void ApuntaA(esquema::ContextoEsquema& ctx, const QString& carpeta, const QString& fichero);

// Rows of a query, each as its trimmed columns, through a new attachment to the file.
std::vector<QStringList> Consulta(const QString& ruta, const QString& sql);
QString Valor(const QString& ruta, const QString& sql);

// Everything the adjustment must leave as it is: columns with their types, primary keys, indices,
// generators, exceptions, procedures, functions, views, triggers, foreign keys, and the row count
// of every table. Names the engine makes up (INTEG_nn, RDB$PRIMARYnn) are left out.
QStringList Instantanea(const QString& ruta);

// How many annual-accounts lines take the account: a line does when one of its cells (account
// prefixes) starts it. Debajo says whether some cell is a sub-account of it, whose parent is then
// placed only through its children.
int LineasConCuenta(const QString& cuenta, const QList<QStringList>& lineas, bool& debajo);

}  // namespace pruebas
