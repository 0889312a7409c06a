// The engine alone doing a schema run's work: the captured statements executed one by one on
// Firebird's bare object API, each in its own transaction and committed, as the run commits them.
// The database file is written the way the run writes it: forced writes off while the statements
// run, then on again and the file synced. A statement the engine rejects stops the benchmark:
// a replay that skips work compares nothing.
#pragma once

#include <firebird/Interface.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Credentials.h"

namespace bench {

// A schema run of a benchmark works in a private folder, with the starting data beside the program
// and the initial password of a new company, and records the messages instead of showing them.
inline void PreparaEntornoEsquema(const QString& carpetaPrivada) {
    qputenv("DALMURO_DIR", carpetaPrivada.toLocal8Bit());
    if (!qEnvironmentVariableIsSet("DALMURO_DATOS_INICIALES"))
        qputenv("DALMURO_DATOS_INICIALES",
                QDir(QCoreApplication::applicationDirPath() + "/../bin/datos").absolutePath().toLocal8Bit() + "/");
    if (!qEnvironmentVariableIsSet("DALMURO_PALABRA_PASO_INICIAL")) qputenv("DALMURO_PALABRA_PASO_INICIAL", "a");
    core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
}

inline Firebird::IMaster* master() { return Firebird::fb_get_master_interface(); }

// Attaches (or creates) with the administrator's credentials and the given forced-writes mode.
inline Firebird::IAttachment* Adjunta(Firebird::ThrowStatusWrapper& st, const QString& ruta, bool crea, bool forzada) {
    const fb::Credentials cred = fb::Credentials::administrator();
    Firebird::IXpbBuilder* dpb =
        master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, cred.user.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_password, cred.password.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(&st, isc_dpb_sql_dialect, 1);
    dpb->insertInt(&st, isc_dpb_force_write, forzada ? 1 : 0);
    if (crea) dpb->insertString(&st, isc_dpb_set_db_charset, "ISO8859_1");
    Firebird::IProvider* prov = master()->getDispatcher();
    const QByteArray nombre = ruta.toUtf8();
    Firebird::IAttachment* att =
        crea ? prov->createDatabase(&st, nombre.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st))
             : prov->attachDatabase(&st, nombre.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    prov->release();
    return att;
}

// Runs the statements on the database at ruta (created first when crea), with forced writes off.
// Exits the program when the engine rejects one.
inline void Ejecuta(const QString& ruta, const QStringList& sentencias, bool crea) {
    Firebird::ThrowStatusWrapper st(master()->getStatus());
    Firebird::IAttachment* att = Adjunta(st, ruta, crea, false);
    int rechazadas = 0;
    for (const QString& sql : sentencias) {
        const QByteArray texto = sql.toUtf8();
        Firebird::ITransaction* tra = att->startTransaction(&st, 0, nullptr);
        try {
            att->execute(&st, tra, 0, texto.constData(), 1, nullptr, nullptr, nullptr, nullptr);
            tra->commit(&st);
        } catch (const Firebird::FbException& e) {
            char msg[512];
            master()->getUtilInterface()->formatStatus(msg, sizeof msg, e.getStatus());
            std::fprintf(stderr, "Sentencia rechazada al reproducir: %s\n%s\n", msg, texto.constData());
            tra->rollback(&st);
            ++rechazadas;
        }
    }
    att->detach(&st);
    st.dispose();
    if (rechazadas > 0) {
        std::fprintf(stderr, "El motor rechazó %d de %lld sentencias: la comparación no vale\n", rechazadas,
                     static_cast<long long>(sentencias.size()));
        std::exit(1);
    }
}

// Forced writes on again, and what the system still holds of the file written to the disk.
inline void Termina(const QString& ruta) {
    Firebird::ThrowStatusWrapper st(master()->getStatus());
    Adjunta(st, ruta, false, true)->detach(&st);
    st.dispose();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly) || ::fsync(f.handle()) != 0) {
        std::fprintf(stderr, "No se pudo escribir en disco %s\n", qUtf8Printable(ruta));
        std::exit(1);
    }
}

}  // namespace bench
