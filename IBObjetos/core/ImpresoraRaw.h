// The one way raw bytes reach a ticket or kitchen printer or a cash drawer: a CUPS raw queue
// (the job goes to "lp -o raw" on its standard input, run with an argument list, no shell), or a
// device file when the printer is given as a path.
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
