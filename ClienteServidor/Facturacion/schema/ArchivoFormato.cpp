/*
 * Converts design rows to and from the fixed 720-byte records of a ".for" file, and reads or
 * writes whole files of them. Two offset tables, one for the texts and one for the 32-bit
 * integers, drive both directions through pointers to FilaDiseno members, so Registro and
 * LeeRegistro always share one layout. Escribe joins Registro's output for every row and writes it
 * in one go. Lee cuts the file into 720-byte pieces and passes each to LeeRegistro, keeping the
 * good rows with their record numbers and listing the bad ones and any trailing part.
 */
#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>

#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/print/ComandosPdf.h"

namespace {

// A text field: its name for error messages, the offset of its length byte, the most characters it
// holds, and the FilaDiseno member it maps to. It takes ancho + 1 bytes, so Texto at 113 with
// width 150 fills bytes 113 to 263, just before Linea at 264.
struct CampoTexto {
    const char* nombre;
    int offset;
    int ancho;
    QString FilaDiseno::*columna;
};

// A signed 32-bit field: four bytes from the offset, and the FilaDiseno member it maps to.
struct CampoEntero {
    int offset;
    qint32 FilaDiseno::*columna;
};

// The record layout; everything between the fields is reserved or padding.
const CampoTexto kTextos[] = {
    {"Genero", 8, 10, &FilaDiseno::Genero},
    {"Documento", 24, 15, &FilaDiseno::Documento},
    {"Parte", 40, 15, &FilaDiseno::Parte},
    {"Objeto", 56, 25, &FilaDiseno::Objeto},
    {"TablaFuente", 82, 30, &FilaDiseno::TablaFuente},
    {"Texto", 113, 150, &FilaDiseno::Texto},
    {"NombreCampo", 276, 50, &FilaDiseno::NombreCampo},
    {"Decimales", 327, 1, &FilaDiseno::Decimales},
    {"FontName", 329, 25, &FilaDiseno::FontName},
    {"FontStyle", 360, 50, &FilaDiseno::FontStyle},
    {"EpsonAncho", 411, 50, &FilaDiseno::EpsonAncho},
    {"EpsonEstilo", 462, 50, &FilaDiseno::EpsonEstilo},
    {"TipoPicture", 513, 25, &FilaDiseno::TipoPicture},
    {"Grafico", 539, 50, &FilaDiseno::Grafico},
    {"CuadroEstilo", 608, 50, &FilaDiseno::CuadroEstilo},
    {"CuadroColor", 668, 25, &FilaDiseno::CuadroColor},
    {"Justificado", 694, 25, &FilaDiseno::Justificado},
};

// Formato takes bytes 20 to 23, between Genero (8 to 18) and Documento (24 to 39). Justificado,
// the last text, ends at byte 719, which is the record's last byte.
const CampoEntero kEnteros[] = {
    {20, &FilaDiseno::Formato},     {264, &FilaDiseno::Linea},        {268, &FilaDiseno::Columna},
    {272, &FilaDiseno::Ancho},      {356, &FilaDiseno::FontSize},     {592, &FilaDiseno::Arriba},
    {596, &FilaDiseno::Izquierda},  {600, &FilaDiseno::Abajo},        {604, &FilaDiseno::Derecha},
    {660, &FilaDiseno::CuadroLapiz}, {664, &FilaDiseno::CuadroSombra},
};

// Sets the reason only when the caller asked for one, and returns false so that a failing check
// can be a single return.
bool Falla(QString* error, const QString& motivo) {
    if (error) *error = motivo;
    return false;
}

}  // namespace

// Starts from 720 zero bytes, so every byte that no field writes stays zero.
QByteArray ArchivoFormato::Registro(const FilaDiseno& fila) {
    QByteArray r(TamanoRegistro, '\0');
    char* p = r.data();
    for (const auto& c : kTextos) {
        // One byte per character in the code page, so the cut can be made on the bytes.
        const QByteArray bytes = ComandosPdf::CodificaWindows(fila.*c.columna).left(c.ancho);
        // The length byte holds the count after the cut. No width passes 150, so the count always
        // fits in one byte.
        p[c.offset] = static_cast<char>(bytes.size());
        std::copy(bytes.cbegin(), bytes.cend(), p + c.offset + 1);
    }
    // Written little-endian whatever the machine's byte order.
    for (const auto& c : kEnteros)
        qToLittleEndian<qint32>(fila.*c.columna, p + c.offset);
    return r;
}

bool ArchivoFormato::LeeRegistro(const QByteArray& registro, FilaDiseno& fila, QString* error) {
    if (registro.size() != TamanoRegistro)
        return Falla(error, QStringLiteral("El registro tiene %1 bytes y no %2").arg(registro.size()).arg(TamanoRegistro));
    const char* p = registro.constData();
    // Fields go into a fresh row, so the caller's row stays untouched when a later field fails; it
    // is copied out only at the end.
    FilaDiseno leida;
    for (const auto& c : kTextos) {
        // Read unsigned, so a length byte of 128 or more is compared as its real value (up to 255)
        // rather than as a negative number.
        const int largo = static_cast<unsigned char>(p[c.offset]);
        if (largo > c.ancho)
            return Falla(error, QStringLiteral("La longitud de %1 (%2) pasa de %3")
                                    .arg(QLatin1String(c.nombre))
                                    .arg(largo)
                                    .arg(c.ancho));
        leida.*c.columna = ComandosPdf::DecodificaWindows(QByteArray(p + c.offset + 1, largo));
    }
    for (const auto& c : kEnteros)
        leida.*c.columna = qFromLittleEndian<qint32>(p + c.offset);
    fila = leida;
    return true;
}

bool ArchivoFormato::Escribe(const QString& fichero, const std::vector<FilaDiseno>& filas, QString* error) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile f(fichero);
    if (!f.open(QIODevice::WriteOnly) && !f.open(QIODevice::WriteOnly))
        return Falla(error, QStringLiteral("No se puede crear %1: %2").arg(fichero, f.errorString()));
    QByteArray datos;
    // One buffer for the whole file: the row count times 720 bytes.
    datos.reserve(qsizetype(filas.size()) * TamanoRegistro);
    for (const FilaDiseno& fila : filas) datos += Registro(fila);
    if (f.write(datos) != datos.size()) {
        // The reason is taken before cancelWriting discards the temporary file.
        const QString motivo = f.errorString();
        f.cancelWriting();
        return Falla(error, QStringLiteral("No se puede escribir %1: %2").arg(fichero, motivo));
    }
    if (!f.commit()) return Falla(error, QStringLiteral("No se puede escribir %1: %2").arg(fichero, f.errorString()));
    return true;
}

bool ArchivoFormato::Lee(const QString& fichero, Lectura& lectura, QString* error) {
    // Cleared first, so a failure returns an empty reading rather than what an earlier call left.
    lectura = Lectura();
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly) && !f.open(QIODevice::ReadOnly))
        return Falla(error, QStringLiteral("No se puede abrir %1: %2").arg(fichero, f.errorString()));
    const QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Falla(error, QStringLiteral("No se puede leer %1: %2").arg(fichero, f.errorString()));
    // Only whole records are read. A 1500-byte file gives 2 records (1440 bytes) and a trailing 60
    // bytes, reported as "Registro 3: incompleto, 60 bytes al final del fichero".
    const qsizetype completos = datos.size() / TamanoRegistro;
    for (qsizetype i = 0; i < completos; ++i) {
        FilaDiseno fila;
        QString motivo;
        if (LeeRegistro(datos.mid(i * TamanoRegistro, TamanoRegistro), fila, &motivo))
        {
            lectura.Filas.push_back(fila);
            // Records count from 1, and Registros ties each stored row back to its place in the
            // file.
            lectura.Registros.push_back(int(i + 1));
        } else
            lectura.Errores << QStringLiteral("Registro %1: %2").arg(i + 1).arg(motivo);
    }
    if (const qsizetype resto = datos.size() % TamanoRegistro)
        lectura.Errores << QStringLiteral("Registro %1: incompleto, %2 bytes al final del fichero").arg(completos + 1).arg(resto);
    for (const QString& e : std::as_const(lectura.Errores))
        qCWarning(lcEsquema) << "Fichero de formato" << fichero << e;
    // True even when every record was bad. Only a file that cannot be opened or read gives false;
    // the caller judges Filas and Errores.
    return true;
}
