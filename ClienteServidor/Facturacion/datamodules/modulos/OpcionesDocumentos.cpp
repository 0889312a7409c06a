#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include "IBObjetos/core/TIBFunciones.h"

void GuardaOpcion(qint32& variable, const QString& valor) { variable = TIBFunciones::TextoToEntero(valor); }

void GuardaOpcion(qint16& variable, const QString& valor) {
    variable = static_cast<qint16>(TIBFunciones::TextoToEntero(valor));
}

void GuardaOpcion(double& variable, const QString& valor) { variable = TIBFunciones::TextoToReal(valor); }

namespace {

// "#", 16 characters of salt and 43 of hash, both base64url: SHA-256 applied 10000 times over the
// salt and the key as typed (case counts).
constexpr int kVueltas = 10000;
constexpr int kBytesSal = 12;
constexpr qsizetype kLargoSal = 16;
constexpr qsizetype kLargoHash = 43;
const auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray Resumen(const QByteArray& sal, const QString& clave) {
    QByteArray h = sal + clave.toUtf8();
    for (int i = 0; i < kVueltas; ++i) h = QCryptographicHash::hash(sal + h, QCryptographicHash::Sha256);
    return h;
}

QByteArray SalDe(const QString& guardada) {
    const auto sal = QByteArray::fromBase64Encoding(guardada.mid(1, kLargoSal).toLatin1(), kBase64);
    return sal && sal.decoded.size() == kBytesSal ? sal.decoded : QByteArray();
}

}  // namespace

QString CifraClaveTicket(const QString& clave) {
    if (EsClaveTicketCifrada(clave)) return clave;
    QByteArray sal(kBytesSal, '\0');
    for (char& c : sal) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QStringLiteral("#") + QString::fromLatin1(sal.toBase64(kBase64)) +
           QString::fromLatin1(Resumen(sal, clave).toBase64(kBase64));
}

bool EsClaveTicketCifrada(const QString& guardada) {
    return guardada.size() == 1 + kLargoSal + kLargoHash && guardada.startsWith(u'#') &&
           !SalDe(guardada).isEmpty();
}

bool ClaveTicketCorrecta(const QString& tecleada, const QString& cifrada) {
    if (!EsClaveTicketCifrada(cifrada)) return false;
    const QByteArray esperado = QString::fromLatin1(Resumen(SalDe(cifrada), tecleada).toBase64(kBase64)).toLatin1();
    const QByteArray guardado = cifrada.mid(1 + kLargoSal).toLatin1();
    if (esperado.size() != guardado.size()) return false;
    // Every byte is looked at, so the time taken says nothing of where they differ.
    char diferencia = 0;
    for (qsizetype i = 0; i < guardado.size(); ++i) diferencia |= static_cast<char>(esperado[i] ^ guardado[i]);
    return diferencia == 0;
}
