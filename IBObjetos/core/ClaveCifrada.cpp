/*
 * Hashes and checks passwords with libsodium's Argon2id string functions, starting the library
 * lazily once per process. The costs come from one atomic switch read at each call, so hashing and
 * the rehash check follow the costs in force at that moment. A regular expression turns away
 * anything not in the library's own form before it reaches verification.
 */
#include "IBObjetos/core/ClaveCifrada.h"

#include <sodium.h>

#include <QByteArray>
#include <QRegularExpression>
#include <array>
#include <atomic>

namespace core {

namespace {

std::atomic<bool> costeMinimo{false};

unsigned long long Operaciones() {
    return costeMinimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}
size_t Memoria() { return costeMinimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE; }

void IniciaSodium() {
    // Initialised on the first call only; a failure is remembered and thrown again on every later
    // call.
    static const bool iniciado = sodium_init() >= 0;
    if (!iniciado) throw std::runtime_error("No se pudo iniciar la biblioteca de cifrado");
}

// What the library writes: its costs, 16 bytes of salt and 32 of hash, both in unpadded base64.
const QRegularExpression kForma(QStringLiteral(
    R"(^\$argon2id\$v=19\$m=[0-9]{1,10},t=[0-9]{1,10},p=[0-9]{1,3}\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43}$)"));

// The text as the library wants it, wiped when it goes.
struct Texto {
    QByteArray bytes;
    explicit Texto(const QString& s) : bytes(s.toUtf8()) {}
    // Wipes only this UTF-8 copy; the QString it came from is left as it is.
    ~Texto() { sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size())); }
};

}  // namespace

QString ClaveCifrada::Cifra(const QString& clave) {
    IniciaSodium();
    const Texto texto(clave);
    std::array<char, crypto_pwhash_STRBYTES> salida{};
    if (crypto_pwhash_str(salida.data(), texto.bytes.constData(), static_cast<unsigned long long>(texto.bytes.size()),
                          Operaciones(), Memoria()) != 0)
        throw std::runtime_error("No hay memoria para cifrar la palabra de paso");
    return QString::fromLatin1(salida.data());
}

bool ClaveCifrada::EsCifrada(const QString& guardada) {
    // The length check keeps the text within the buffer size the library uses for its stored form.
    return guardada.size() < crypto_pwhash_STRBYTES && kForma.match(guardada).hasMatch();
}

bool ClaveCifrada::Comprueba(const QString& clave, const QString& guardada) {
    if (!EsCifrada(guardada)) return false;
    IniciaSodium();
    const QByteArray cifrada = guardada.toLatin1();
    const Texto texto(clave);
    return crypto_pwhash_str_verify(cifrada.constData(), texto.bytes.constData(),
                                    static_cast<unsigned long long>(texto.bytes.size())) == 0;
}

bool ClaveCifrada::PorRecifrar(const QString& guardada) {
    if (!EsCifrada(guardada)) return true;
    IniciaSodium();
    // The library answers 0 for matching costs, 1 for other costs and -1 for a string it cannot
    // read; anything but 0 counts as due.
    return crypto_pwhash_str_needs_rehash(guardada.toLatin1().constData(), Operaciones(), Memoria()) != 0;
}

void ClaveCifrada::CosteMinimoPruebas(bool minimo) { costeMinimo = minimo; }

}  // namespace core
