// The Firebird server the tests talk to, and a fresh database on it for each test.
// The run's own server (started by the "fbserver" fixture) is found through DALMURO_FBSERVER_DIR;
// DALMURO_TEST_SERVER ("host/port"), DALMURO_TEST_SERVER_PASSWORD and DALMURO_TEST_SERVER_DATA (a
// folder that server can write) point the tests at another one.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "IBObjetos/db/Attachment.h"

namespace pruebas {

struct ServidorPrueba {
    QString servidor;  // "host/port"
    QString password;  // SYSDBA's
    QString datos;     // where the server may create databases
    QString error;     // why there is none, when there is none

    static ServidorPrueba delEntorno();
};

// A test with a fresh database created through the server, dropped when the test ends.
class ConServidor : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "host/port:path" of the test's database.
    const QString& nombre() const { return nombre_; }
    fb::Attachment& db() { return db_; }
    // Points another attachment at the same database and connects it.
    void conecta(fb::Attachment& otra) const;
    // Runs one statement on the main attachment in a transaction of its own and commits.
    void ejecuta(const QString& sql);

private:
    ServidorPrueba srv_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString nombre_;
    fb::Attachment db_;
};

// A copy of the template company database in a folder the server writes, opened through it.
class ConEmpresaServidor : public ::testing::Test {
protected:
    void SetUp() override;

    // "host/port:path" of the copy.
    const QString& nombre() const { return nombre_; }
    // Points an attachment at the copy as SYSDBA and connects it.
    void conecta(fb::Attachment& db) const;

private:
    ServidorPrueba srv_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString nombre_;
};

// A copy of the template company with workstations on it: each one this program again, running
// only the worker test of its suite, told the copy's name and its number through the environment.
// The test's own attachment to the copy checks what they left.
class ConPuestosServidor : public ConEmpresaServidor {
protected:
    struct Puesto {
        std::unique_ptr<QProcess> proceso;
        QByteArray salida;  // everything it printed
    };
    // What starts the workers: their suite, the two variables and the line a worker prints once
    // it waits for the go.
    struct Lanzamiento {
        int puestos = 0;
        const char* suite = "";
        const char* variableBase = "";
        const char* variableNumero = "";
        const char* listo = "";
    };

    void SetUp() override;
    // Workers still running are killed: a failed test leaves none behind.
    void TearDown() override;

    // The workers started, each waiting for the go; false when one did not get ready.
    bool Arranca(const Lanzamiento& l);
    // The go, to every worker at once.
    void Adelante();
    // Worker a ended within ms, its output gathered; what it printed, when it did not.
    static ::testing::AssertionResult Termina(Puesto& a, int ms);
    // Worker a, ended, exited with 0 and printed nothing with fallo in it; what it printed, when not.
    static ::testing::AssertionResult SinFallo(const Puesto& a, const char* fallo);
    // The comma-separated numbers on the lines worker a printed starting with prefijo, trimmed;
    // none when it printed no such line.
    static std::optional<QStringList> Dichos(const Puesto& a, const char* prefijo);

    // Runs one statement on the test's attachment in a transaction of its own and commits.
    void Ejecuta(const QString& sql);
    // The rows of a query, each one its columns as text joined by '|'.
    QStringList Filas(const QString& sql);
    // No row: the rows found, when there are, are the message.
    ::testing::AssertionResult Ninguna(const QString& sql);

    fb::Attachment& base() { return db_; }
    std::vector<Puesto>& puestos() { return puestos_; }

private:
    fb::Attachment db_;
    std::vector<Puesto> puestos_;
};

// In a worker: the data modules (made by the caller) connected as SYSDBA to base, "host/port:path",
// on the server the environment names; the reason, when there is none.
::testing::AssertionResult ConectaModulosPuesto(const QString& base);

}  // namespace pruebas
