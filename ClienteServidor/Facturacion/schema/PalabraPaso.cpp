#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/IniFile.h"

namespace esquema {

namespace {

constexpr int kVueltas = 10000;
constexpr int kBytesSal = 6;
constexpr int kBytesHash = 12;
const auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray Resumen(const QByteArray& sal, const QString& palabraPaso) {
    QByteArray h = sal + palabraPaso.toUpper().toUtf8();
    for (int i = 0; i < kVueltas; ++i) h = QCryptographicHash::hash(sal + h, QCryptographicHash::Sha256);
    return h.left(kBytesHash);
}

}  // namespace

QString CifraPalabraPaso(const QString& palabraPaso) {
    QByteArray sal(kBytesSal, '\0');
    for (char& c : sal) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QStringLiteral("$") + QString::fromLatin1(sal.toBase64(kBase64)) +
           QString::fromLatin1(Resumen(sal, palabraPaso).toBase64(kBase64));
}

bool EsPalabraPasoCifrada(const QString& guardada) {
    return guardada.size() == 25 && guardada.startsWith('$');
}

bool CompruebaPalabraPaso(const QString& palabraPaso, const QString& guardada) {
    if (!EsPalabraPasoCifrada(guardada)) return false;
    const auto sal = QByteArray::fromBase64Encoding(guardada.mid(1, 8).toLatin1(), kBase64);
    if (!sal || sal.decoded.size() != kBytesSal) return false;
    const QString esperado = QString::fromLatin1(Resumen(sal.decoded, palabraPaso).toBase64(kBase64));
    return esperado == guardada.mid(9);
}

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
