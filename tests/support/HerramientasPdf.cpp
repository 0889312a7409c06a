/*
 * Wraps command-line tools for tests that inspect PDFs and images. Ejecuta runs a program with a
 * time limit and collects its output and exit code. The other functions build the arguments for
 * pdftotext, qpdf, pdftoppm, zbarimg and python3 and read their answers. Hay tells whether a tool
 * can be run.
 */
#include "tests/support/HerramientasPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace pruebas {

Salida Ejecuta(const QString& programa, const QStringList& argumentos, int segundos) {
    Salida s;
    QProcess p;
    p.start(programa, argumentos);
    // A program that has not started within ten seconds gives back s exactly as it was
    // default-constructed.
    if (!p.waitForStarted(10000)) return s;
    // Closing stdin keeps a tool that reads its input from waiting forever.
    p.closeWriteChannel();
    // On timeout the process is killed and waited for, and the untouched result is returned, so a
    // hung tool's partial output is never read.
    if (!p.waitForFinished(segundos * 1000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    s.texto = QString::fromUtf8(p.readAllStandardOutput());
    s.errores = QString::fromUtf8(p.readAllStandardError());
    // A crash counts as -1 rather than whatever exit code is left.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return s;
}

bool Hay(const QString& programa) {
    // A program counts as present if it is found on PATH or is itself the path of an executable
    // file.
    return !QStandardPaths::findExecutable(programa).isEmpty() || QFileInfo(programa).isExecutable();
}

QString PdfATexto(const QString& pdf, bool layout) {
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    // '-' as the output file sends the text to standard output, which Ejecuta collects.
    args << pdf << QStringLiteral("-");
    return Ejecuta(QStringLiteral("pdftotext"), args).texto;
}

bool PdfCorrecto(const QString& pdf, QString* informe) {
    const Salida s = Ejecuta(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    if (informe) *informe = s.texto + s.errores;
    // qpdf's exit code alone decides the result; the report gets both streams.
    return s.codigo == 0;
}

int PaginasPdf(const QString& pdf) {
    const Salida s = Ejecuta(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf});
    // Gives -1 when qpdf fails; otherwise, the page count it prints.
    return s.codigo == 0 ? s.texto.trimmed().toInt() : -1;
}

QStringList PdfAPng(const QString& pdf, const QString& carpeta, int ppp) {
    const QString prefijo = QDir(carpeta).filePath(QStringLiteral("pagina"));
    // pdftoppm writes numbered pagina files under the prefix. Its result is not checked; the list
    // comes from the PNG files found in the folder, sorted by name.
    Ejecuta(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-png"), pdf, prefijo});
    QStringList pngs;
    for (const QFileInfo& f : QDir(carpeta).entryInfoList({QStringLiteral("pagina*.png")},
                                                          QDir::Files, QDir::Name))
        pngs << f.absoluteFilePath();
    return pngs;
}

QStringList LeeCodigos(const QString& png) {
    const Salida s = Ejecuta(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    // With --raw, each decoded code's data is printed alone on its own line; empty lines are
    // dropped.
    return s.texto.split('\n', Qt::SkipEmptyParts);
}

QString Python3() {
    const QString debian = QStringLiteral("/usr/bin/python3");
    // Prefers the system path and otherwise relies on PATH to find python3.
    return QFileInfo(debian).isExecutable() ? debian : QStringLiteral("python3");
}

bool HayOpenpyxl() {
    // openpyxl counts as available when importing it exits with code 0.
    return Ejecuta(Python3(), {QStringLiteral("-c"), QStringLiteral("import openpyxl")}).codigo == 0;
}

}  // namespace pruebas
