#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"

#include <QByteArray>
#include <QCryptographicHash>

#include "IBObjetos/core/ClaveCifrada.h"
#include "IBObjetos/core/TIBFunciones.h"

void GuardaOpcion(qint32& variable, const QString& valor) { variable = TIBFunciones::TextoToEntero(valor); }

void GuardaOpcion(qint16& variable, const QString& valor) {
    variable = static_cast<qint16>(TIBFunciones::TextoToEntero(valor));
}

void GuardaOpcion(double& variable, const QString& valor) { variable = TIBFunciones::TextoToReal(valor); }

namespace {

// The earlier form, only ever checked now: "#", 16 characters of salt and 43 of hash, both
// base64url: SHA-256 applied 10000 times over the salt and the key as typed.
constexpr int kVueltas = 10000;
constexpr int kBytesSal = 12;
constexpr qsizetype kLargoSal = 16;
constexpr qsizetype kLargoHash = 43;
const auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray ResumenAntiguo(const QByteArray& sal, const QString& clave) {
    QByteArray h = sal + clave.toUtf8();
    for (int i = 0; i < kVueltas; ++i) h = QCryptographicHash::hash(sal + h, QCryptographicHash::Sha256);
    return h;
}

QByteArray SalDe(const QString& guardada) {
    const auto sal = QByteArray::fromBase64Encoding(guardada.mid(1, kLargoSal).toLatin1(), kBase64);
    return sal && sal.decoded.size() == kBytesSal ? sal.decoded : QByteArray();
}

bool EsFormaAntigua(const QString& guardada) {
    return guardada.size() == 1 + kLargoSal + kLargoHash && guardada.startsWith(u'#') && !SalDe(guardada).isEmpty();
}

bool CompruebaFormaAntigua(const QString& tecleada, const QString& cifrada) {
    const QByteArray esperado = QString::fromLatin1(ResumenAntiguo(SalDe(cifrada), tecleada).toBase64(kBase64)).toLatin1();
    const QByteArray guardado = cifrada.mid(1 + kLargoSal).toLatin1();
    if (esperado.size() != guardado.size()) return false;
    // Every byte is looked at, so the time taken says nothing of where they differ.
    char diferencia = 0;
    for (qsizetype i = 0; i < guardado.size(); ++i) diferencia |= static_cast<char>(esperado[i] ^ guardado[i]);
    return diferencia == 0;
}

}  // namespace

QString CifraClaveTicket(const QString& clave) {
    if (EsClaveTicketCifrada(clave)) return clave;
    return core::ClaveCifrada::Cifra(clave.toUpper());
}

bool EsClaveTicketCifrada(const QString& guardada) {
    return core::ClaveCifrada::EsCifrada(guardada) || EsFormaAntigua(guardada);
}

bool ClaveTicketCorrecta(const QString& tecleada, const QString& cifrada) {
    if (core::ClaveCifrada::EsCifrada(cifrada)) return core::ClaveCifrada::Comprueba(tecleada.toUpper(), cifrada);
    if (!EsFormaAntigua(cifrada)) return false;
    // The earlier form kept the key as typed; the keys compare without regard to case.
    for (const QString& t : {tecleada, tecleada.toUpper(), tecleada.toLower()})
        if (CompruebaFormaAntigua(t, cifrada)) return true;
    return false;
}
