// The engine spoken to directly by a benchmark: one statement run and committed, one number read,
// each in its own transaction; or a script of statements written to a file and run by isql-fb.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "IBObjetos/db/Credentials.h"

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace bench {

inline void Ejecuta(fb::Attachment& db, const QString& sql) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    s.execQuery();
    t.commit();
}

// The first column of the first row; 0 when there is none.
inline qint64 Numero(fb::Attachment& db, const QString& sql) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    s.execQuery();
    const qint64 v = s.eof() ? 0 : s.field(0).asInt64();
    s.close();
    t.rollback();
    return v;
}

// The first column of the first row as a decimal number; 0 when there is none or it is null.
inline double Decimal(fb::Attachment& db, const QString& sql) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    s.execQuery();
    const double v = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asDouble();
    s.close();
    t.rollback();
    return v;
}

// Runs an isql script file on the database, the administrator's credentials in the environment;
// the nanoseconds it took. A script the engine rejects stops the benchmark: what it would compare
// is not there.
inline qint64 Isql(const QString& base, const QString& script) {
    const fb::Credentials cred = fb::Credentials::administrator();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ISC_USER", cred.user);
    env.insert("ISC_PASSWORD", cred.password);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer reloj;
    reloj.start();
    p.start("isql-fb", {"-q", "-b", "-ch", "UTF8", "-i", script, base});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb falló con %s:\n%s\n", qUtf8Printable(script), p.readAll().constData());
        std::exit(1);
    }
    return reloj.nsecsElapsed();
}

// The statements as an isql script in dialect 1 at ruta; ruta.
inline QString EscribeScript(const QString& ruta, const QStringList& sentencias) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "No se pudo escribir %s\n", qUtf8Printable(ruta));
        std::exit(1);
    }
    f.write(("set sql dialect 1;\n" + sentencias.join("\n") + "\n").toUtf8());
    return ruta;
}

}  // namespace bench
