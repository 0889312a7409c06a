/*
 * Writes and reads a small text file of a cash customer's data, one byte per character with CRLF
 * line ends, saved through QSaveFile. CodificaWindows and DecodificaWindows map code points below
 * 0x80 and from 0xA0 to 0xFF straight to bytes, and bytes 0x80 to 0x9F through kAltos. Text with
 * no byte becomes '?'. Lee takes the first three lines, cut to their field widths; a file that
 * cannot be opened gives Hay false.
 */
#include "ClienteServidor/Facturacion/negocio/FicheroContado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "IBObjetos/core/FuncionesFicheros.h"

namespace FicheroContado {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page has none. The rest is Latin-1.
constexpr char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString Ruta(const QString& Carpeta) { return QDir(Carpeta).filePath(QLatin1String(kNombre)); }

QString RutaPrograma() { return Ruta(FuncionesFicheros::TemporalDalmuro()); }

// 'é' (U+00E9) becomes byte 0xE9, and U+0100 becomes '?'. Code points from 0x80 to 0x9F also
// become '?', because no table entry lies in that range.
QByteArray CodificaWindows(const QString& Texto) {
    QByteArray r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r.append(char(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kAltos[i] != 0 && kAltos[i] == u) b = char(0x80 + i);
        r.append(b);
    }
    return r;
}

QString DecodificaWindows(const QByteArray& Bytes) {
    QString r;
    r.reserve(Bytes.size());
    for (const char b : Bytes) {
        const auto u = static_cast<unsigned char>(b);
        // A byte whose entry is 0 reads as '?'.
        if (u >= 0x80 && u <= 0x9F) r.append(kAltos[u - 0x80] ? QChar(kAltos[u - 0x80]) : QChar(u'?'));
        else r.append(QChar(u));
    }
    return r;
}

QByteArray Texto(const QStringList& Lineas) {
    QByteArray r;
    // Every line, the last included, ends in CR LF.
    for (const QString& l : Lineas) r += CodificaWindows(l) + "\r\n";
    return r;
}

QByteArray TextoVentana(const TLineasContado& d) {
    return Texto({d.Nif, d.Denominacion, d.Direccion, d.Postal, d.Poblacion, d.Provincia, d.Pais});
}

QByteArray TextoDialogo(const QString& Nif, const QString& Denominacion, const QString& Direccion) {
    return Texto({Nif, Denominacion, Direccion});
}

void Escribe(const QString& Fichero, const QByteArray& Bytes) {
    // The folder is created first, so a missing temporary folder is not an error.
    QDir().mkpath(QFileInfo(Fichero).absolutePath());
    QSaveFile f(Fichero);
    // Any failed step throws with the path and error text; QSaveFile replaces the target only on
    // commit, so a failed write leaves the old file.
    if (!f.open(QIODevice::WriteOnly) || f.write(Bytes) != Bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Error de entrada/salida en %1:\n%2").arg(Fichero, f.errorString()).toStdString());
}

TContadoLeido Lee(const QString& Fichero) {
    TContadoLeido d;
    QFile f(Fichero);
    // Hay stays false and every field empty.
    if (!f.open(QIODevice::ReadOnly)) return d;
    d.Hay = true;
    QList<QByteArray> lineas = f.readAll().split('\n');
    // A missing line reads as empty; a trailing CR is dropped before decoding and cutting to the
    // width.
    auto linea = [&](int i, int ancho) {
        QByteArray b = lineas.value(i);
        if (b.endsWith('\r')) b.chop(1);
        return DecodificaWindows(b).left(ancho);
    };
    d.Nif = linea(0, kNif);
    d.Denominacion = linea(1, kDenominacion);
    d.Direccion = linea(2, kDireccion);
    return d;
}

void Borra(const QString& Fichero) { QFile::remove(Fichero); }

}  // namespace FicheroContado
