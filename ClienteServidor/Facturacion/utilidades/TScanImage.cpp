/*
 * Runs SANE's scanimage through QProcess and turns its output into either a list of sources or one
 * PNG page, with a message for the user on failure. Ejecuta is the single path both public calls
 * take: it starts the program, waits, and tells a program that never started apart from one that
 * exited with an error. LeeFuentes only parses text, so it is static and works on any captured
 * listing.
 */
#include "ClienteServidor/Facturacion/utilidades/TScanImage.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include "IBObjetos/core/FuncionesFicheros.h"

namespace {

// The last line scanimage wrote to its error output: its own reason ("open of device x failed").
QString UltimaLinea(const QByteArray& texto) {
    // Empty lines are skipped so a trailing newline does not become the last line. For example,
    // "x\nopen failed\n" gives "open failed".
    const QStringList lineas = QString::fromLocal8Bit(texto).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lineas.isEmpty() ? QString() : lineas.constLast().trimmed();
}

}  // namespace

bool TScanImage::Ejecuta(const QStringList& Argumentos, QByteArray& Salida, QString& Error) const {
    QProcess proceso;
    proceso.start(Programa, Argumentos);
    // Closing stdin lets the program see the end of its input at once.
    proceso.closeWriteChannel();
    // The window keeps painting while the page comes in.
    const int codigo = FuncionesFicheros::esperaProceso(proceso);
    // Checked before the exit code, since a program that never ran has no meaningful code.
    if (proceso.error() == QProcess::FailedToStart) {
        Error = QStringLiteral("No se Encuentra el Programa de Escaneo %1 ...").arg(Programa);
        return false;
    }
    Salida = proceso.readAllStandardOutput();
    if (codigo != 0) {
        const QString motivo = UltimaLinea(proceso.readAllStandardError());
        Error = QStringLiteral("No se ha Podido Escanear ...");
        if (!motivo.isEmpty()) Error += QLatin1Char('\n') + motivo;
        return false;
    }
    return true;
}

bool TScanImage::ListaFuentes(std::vector<FuenteEscaner>& Fuentes, QString& Error) const {
    QByteArray salida;
    if (!Ejecuta({QStringLiteral("-L")}, salida, Error)) return false;
    Fuentes = LeeFuentes(QString::fromLocal8Bit(salida));
    return true;
}

bool TScanImage::Escanea(QByteArray& Png, QString& Error) const {
    QStringList argumentos;
    // With no device chosen, -d is left out entirely.
    if (!Dispositivo.isEmpty()) argumentos << QStringLiteral("-d") << Dispositivo;
    argumentos << QStringLiteral("--format=png");
    QByteArray salida;
    if (!Ejecuta(argumentos, salida, Error)) return false;
    // An exit code of 0 with output that does not decode as PNG is still refused, and Png is left
    // untouched.
    if (QImage::fromData(salida, "PNG").isNull()) {
        Error = QStringLiteral("El Escáner no ha Devuelto Ninguna Imagen ...");
        return false;
    }
    Png = salida;
    return true;
}

std::vector<FuenteEscaner> TScanImage::LeeFuentes(const QString& Salida) {
    // device `test:0' is a Noname frontend-tester virtual device
    static const QRegularExpression linea(QStringLiteral("^device [`'](.+)' is a (.*)$"));
    std::vector<FuenteEscaner> fuentes;
    for (const QString& l : Salida.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = linea.match(l.trimmed());
        if (m.hasMatch()) fuentes.push_back({m.captured(1), m.captured(2).trimmed()});
    }
    return fuentes;
}
