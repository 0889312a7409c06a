// Outside readers that check printed output: qpdf, the poppler tools, zbarimg and Debian's
// python3 with openpyxl. Tests skip when a tool is missing (Hay(...) says so).
#pragma once

#include <QString>
#include <QStringList>

namespace pruebas {

struct Salida {
    int codigo = -1;  // exit code; -1 when it did not start or crashed
    QString texto;    // standard output
    QString errores;  // standard error
};

Salida Ejecuta(const QString& programa, const QStringList& argumentos, int segundos = 60);
bool Hay(const QString& programa);

// `pdftotext [-layout] fichero -`.
QString PdfATexto(const QString& pdf, bool layout = true);
// `qpdf --check`: true when the file is sound; the report in `informe`.
bool PdfCorrecto(const QString& pdf, QString* informe = nullptr);
int PaginasPdf(const QString& pdf);
// `pdftoppm -r ppp -png`: the PNG files of the pages, in order, in the folder.
QStringList PdfAPng(const QString& pdf, const QString& carpeta, int ppp = 150);
// `zbarimg --raw -q`: the decoded texts, one per code found.
QStringList LeeCodigos(const QString& png);
// Debian's python3 (openpyxl lives there, not in a user's own python).
QString Python3();
bool HayOpenpyxl();

}  // namespace pruebas
