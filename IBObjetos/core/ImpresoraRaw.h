// The one way raw bytes reach a ticket or kitchen printer or a cash drawer: a CUPS raw queue
// (the job goes to "lp -o raw" on its standard input, run with an argument list, no shell), or a
// device file when the printer is given as a path. Texts reach it through the printer's code page
// (a setting per printer, PC858 when none is set); bytes go as they are.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

class ImpresoraRaw {
public:
    // A destination starting with "/" is a device file; anything else names a CUPS queue.
    explicit ImpresoraRaw(QString destino, QString programaLp = QStringLiteral("lp"));

    bool esDispositivo() const { return destino_.startsWith('/'); }
    // One job named `documento`; true when every byte was handed over.
    bool imprime(const QByteArray& datos, const QString& documento = QStringLiteral("Printer Test"));
    // The text in this printer's code page, as one job.
    bool imprimeTexto(const QString& texto, const QString& documento = QStringLiteral("Printer Test"));
    QByteArray codifica(const QString& texto) const;

    // The code page of a printer (queue name or device path): item "PaginasCodigos/<printer>"
    // of "Dalmuro.Ini"; PC858 when it is not set or names no known page.
    static QString paginaCodigos(const QString& destino);
    static void ponPaginaCodigos(const QString& destino, const QString& pagina);
    QString error() const { return error_; }

    static QStringList argumentosLp(const QString& cola, const QString& documento);

private:
    bool aDispositivo(const QByteArray& datos);
    bool aCola(const QByteArray& datos, const QString& documento);

    QString destino_;
    QString programaLp_;
    QString error_;
};

}  // namespace core
