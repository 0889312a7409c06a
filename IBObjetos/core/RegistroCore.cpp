#include "IBObjetos/core/RegistroCore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/Reloj.h"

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
    const QString linea = QStringLiteral("%1 %2 %3: %4\n")
                              .arg(Reloj::ahora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                   QString::fromLatin1(nivel(tipo)),
                                   QString::fromLatin1(contexto.category ? contexto.category : "default"), texto);
    const QByteArray bytes = linea.toUtf8();
    QMutexLocker bloqueo(&cerrojo());
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    QFile f(FicheroRegistro::fichero());
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write(bytes);
    // A log file that cannot be written still leaves the line on stderr.
    if (tipo == QtFatalMsg) std::abort();
}

}  // namespace

void FicheroRegistro::instala() { qInstallMessageHandler(escribe); }

QString FicheroRegistro::carpeta() {
    const QString c = FuncionesFicheros::TemporalDalmuro();
    QDir().mkpath(c);
    return c;
}

QString FicheroRegistro::fichero() {
    return carpeta() + QStringLiteral("Dalmuro-%1.log").arg(Reloj::hoy().toString(QStringLiteral("yyyyMMdd")));
}

}  // namespace core
