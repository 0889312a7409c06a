// Zip archives of our own over zlib: the backups pack their copy into one and the restore takes it
// out again; the workbook reader reads its parts with it. Stored or deflated entries, local headers
// and a central directory, nothing more: no ZIP64, so a file or an archive of 4 GB or more is
// refused, and so are encrypted entries. Written under a temporary name beside the archive and put
// in its place only once complete, so a failure never costs the archive that was there.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace core {

// Every failure of an archive: the text says which file and why, in the user's words.
class ErrorZip : public std::runtime_error {
public:
    explicit ErrorZip(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

struct EntradaZip {
    QString nombre;
    quint16 metodo = 0;  // 0 stored, 8 deflated
    quint16 marcas = 0;
    quint32 crc = 0;
    quint32 comprimido = 0;
    quint32 tamano = 0;
    quint32 local = 0;  // where its local header starts
};

class ArchivoZip {
public:
    // Opens the archive and reads its directory; ErrorZip when it cannot be read or is no archive.
    explicit ArchivoZip(const QString& ruta);
    ArchivoZip(const ArchivoZip&) = delete;
    ArchivoZip& operator=(const ArchivoZip&) = delete;

    const QString& ruta() const { return ruta_; }
    const std::vector<EntradaZip>& entradas() const { return entradas_; }
    QStringList nombres() const;
    // The entry of that name without regard to case; null when there is none.
    const EntradaZip* busca(const QString& nombre) const;

    // The whole content of an entry, checked against its CRC (the small parts of a package).
    QByteArray lee(const EntradaZip& entrada) const;
    // Extracts the entries whose name matches the pattern ("*.GBK", "?" and "*" as wildcards, no
    // regard to case) into the folder, each replacing a file of its name only once complete; the
    // paths written. An entry that matches but names a folder ("../x.GBK", "datos/x.GBK") refuses
    // the whole extraction before anything is written.
    QStringList extrae(const QString& patron, const QString& carpeta) const;

    // Packs the files into the archive, each under its own name without folder.
    static void escribe(const QString& archivo, const QStringList& ficheros);

private:
    void leeDirectorio();
    // Streams the entry's content into the sink, checking size and CRC on the way.
    void vuelca(const EntradaZip& entrada, const std::function<void(const char*, qsizetype)>& destino) const;
    [[noreturn]] void danado(const QString& entrada = QString()) const;

    QString ruta_;
    mutable QFile fichero_;
    qint64 inicioDirectorio_ = 0;
    std::vector<EntradaZip> entradas_;
};

}  // namespace core
