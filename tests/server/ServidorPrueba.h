// The Firebird server the tests talk to, and a fresh database on it for each test.
// The run's own server (started by the "fbserver" fixture) is found through DALMURO_FBSERVER_DIR;
// DALMURO_TEST_SERVER ("host/port"), DALMURO_TEST_SERVER_PASSWORD and DALMURO_TEST_SERVER_DATA (a
// folder that server can write) point the tests at another one.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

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

}  // namespace pruebas
