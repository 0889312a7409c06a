/*
 * Protects and recovers secrets with libsodium's secretbox, under a 32-byte key read from
 * FicheroClave. ObtenClave is the only way to the key: it reads the file and, only when asked to,
 * creates it first. Protege draws a fresh nonce and seals the text; Desprotege checks the stored
 * form's shape before it touches the key, then opens and authenticates it. The key, the clear text
 * and the bytes read from the file are zeroed once they have been used.
 */
#include "IBObjetos/core/SecretoProtegido.h"

#include <sodium.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <array>
#include <cerrno>
#include <cstring>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/RegistroCore.h"

namespace core {

namespace {

using Clave = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wiped when it goes, so the key does not linger in freed memory.
struct ClaveEnMemoria {
    // The key's buffer is wiped by the destructor on every exit path, including the ErrorSecreto
    // throws in LeeClave and ObtenClave.
    Clave bytes{};
    ~ClaveEnMemoria() { sodium_memzero(bytes.data(), bytes.size()); }
};

// With AbortOnBase64DecodingErrors, a character outside the alphabet makes decoding fail instead
// of being skipped, so an altered stored form is refused.
const auto kBase64 = QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors;

void IniciaSodium() {
    // A function-local static runs sodium_init once per process; a result of 0 or 1 means the
    // library is ready, and only -1 is a failure.
    static const bool iniciado = sodium_init() >= 0;
    if (!iniciado) throw ErrorSecreto(QStringLiteral("No se pudo iniciar la biblioteca de cifrado"));
}

QString TextoErrorClave(const QString& fichero, const QString& detalle) {
    return QStringLiteral("Clave de contraseñas ") + fichero + QStringLiteral(" no válida: ") + detalle;
}

// The key as the file holds it; false when there is no file.
bool LeeClave(const QString& fichero, ClaveEnMemoria& clave) {
    QFile f(fichero);
    // A missing file is the one case without an error: it lets ObtenClave decide whether to create
    // the key.
    if (!f.exists()) return false;
    if (!f.open(QIODevice::ReadOnly)) throw ErrorSecreto(TextoErrorClave(fichero, f.errorString()));
    // One byte more than a key is read, so a file that is too long gives a size other than 32 and
    // is refused, just as a short one is.
    QByteArray datos = f.read(static_cast<qint64>(clave.bytes.size()) + 1);
    const bool bien = datos.size() == static_cast<qsizetype>(clave.bytes.size());
    if (bien) std::memcpy(clave.bytes.data(), datos.constData(), clave.bytes.size());
    sodium_memzero(datos.data(), static_cast<size_t>(datos.size()));
    // A key of another length is never replaced: every secret under it would be lost.
    if (!bien) throw ErrorSecreto(TextoErrorClave(fichero, QStringLiteral("no tiene 32 bytes")));
    return true;
}

// A new key, written aside (owner only) and linked into place: two programs starting together
// never both keep a key of their own, the second reads the first one's.
void CreaClave(const QString& fichero) {
    ClaveEnMemoria nueva;
    // The key comes from libsodium's random generator and stays only in the wiped buffer until it
    // has been written.
    randombytes_buf(nueva.bytes.data(), nueva.bytes.size());
    QTemporaryFile aparte(fichero + QStringLiteral(".XXXXXX"));
    if (!aparte.open()) throw ErrorSecreto(TextoErrorClave(fichero, aparte.errorString()));
    // Owner-only permissions are set on the temporary file before the key is written, so the
    // linked name never exists with wider rights.
    aparte.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto escritos =
        aparte.write(reinterpret_cast<const char*>(nueva.bytes.data()), static_cast<qint64>(nueva.bytes.size()));
    // The key is flushed and fsync'd before the link, so the name never points at a file whose
    // bytes have not reached the disk.
    if (escritos != static_cast<qint64>(nueva.bytes.size()) || !aparte.flush() || ::fsync(aparte.handle()) != 0)
        throw ErrorSecreto(TextoErrorClave(fichero, aparte.errorString()));
    // link, unlike a rename, fails with EEXIST rather than replacing an existing file; that case
    // is accepted, and ObtenClave then reads the key the other program made. The QTemporaryFile
    // removes its own name when it goes out of scope, and the linked name keeps the data.
    if (::link(QFile::encodeName(aparte.fileName()).constData(), QFile::encodeName(fichero).constData()) != 0 &&
        errno != EEXIST)
        throw ErrorSecreto(TextoErrorClave(fichero, QString::fromLocal8Bit(std::strerror(errno))));
    qCInfo(lcCore, "Clave de contraseñas creada en %s", qUtf8Printable(fichero));
}

void ObtenClave(bool crea, ClaveEnMemoria& clave) {
    IniciaSodium();
    const QString fichero = SecretoProtegido::FicheroClave();
    if (LeeClave(fichero, clave)) return;
    // A key is never created for reading: a new one could not open anything protected before, so
    // Desprotege fails here with the file's path.
    if (!crea)
        throw ErrorSecreto(QStringLiteral("No existe la clave de contraseñas de este equipo (") + fichero +
                           QStringLiteral(")"));
    CreaClave(fichero);
    // The key is read back from the file instead of being taken from CreaClave, because after an
    // EEXIST the file holds the other program's key.
    if (!LeeClave(fichero, clave)) throw ErrorSecreto(TextoErrorClave(fichero, QStringLiteral("no se pudo crear")));
}

}  // namespace

ErrorSecreto::ErrorSecreto(const QString& texto) : std::runtime_error(texto.toStdString()) {}

const QString& SecretoProtegido::Prefijo() {
    static const QString prefijo = QStringLiteral("$s1$");
    return prefijo;
}

QString SecretoProtegido::FicheroClave() { return Carpetas::base() + QStringLiteral("Secretos.clave"); }

int SecretoProtegido::LongitudProtegida(int bytes) {
    const int crudo = static_cast<int>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + bytes;
    // Nonce (24 bytes) and MAC (16) are added to the text, and base64 gives 4 characters for each
    // started group of 3 bytes. Example: 10 bytes give 50 raw bytes, (50 + 2) / 3 * 4 = 68
    // characters, plus the 4 of the prefix = 72.
    return static_cast<int>(Prefijo().size()) + (crudo + 2) / 3 * 4;
}

bool SecretoProtegido::EsProtegido(const QString& guardado) { return guardado.startsWith(Prefijo()); }

QString SecretoProtegido::Protege(const QString& texto) {
    ClaveEnMemoria clave;
    ObtenClave(true, clave);
    QByteArray claro = texto.toUtf8();
    // Layout of the box: the nonce first, then the MAC and the cipher text that
    // crypto_secretbox_easy writes after it.
    QByteArray caja(static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(),
                    '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(caja.data());
    // A fresh random nonce for each call, so the same text protects to a different stored form
    // every time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(claro.constData()),
                          static_cast<unsigned long long>(claro.size()), nonce, clave.bytes.data());
    sodium_memzero(claro.data(), static_cast<size_t>(claro.size()));
    // Base64 output is ASCII, so fromLatin1 turns it into text unchanged.
    return Prefijo() + QString::fromLatin1(caja.toBase64());
}

QString SecretoProtegido::Desprotege(const QString& guardado) {
    // Text without the prefix is returned unchanged, so clear values left in older databases are
    // read without any key.
    if (!EsProtegido(guardado)) return guardado;
    const auto leido = QByteArray::fromBase64Encoding(guardado.mid(Prefijo().size()).toLatin1(), kBase64);
    const qsizetype minimo = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // A stored form too short for nonce and MAC is reported as damaged before the key file is even
    // looked for.
    if (!leido || leido.decoded.size() < minimo)
        throw ErrorSecreto(QStringLiteral("La contraseña guardada está dañada"));
    ClaveEnMemoria clave;
    // false: reading never creates a key file, so a missing key becomes an ErrorSecreto.
    ObtenClave(false, clave);
    const auto* nonce = reinterpret_cast<const unsigned char*>(leido.decoded.constData());
    QByteArray claro(leido.decoded.size() - minimo, '\0');
    // The length passed covers the MAC and the cipher text after the nonce; a nonzero result means
    // authentication failed, because the data was changed or the key is another one.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(leido.decoded.size()) - crypto_secretbox_NONCEBYTES,
                                   nonce, clave.bytes.data()) != 0)
        throw ErrorSecreto(
            QStringLiteral("La contraseña guardada está dañada o se protegió con la clave de otro equipo"));
    QString texto = QString::fromUtf8(claro);
    sodium_memzero(claro.data(), static_cast<size_t>(claro.size()));
    return texto;
}

}  // namespace core
