/*
 * Reads and writes the long texts of budget items through TDMProcesos' picture store, keyed by a
 * kind and a key string. Reads go straight through LeeTextoGrafico and drop the single empty line
 * that an empty text comes back as. Writes pass through a temporary file because GrabaGrafico
 * takes a file name. CopiaMaestro is a read of the master text followed by a write of the line's
 * copy. PartirLineas is separate: it only word-wraps.
 */
#include "ClienteServidor/Facturacion/orders/TextosPartidas.h"

#include <QDir>
#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "IBObjetos/core/FuncionesFicheros.h"

namespace {

// A text stored empty reads back as one empty line.
QStringList SinVacio(QStringList l) {
    // {""} becomes {}, but {"", ""} is kept as two empty lines.
    if (l.size() == 1 && l.first().isEmpty()) l.clear();
    return l;
}

}  // namespace

TextosPartidas::TextosPartidas(TDMProcesos& procesos) : procesos_(procesos) {}

QString TextosPartidas::TipoMaestro(int Idioma) {
    switch (Idioma) {
        case 1: return QStringLiteral("PartidasIn");
        case 2: return QStringLiteral("PartidasFr");
        default: return QStringLiteral("Partidas");
    }
}

QString TextosPartidas::TipoLinea() { return QStringLiteral("PartidaDoc"); }

// Fixed notation with 0 decimals: 1234.0 gives "1234" and 12.6 gives "13".
QString TextosPartidas::ClaveLinea(double Primario) { return QString::number(Primario, 'f', 0); }

QStringList TextosPartidas::LeeMaestro(const QString& Partida, int Idioma) {
    QStringList t;
    // The item code is trimmed before the lookup, so trailing blanks from a fixed-width field
    // still match.
    procesos_.LeeTextoGrafico(TipoMaestro(Idioma), Partida.trimmed(), t);
    return SinVacio(t);
}

QStringList TextosPartidas::LeeLinea(double Primario) {
    QStringList t;
    procesos_.LeeTextoGrafico(TipoLinea(), ClaveLinea(Primario), t);
    return SinVacio(t);
}

bool TextosPartidas::GuardaLinea(double Primario, const QStringList& Texto) {
    // The store takes a file: the transfer file of the temporary folder.
    const QString carpeta = FuncionesFicheros::TemporalDalmuro();
    QDir().mkpath(carpeta);
    const QString fichero = QDir(carpeta).filePath(QStringLiteral("Dalmuro.Art"));
    QFile f(fichero);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcPedidos, "Pedidos: no se pudo escribir %s: %s", qUtf8Printable(fichero),
                  qUtf8Printable(f.errorString()));
        return false;
    }
    // {"a","b"} is written as "a\nb\n"; an empty list writes an empty file.
    const QString texto = Texto.isEmpty() ? QString() : Texto.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const bool escrito = f.write(texto.toUtf8()) >= 0 && f.flush();
    f.close();
    // The store is called only after the write and flush succeed. The file is removed whether or
    // not it was stored.
    const bool grabado = escrito && procesos_.GrabaGrafico(TipoLinea(), ClaveLinea(Primario), true, fichero);
    QFile::remove(fichero);
    if (!grabado)
        qCWarning(lcPedidos, "Pedidos: el texto de la partida de la línea %s no se guardó",
                  qUtf8Printable(ClaveLinea(Primario)));
    return grabado;
}

bool TextosPartidas::CopiaMaestro(const QString& Partida, double Primario, int Idioma) {
    return GuardaLinea(Primario, LeeMaestro(Partida, Idioma));
}

QStringList TextosPartidas::PartirLineas(const QStringList& Texto, int Ancho) {
    if (Ancho <= 0) return Texto;
    QStringList r;
    for (QString linea : Texto) {
        while (linea.size() > Ancho) {
            // The backward search includes position Ancho. With Ancho 10, "abcd efghij klm" has
            // its last space at or before 10 at index 4, giving "abcd" and then "efghij klm". A
            // result of -1 (no space) or 0 (space at the start) cuts hard at Ancho.
            qsizetype corte = linea.lastIndexOf(QLatin1Char(' '), Ancho);
            if (corte <= 0) corte = Ancho;
            r << linea.left(corte).trimmed();
            // Trimming drops the space at the cut, so no piece starts or ends with it.
            linea = linea.mid(corte).trimmed();
        }
        r << linea;
    }
    return r;
}
