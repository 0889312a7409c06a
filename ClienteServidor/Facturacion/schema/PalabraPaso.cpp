/*
 * Hashes and checks user passwords. The core::ClaveCifrada form is tried first and the earlier
 * salted SHA-256 form second, and both see the password upper-cased. The module also finds the
 * first non-empty initial password setting.
 */
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

#include "IBObjetos/core/ClaveCifrada.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/IniFile.h"

namespace esquema {

namespace {

// The earlier form, only ever checked now.
constexpr int kVueltas = 10000;
// 6 bytes encode to exactly 8 unpadded base64 characters: the salt fills characters 1 to 8 of the
// stored text.
constexpr int kBytesSal = 6;
// 12 bytes encode to 16 characters, so "$" + 8 + 16 gives the 25 that EsFormaAntigua checks for.
constexpr int kBytesHash = 12;
// URL alphabet without "=" padding, so the lengths above come out exact.
const auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Salt followed by the upper-cased password is the seed; each of the 10000 rounds hashes salt +
// previous result with SHA-256, and only the first 12 bytes are kept.
QByteArray ResumenAntiguo(const QByteArray& sal, const QString& palabraPaso) {
    QByteArray h = sal + palabraPaso.toUpper().toUtf8();
    for (int i = 0; i < kVueltas; ++i) h = QCryptographicHash::hash(sal + h, QCryptographicHash::Sha256);
    return h.left(kBytesHash);
}

// A shape check only: the characters are not looked at here; a salt that does not decode to 6
// bytes is refused later.
bool EsFormaAntigua(const QString& guardada) {
    return guardada.size() == 25 && guardada.startsWith('$');
}

bool CompruebaFormaAntigua(const QString& palabraPaso, const QString& guardada) {
    const auto sal = QByteArray::fromBase64Encoding(guardada.mid(1, 8).toLatin1(), kBase64);
    if (!sal || sal.decoded.size() != kBytesSal) return false;
    // The comparison is made between base64 texts (16 characters after the salt), not raw bytes.
    const QString esperado = QString::fromLatin1(ResumenAntiguo(sal.decoded, palabraPaso).toBase64(kBase64));
    return esperado == guardada.mid(9);
}

}  // namespace

QString CifraPalabraPaso(const QString& palabraPaso) { return core::ClaveCifrada::Cifra(palabraPaso.toUpper()); }

bool EsPalabraPasoCifrada(const QString& guardada) {
    return core::ClaveCifrada::EsCifrada(guardada) || EsFormaAntigua(guardada);
}

// Stored text in neither form, clear text included, is false even when it equals the typed
// password.
bool CompruebaPalabraPaso(const QString& palabraPaso, const QString& guardada) {
    if (core::ClaveCifrada::EsCifrada(guardada)) return core::ClaveCifrada::Comprueba(palabraPaso.toUpper(), guardada);
    return EsFormaAntigua(guardada) && CompruebaFormaAntigua(palabraPaso, guardada);
}

bool PalabraPasoPorRecifrar(const QString& guardada) {
    return EsFormaAntigua(guardada) || core::ClaveCifrada::PorRecifrar(guardada);
}

// Order of precedence: environment variable, then workstation ini, then defaults file; an empty or
// missing path is skipped and the first non-empty value wins, returned as found.
QString PalabraPasoInicial(const QString& iniEstacion) {
    const QString propia = qEnvironmentVariable("DALMURO_PALABRA_PASO_INICIAL");
    if (!propia.isEmpty()) return propia;
    for (const QString& ruta : {iniEstacion, fb::Credentials::defaultsFile()}) {
        if (ruta.isEmpty() || !QFileInfo::exists(ruta)) continue;
        const QString valor = QSettings(ruta, fb::IniFile::format()).value(QStringLiteral("Usuarios/PalabraPasoInicial")).toString();
        if (!valor.isEmpty()) return valor;
    }
    return QString();
}

}  // namespace esquema
