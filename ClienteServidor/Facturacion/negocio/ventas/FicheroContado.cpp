/*
 * Builds, writes, reads and removes the cash-customer file. Each line is encoded on its own and
 * ended with CR LF. The file is written through a QSaveFile, so a failed write leaves any earlier
 * file in place. It is read back by splitting on LF and dropping a trailing CR.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/FicheroContado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/print/ComandosPdf.h"

namespace FicheroContado {

QString Ruta(const QString& Carpeta) { return QDir(Carpeta).filePath(QLatin1String(kNombre)); }

QString RutaPrograma() { return Ruta(FuncionesFicheros::TemporalDalmuro()); }

QByteArray Texto(const QStringList& Lineas) {
    QByteArray r;
    // Every line gets its own CR LF, the last one too, so three values give three CR LF pairs.
    for (const QString& l : Lineas) r += ComandosPdf::CodificaWindows(l) + "\r\n";
    return r;
}

QByteArray TextoVentana(const TLineasContado& d) {
    return Texto({d.Nif, d.Denominacion, d.Direccion, d.Postal, d.Poblacion, d.Provincia, d.Pais});
}

QByteArray TextoDialogo(const QString& Nif, const QString& Denominacion, const QString& Direccion) {
    return Texto({Nif, Denominacion, Direccion});
}

void Escribe(const QString& Fichero, const QByteArray& Bytes) {
    // The folder is created first so that opening the file cannot fail because the path is
    // missing.
    QDir().mkpath(QFileInfo(Fichero).absolutePath());
    QSaveFile f(Fichero);
    if (!f.open(QIODevice::WriteOnly) || f.write(Bytes) != Bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Error de entrada/salida en %1:\n%2").arg(Fichero, f.errorString()).toStdString());
}

TContadoLeido Lee(const QString& Fichero) {
    TContadoLeido d;
    QFile f(Fichero);
    // A missing or unreadable file gives Hay false with empty texts rather than an error.
    if (!f.open(QIODevice::ReadOnly)) return d;
    d.Hay = true;
    QList<QByteArray> lineas = f.readAll().split('\n');
    auto linea = [&](int i, int ancho) {
        // value() gives an empty array for a line the file lacks, so a file of one or two lines
        // still reads, with empty texts for the rest.
        QByteArray b = lineas.value(i);
        if (b.endsWith('\r')) b.chop(1);
        return ComandosPdf::DecodificaWindows(b).left(ancho);
    };
    d.Nif = linea(0, kNif);
    d.Denominacion = linea(1, kDenominacion);
    d.Direccion = linea(2, kDireccion);
    return d;
}

void Borra(const QString& Fichero) { QFile::remove(Fichero); }

}  // namespace FicheroContado
