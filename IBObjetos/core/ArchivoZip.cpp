/*
 * Reads and writes zip archives with zlib, keeping to the single-disk form whose sizes and offsets
 * fit in 32-bit fields. The constructor opens the file read-only and loads the central directory
 * into entradas_, recording inicioDirectorio_ as the limit every entry's data must stay below.
 * vuelca streams one entry, stored or deflated, to a callback in blocks and checks its size and
 * CRC; lee gathers the bytes in memory, and extrae writes matching entries into a folder. The
 * static escribe builds a new archive from files, deflating each one and patching its local header
 * once the CRC and sizes are known.
 */
#include "IBObjetos/core/ArchivoZip.h"

#include <zlib.h>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <memory>

#include "IBObjetos/core/RegistroCore.h"

namespace core {

namespace {

// Each record begins with one of these values, compared with the record's first four bytes as read
// by u32.
constexpr quint32 kFirmaLocal = 0x04034b50;
constexpr quint32 kFirmaCentral = 0x02014b50;
constexpr quint32 kFirmaFin = 0x06054b50;
constexpr qint64 kLimite = 0xFFFFFFFFLL;  // what a 32-bit field holds
// The size of every read block and every zlib output buffer: 256 * 1024 = 262144 bytes.
constexpr qsizetype kBloque = 256 * 1024;
// The bit in marcas that marks a UTF-8 name; escribe sets it only for names with a byte of 0x80 or
// more.
constexpr quint16 kNombreUtf8 = 0x800;
// An entry read whole into memory; the backups go through extrae, which streams.
constexpr quint32 kMaximoEnMemoria = 1024u * 1024u * 1024u;

// Little-endian reads with no bounds check, so callers check sizes first; bytes 0x34 0x12 give
// 0x1234.
quint16 u16(const QByteArray& b, qsizetype p) { return quint16(uchar(b[p]) | uchar(b[p + 1]) << 8); }
quint32 u32(const QByteArray& b, qsizetype p) { return quint32(u16(b, p)) | quint32(u16(b, p + 2)) << 16; }

// Appends v as little-endian bytes, the order u16 and u32 read back.
void pon16(QByteArray& b, quint16 v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
}
void pon32(QByteArray& b, quint32 v) {
    pon16(b, quint16(v & 0xFFFF));
    pon16(b, quint16(v >> 16));
}

// The running zlib CRC-32; crcDe(0, nullptr, 0) gives the starting value, and the uInt cast holds
// because callers pass at most one kBloque.
quint32 crcDe(quint32 crc, const char* datos, qsizetype n) {
    return quint32(crc32(crc, reinterpret_cast<const Bytef*>(datos), uInt(n)));
}

// The MS-DOS time and date of the headers; before 1980 there is none.
void fechaDos(const QDateTime& momento, quint16& hora, quint16& fecha) {
    // Invalid moments and years before 1980 become midnight on the first day of 1980, the smallest
    // value the fields can hold.
    const QDateTime m = momento.isValid() && momento.date().year() >= 1980 ? momento.toLocalTime()
                                                                           : QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    // Seconds are stored in two-second steps: 14:30:45 gives 14<<11 | 30<<5 | 22 = 29654.
    hora = quint16(m.time().hour() << 11 | m.time().minute() << 5 | m.time().second() / 2);
    fecha = quint16((m.date().year() - 1980) << 9 | m.date().month() << 5 | m.date().day());
}

// "*" and "?" as wildcards, the rest as it stands.
QRegularExpression comodin(const QString& patron) {
    // "*.bak" becomes ".*\.bak", anchored and case-insensitive, so "COPIA.BAK" matches and
    // "a.bak.old" does not.
    QString re;
    for (const QChar c : patron) {
        if (c == QLatin1Char('*'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re), QRegularExpression::CaseInsensitiveOption);
}

// A name the extraction may write: one file name, no folder, nothing that climbs out.
bool nombreLlano(const QString& n) {
    // Rejects empty names, "." and "..", both kinds of separator and NUL, so the target path stays
    // inside the destination folder.
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/')) &&
           !n.contains(QLatin1Char('\\')) && !n.contains(QChar(0));
}

QString baseDe(const QString& n) {
    // With no separator lastIndexOf gives -1 and mid(0) returns the whole name.
    const qsizetype barra = std::max(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    return n.mid(barra + 1);
}

// A short write throws before commit, so QSaveFile leaves the target file as it was.
void escribeTodo(QSaveFile& salida, const char* datos, qsizetype n) {
    if (salida.write(datos, n) != n)
        throw ErrorZip(QStringLiteral("No se puede escribir %1: %2").arg(salida.fileName(), salida.errorString()));
}
void escribeTodo(QSaveFile& salida, const QByteArray& b) { escribeTodo(salida, b.constData(), b.size()); }

// Negative window bits make raw deflate with no zlib header or trailer, the form zip entry data
// takes; deflateEnd runs only when the init succeeded.
struct Deflador {
    z_stream z{};
    bool iniciado = false;
    Deflador() {
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw ErrorZip(QStringLiteral("No se puede preparar la compresión"));
        iniciado = true;
    }
    ~Deflador() {
        if (iniciado) deflateEnd(&z);
    }
};

// The raw inflate counterpart, also released only when initialised.
struct Inflador {
    z_stream z{};
    bool iniciado = false;
    Inflador() {
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            throw ErrorZip(QStringLiteral("No se puede preparar la descompresión"));
        iniciado = true;
    }
    ~Inflador() {
        if (iniciado) inflateEnd(&z);
    }
};

QString grande(const QString& que) { return QStringLiteral("%1 ocupa 4 GB o más: no cabe en un archivo zip").arg(que); }

}  // namespace

// The directory is read here, so a constructed object always has its entries loaded, and any
// failure throws ErrorZip.
ArchivoZip::ArchivoZip(const QString& ruta) : ruta_(ruta), fichero_(ruta) {
    if (!QFileInfo(ruta).isFile() || !fichero_.open(QIODevice::ReadOnly))
        throw ErrorZip(QStringLiteral("No se puede abrir el archivo %1: %2")
                           .arg(ruta, QFileInfo::exists(ruta) ? fichero_.errorString() : QStringLiteral("no existe")));
    leeDirectorio();
}

// Always throws; an empty entrada means the archive as a whole is damaged.
void ArchivoZip::danado(const QString& entrada) const {
    if (entrada.isEmpty()) throw ErrorZip(QStringLiteral("%1 no es un archivo zip o está dañado").arg(ruta_));
    throw ErrorZip(QStringLiteral("La entrada %1 del archivo %2 está dañada").arg(entrada, ruta_));
}

void ArchivoZip::leeDirectorio() {
    const qint64 total = fichero_.size();
    // The end record is in the last 64 KB (it may carry a comment); searched from the end.
    const qint64 cola = std::min<qint64>(total, 22 + 0xFFFF);
    // The tail is shorter than 22 bytes only when the file itself is, and then it cannot be a zip
    // archive.
    if (cola < 22 || !fichero_.seek(total - cola)) danado();
    const QByteArray fin = fichero_.read(cola);
    if (fin.size() != cola) danado();
    qsizetype p = -1;
    // Scans backward from the last spot a 22-byte record fits and takes the first signature whose
    // comment length stays inside the bytes read, so a signature that ends up inside the comment
    // is skipped.
    for (qsizetype i = fin.size() - 22; i >= 0; --i)
        if (u32(fin, i) == kFirmaFin && i + 22 + u16(fin, i + 20) <= fin.size()) {
            p = i;
            break;
        }
    if (p < 0) danado();
    const qint64 posicionFin = total - cola + p;
    const quint16 disco = u16(fin, p + 4), discoDirectorio = u16(fin, p + 6);
    const quint16 enDisco = u16(fin, p + 8), cuantas = u16(fin, p + 10);
    const quint32 largo = u32(fin, p + 12), inicio = u32(fin, p + 16);
    // Any of the 0xFFFF / 0xFFFFFFFF values means the real figures live elsewhere, and a disk
    // number other than 0 means several disks; both forms are refused.
    if (cuantas == 0xFFFF || largo == 0xFFFFFFFF || inicio == 0xFFFFFFFF || disco != 0 || discoDirectorio != 0 ||
        enDisco != cuantas)
        throw ErrorZip(
            QStringLiteral("%1 es un archivo zip de una forma no admitida (de 4 GB o más, o en varios discos)")
                .arg(ruta_));
    // The directory must end before the end record, or the offsets are forged or truncated.
    if (qint64(inicio) + largo > posicionFin || !fichero_.seek(inicio)) danado();
    const QByteArray dir = fichero_.read(largo);
    if (dir.size() != qsizetype(largo)) danado();
    inicioDirectorio_ = inicio;

    qsizetype q = 0;
    entradas_.reserve(cuantas);
    for (int i = 0; i < cuantas; ++i) {
        // Each central record has 46 fixed bytes, followed by the name, extra and comment whose
        // lengths sit at offsets 28, 30 and 32.
        if (q + 46 > dir.size() || u32(dir, q) != kFirmaCentral) danado();
        EntradaZip e;
        e.marcas = u16(dir, q + 8);
        e.metodo = u16(dir, q + 10);
        e.crc = u32(dir, q + 16);
        e.comprimido = u32(dir, q + 20);
        e.tamano = u32(dir, q + 24);
        const quint16 largoNombre = u16(dir, q + 28);
        const qsizetype siguiente = q + 46 + largoNombre + u16(dir, q + 30) + u16(dir, q + 32);
        e.local = u32(dir, q + 42);
        // The 30-byte local header at e.local must fit before the directory, which vuelca relies
        // on.
        if (siguiente > dir.size() || qint64(e.local) + 30 > inicioDirectorio_) danado();
        const QByteArray nombre = dir.mid(q + 46, largoNombre);
        // Names are UTF-8 when flagged, else the old DOS code page (Latin-1 is near enough).
        e.nombre = e.marcas & kNombreUtf8 ? QString::fromUtf8(nombre) : QString::fromLatin1(nombre);
        entradas_.push_back(std::move(e));
        q = siguiente;
    }
}

QStringList ArchivoZip::nombres() const {
    QStringList n;
    for (const EntradaZip& e : entradas_) n << e.nombre;
    return n;
}

// Linear and case-insensitive; with duplicate names the first entry wins.
const EntradaZip* ArchivoZip::busca(const QString& nombre) const {
    for (const EntradaZip& e : entradas_)
        if (e.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

// The start of the data is taken from the local header, whose name and extra lengths can differ
// from the central ones. Data reaches destino before the final size and CRC check, so a throw can
// follow partial output, and callers must discard it.
void ArchivoZip::vuelca(const EntradaZip& e, const std::function<void(const char*, qsizetype)>& destino) const {
    // Bit 0 of marcas marks an encrypted entry.
    if (e.marcas & 1) throw ErrorZip(QStringLiteral("La entrada %1 del archivo %2 está cifrada").arg(e.nombre, ruta_));
    if (e.metodo != 0 && e.metodo != Z_DEFLATED)
        throw ErrorZip(
            QStringLiteral("La entrada %1 del archivo %2 usa una compresión no admitida").arg(e.nombre, ruta_));
    if (!fichero_.seek(e.local)) danado(e.nombre);
    const QByteArray cabecera = fichero_.read(30);
    if (cabecera.size() != 30 || u32(cabecera, 0) != kFirmaLocal) danado(e.nombre);
    const qint64 inicio = qint64(e.local) + 30 + u16(cabecera, 26) + u16(cabecera, 28);
    if (inicio + e.comprimido > inicioDirectorio_ || !fichero_.seek(inicio)) danado(e.nombre);

    quint32 crc = crcDe(0, nullptr, 0);
    qint64 salida = 0;
    qint64 pendiente = e.comprimido;
    const auto entrega = [&](const char* datos, qsizetype n) {
        salida += n;
        // Never more than the directory says: a forged size cannot fill the disk.
        if (salida > e.tamano) danado(e.nombre);
        crc = crcDe(crc, datos, n);
        destino(datos, n);
    };
    if (e.metodo == 0) {
        // A stored entry must have matching sizes, since its bytes are copied as they are.
        if (e.comprimido != e.tamano) danado(e.nombre);
        while (pendiente > 0) {
            const QByteArray trozo = fichero_.read(std::min<qint64>(pendiente, kBloque));
            if (trozo.isEmpty()) danado(e.nombre);
            pendiente -= trozo.size();
            entrega(trozo.constData(), trozo.size());
        }
    } else {
        Inflador inf;
        QByteArray fuera(kBloque, Qt::Uninitialized);
        QByteArray trozo;  // alive until zlib has taken all of it
        int r = Z_OK;
        while (r != Z_STREAM_END) {
            // New input is read only after zlib has used up the last chunk, which is why trozo
            // lives outside the loop.
            if (inf.z.avail_in == 0) {
                if (pendiente == 0) danado(e.nombre);  // the stream ends before its end mark
                trozo = fichero_.read(std::min<qint64>(pendiente, kBloque));
                if (trozo.isEmpty()) danado(e.nombre);
                pendiente -= trozo.size();
                inf.z.next_in = reinterpret_cast<Bytef*>(trozo.data());
                inf.z.avail_in = uInt(trozo.size());
            }
            inf.z.next_out = reinterpret_cast<Bytef*>(fuera.data());
            inf.z.avail_out = uInt(fuera.size());
            r = inflate(&inf.z, Z_NO_FLUSH);
            // Z_BUF_ERROR only asks for more input; anything else but progress is damage.
            if (r != Z_OK && r != Z_STREAM_END && !(r == Z_BUF_ERROR && inf.z.avail_in == 0)) danado(e.nombre);
            // hecho is how much of fuera this inflate call filled.
            const qsizetype hecho = fuera.size() - qsizetype(inf.z.avail_out);
            if (hecho > 0) entrega(fuera.constData(), hecho);
        }
    }
    // Short output or a CRC mismatch counts as damage even after every byte was delivered.
    if (salida != e.tamano || crc != e.crc) danado(e.nombre);
}

QByteArray ArchivoZip::lee(const EntradaZip& e) const {
    // kMaximoEnMemoria is 1 GiB; larger entries must go through extrae.
    if (e.tamano > kMaximoEnMemoria)
        throw ErrorZip(
            QStringLiteral("La entrada %1 del archivo %2 es demasiado grande para leerla").arg(e.nombre, ruta_));
    QByteArray contenido;
    contenido.reserve(qsizetype(e.tamano));
    vuelca(e, [&contenido](const char* d, qsizetype n) { contenido.append(d, n); });
    return contenido;
}

QStringList ArchivoZip::extrae(const QString& patron, const QString& carpeta) const {
    // The pattern is matched against the part after the last separator, but the whole name must be
    // plain, so "copias/x.bak" matching "*.bak" aborts the call.
    const QRegularExpression re = comodin(patron);
    std::vector<const EntradaZip*> elegidas;
    // Every match is checked before anything is written, so a bad name leaves the folder
    // untouched.
    for (const EntradaZip& e : entradas_) {
        if (!re.match(baseDe(e.nombre)).hasMatch()) continue;
        if (!nombreLlano(e.nombre))
            throw ErrorZip(QStringLiteral("La entrada %1 del archivo %2 no es un nombre de fichero sin carpeta: "
                                          "no se extrae nada")
                               .arg(e.nombre, ruta_));
        elegidas.push_back(&e);
    }
    if (!QDir().mkpath(carpeta)) throw ErrorZip(QStringLiteral("No se puede crear la carpeta %1").arg(carpeta));
    const QDir destino(carpeta);
    QStringList escritos;
    // Each file is committed on its own, so a failure partway leaves the earlier files written.
    for (const EntradaZip* e : elegidas) {
        const QString ruta = destino.filePath(e->nombre);
        QSaveFile salida(ruta);
        if (!salida.open(QIODevice::WriteOnly))
            throw ErrorZip(QStringLiteral("No se puede escribir %1: %2").arg(ruta, salida.errorString()));
        vuelca(*e, [&salida](const char* d, qsizetype n) { escribeTodo(salida, d, n); });
        if (!salida.commit())
            throw ErrorZip(QStringLiteral("No se puede escribir %1: %2").arg(ruta, salida.errorString()));
        escritos << ruta;
    }
    return escritos;
}

void ArchivoZip::escribe(const QString& archivo, const QStringList& ficheros) {
    // The count goes into 16-bit fields, and 0xFFFF is the value leeDirectorio refuses.
    if (ficheros.size() >= 0xFFFF) throw ErrorZip(QStringLiteral("Demasiados ficheros para un archivo zip"));
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly))
        throw ErrorZip(QStringLiteral("No se puede escribir %1: %2").arg(archivo, salida.errorString()));
    QByteArray directorio;
    QSet<QString> usados;
    for (const QString& ruta : ficheros) {
        const QFileInfo info(ruta);
        const QString nombre = info.fileName();
        // Entries are named by file name alone, so two paths with the same base name would
        // collide.
        if (usados.contains(nombre))
            throw ErrorZip(QStringLiteral("Dos ficheros con el nombre %1 en el archivo %2").arg(nombre, archivo));
        usados.insert(nombre);
        QFile entrada(ruta);
        if (!info.isFile() || !entrada.open(QIODevice::ReadOnly))
            throw ErrorZip(QStringLiteral("No se puede leer %1: %2")
                               .arg(ruta, info.exists() ? entrada.errorString() : QStringLiteral("no existe")));
        // Sizes and offsets must stay under kLimite because they are written as 32-bit fields.
        if (entrada.size() >= kLimite) throw ErrorZip(grande(ruta));
        const qint64 local = salida.pos();
        if (local >= kLimite) throw ErrorZip(grande(archivo));

        const QByteArray n = nombre.toUtf8();
        bool ascii = true;
        // Pure ASCII names are stored without the UTF-8 flag.
        for (const char c : n) ascii = ascii && uchar(c) < 0x80;
        const quint16 marcas = ascii ? 0 : kNombreUtf8;
        quint16 hora = 0, fecha = 0;
        fechaDos(info.lastModified(), hora, fecha);
        // CRC and sizes are known only at the end: written as 0 and put in place afterwards.
        QByteArray cabecera;
        pon32(cabecera, kFirmaLocal);
        // 20 is the version-needed value written in every header.
        pon16(cabecera, 20);
        pon16(cabecera, marcas);
        pon16(cabecera, Z_DEFLATED);
        pon16(cabecera, hora);
        pon16(cabecera, fecha);
        pon32(cabecera, 0);
        pon32(cabecera, 0);
        pon32(cabecera, 0);
        pon16(cabecera, quint16(n.size()));
        pon16(cabecera, 0);
        // The name follows the 30-byte fixed header directly, with no extra field, matching the
        // zero extra length written just above.
        escribeTodo(salida, cabecera + n);

        Deflador def;
        QByteArray fuera(kBloque, Qt::Uninitialized);
        quint32 crc = crcDe(0, nullptr, 0);
        qint64 leido = 0, comprimido = 0;
        bool final = false;
        // The read that returns empty sets final, and that pass sends Z_FINISH with no input; the
        // do-while drains zlib while it fills fuera completely.
        while (!final) {
            QByteArray trozo = entrada.read(kBloque);
            if (entrada.error() != QFileDevice::NoError)
                throw ErrorZip(QStringLiteral("No se puede leer %1: %2").arg(ruta, entrada.errorString()));
            final = trozo.isEmpty();
            leido += trozo.size();
            if (leido >= kLimite) throw ErrorZip(grande(ruta));
            crc = crcDe(crc, trozo.constData(), trozo.size());
            def.z.next_in = reinterpret_cast<Bytef*>(trozo.data());
            def.z.avail_in = uInt(trozo.size());
            do {
                def.z.next_out = reinterpret_cast<Bytef*>(fuera.data());
                def.z.avail_out = uInt(fuera.size());
                if (deflate(&def.z, final ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR)
                    throw ErrorZip(QStringLiteral("No se puede comprimir %1").arg(ruta));
                const qsizetype hecho = fuera.size() - qsizetype(def.z.avail_out);
                comprimido += hecho;
                if (comprimido >= kLimite) throw ErrorZip(grande(ruta));
                escribeTodo(salida, fuera.constData(), hecho);
            } while (def.z.avail_out == 0);
        }

        const qint64 finEntrada = salida.pos();
        QByteArray tamanos;
        pon32(tamanos, crc);
        pon32(tamanos, quint32(comprimido));
        pon32(tamanos, quint32(leido));
        // Offset 14 in the local header is the CRC, followed by the compressed and uncompressed
        // sizes: 4 + five 2-byte fields = 14.
        if (!salida.seek(local + 14)) throw ErrorZip(QStringLiteral("No se puede escribir %1").arg(archivo));
        escribeTodo(salida, tamanos);
        // Seeks back to the end of the entry so the next local header follows its data.
        if (!salida.seek(finEntrada)) throw ErrorZip(QStringLiteral("No se puede escribir %1").arg(archivo));

        // The central record repeats the local fields and adds the offset of the local header.
        pon32(directorio, kFirmaCentral);
        pon16(directorio, 20);
        pon16(directorio, 20);
        pon16(directorio, marcas);
        pon16(directorio, Z_DEFLATED);
        pon16(directorio, hora);
        pon16(directorio, fecha);
        directorio += tamanos;
        pon16(directorio, quint16(n.size()));
        pon16(directorio, 0);  // extra
        pon16(directorio, 0);  // comment
        pon16(directorio, 0);  // disk
        pon16(directorio, 0);  // internal attributes
        pon32(directorio, 0);  // external attributes
        pon32(directorio, quint32(local));
        directorio += n;
    }
    // The directory must end below kLimite, since its start offset is written as a 32-bit field.
    const qint64 inicio = salida.pos();
    if (inicio + directorio.size() >= kLimite) throw ErrorZip(grande(archivo));
    escribeTodo(salida, directorio);
    QByteArray fin;
    // Disk numbers are 0 and both counts are equal, exactly as leeDirectorio requires; the final 0
    // is an empty comment.
    pon32(fin, kFirmaFin);
    pon16(fin, 0);
    pon16(fin, 0);
    pon16(fin, quint16(ficheros.size()));
    pon16(fin, quint16(ficheros.size()));
    pon32(fin, quint32(directorio.size()));
    pon32(fin, quint32(inicio));
    pon16(fin, 0);
    escribeTodo(salida, fin);
    // Nothing replaces the target until commit, so a throw anywhere above leaves any existing
    // archive intact.
    if (!salida.commit())
        throw ErrorZip(QStringLiteral("No se puede escribir %1: %2").arg(archivo, salida.errorString()));
    qCInfo(lcCore) << "Archivo zip escrito:" << archivo << ficheros.size() << "ficheros";
}

}  // namespace core
