#include "IBObjetos/core/RegistroCore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Error.h"

Q_LOGGING_CATEGORY(lcCore, "dalmuro.core")

namespace core {

namespace {

QMutex& cerrojo() {
    static QMutex m;
    return m;
}

const char* nivel(QtMsgType tipo) {
    switch (tipo) {
        case QtDebugMsg: return "debug";
        case QtInfoMsg: return "info";
        case QtWarningMsg: return "aviso";
        case QtCriticalMsg: return "error";
        case QtFatalMsg: return "fatal";
    }
    return "?";
}

void escribe(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    const QString linea =
        QStringLiteral("%1 %2 %3: %4\n")
            .arg(Reloj::ahora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromLatin1(nivel(tipo)),
                 QString::fromLatin1(contexto.category ? contexto.category : "default"), texto);
    const QByteArray bytes = linea.toUtf8();
    // Finding the folder or opening the file may log a message itself: that one goes to stderr
    // only, instead of coming back here and waiting on the lock this thread already holds.
    thread_local bool dentro = false;
    if (dentro) {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    } else {
        dentro = true;
        QMutexLocker bloqueo(&cerrojo());
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
        QFile f(FicheroRegistro::fichero());
        if (f.open(QIODevice::Append | QIODevice::Text)) f.write(bytes);
        // A log file that cannot be written still leaves the line on stderr.
        dentro = false;
    }
    if (tipo == QtFatalMsg) std::abort();
}

}  // namespace

QtMessageHandler FicheroRegistro::instala() { return qInstallMessageHandler(escribe); }

QString FicheroRegistro::carpeta() {
    const QString c = FuncionesFicheros::TemporalDalmuro();
    QDir().mkpath(c);
    return c;
}

QString FicheroRegistro::fichero() {
    return carpeta() + QStringLiteral("Dalmuro-%1.log").arg(Reloj::hoy().toString(QStringLiteral("yyyyMMdd")));
}

QString TextoExcepcion(const std::exception& e) {
    if (const auto* f = dynamic_cast<const fb::Error*>(&e)) return f->message();
    return QString::fromUtf8(e.what());
}

QString TextoExcepcionActual() {
    // Only names the exception in hand: the caller, inside its own catch, logs or shows it.
    try {
        throw;
    } catch (const std::exception& e) {
        return TextoExcepcion(e);
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
}

}  // namespace core
