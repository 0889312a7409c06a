// The supplier change notice without a database: the file name it carries, the exact bytes of a
// small row written by hand from the layout, and the sending to a listener on the loopback
// address, or to none, within the time-out.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "ClienteServidor/Facturacion/negocio/maestros/AvisoProveedor.h"

namespace {

using AvisoProveedor::Columnas;

TEST(AvisoProveedor, ElNombreDeLaBaseEsLoQueSigueAlUltimoSeparadorEnMayusculas) {
    const struct {
        const char* base;
        const char* nombre;
    } casos[] = {
        {"localhost:C:\\Datos\\EMPRESA.FDB", "EMPRESA.FDB"},
        {"EMPRESA.FDB", "EMPRESA.FDB"},
        {"empresa26.fdb", "EMPRESA26.FDB"},
        {"/var/lib/datos/empresa2026.fdb", "EMPRESA2026.FDB"},
        {"servidor:/datos/Empresa26.fdb", "EMPRESA26.FDB"},
        {"servidor/3050:c:\\datos\\e26.fdb", "E26.FDB"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AvisoProveedor::NombreBaseDatos(QString::fromLatin1(c.base)), QString::fromLatin1(c.nombre))
            << c.base;
}

// Columns as the database reports them: a number, a code, a name with the layout's own separators
// inside, a decimal, a whole amount, a date, a moment with its time, a null and a memo of two lines
// stored as its UTF-8 bytes.
Columnas Fila() {
    return {
        {"CODIGO", fb::Value(qint64(17))},
        {"CODIGOCUENTAS", fb::Value(QStringLiteral("400000017"))},
        {"DENOMINACION", fb::Value(QString::fromUtf8("CAFÉS A|B ¦ S.L."))},
        {"DTOCOMERCIAL", fb::Value(2.5)},
        {"RIESGO", fb::Value(1500.0)},
        {"UPSTAMP", fb::Value(QDateTime(QDate(2026, 3, 5), QTime(0, 0)))},
        {"ANIVERSARIO", fb::Value(QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30)))},
        {"NIF", fb::Value()},
        {"MEMO", fb::Value(QString::fromUtf8("Línea uno\r\nLínea dos").toUtf8())},
    };
}

// Written by hand from the layout: Windows-1252, "¦" as 0xA6, "É" 0xC9, "í" 0xED.
// clang-format off
const QByteArray kEsperado(
    "PROVEMPRESA26.FDB#"
    "CODIGO\xA6" "17|"
    "CODIGOCUENTAS\xA6" "400000017|"
    "DENOMINACION\xA6" "CAF\xC9S A|B \xA6 S.L.|"
    "DTOCOMERCIAL\xA6" "2,5|"
    "RIESGO\xA6" "1500|"
    "UPSTAMP\xA6" "05/03/26|"
    "ANIVERSARIO\xA6" "05/03/26 10:20:30|"
    "NIF\xA6|"
    "MEMO\xA6" "L\xEDnea uno\r\nL\xEDnea dos");
// clang-format on

TEST(AvisoProveedor, ElTextoEsElDeLaDisposicionByteAByte) {
    EXPECT_EQ(AvisoProveedor::Texto(QStringLiteral("/datos/empresas/empresa26.fdb"), Fila()), kEsperado);
    // A row with no columns is the heading alone.
    EXPECT_EQ(AvisoProveedor::Texto(QStringLiteral("E.FDB"), {}), QByteArray("PROVE.FDB#"));
}

// Everything the listener received until the sender closed.
QByteArray Recibe(QTcpServer& servidor) {
    if (!servidor.hasPendingConnections() && !servidor.waitForNewConnection(2000)) return "(sin conexión)";
    QTcpSocket* s = servidor.nextPendingConnection();
    QByteArray datos;
    while (s->state() == QAbstractSocket::ConnectedState || s->bytesAvailable() > 0) {
        if (s->bytesAvailable() == 0 && !s->waitForReadyRead(2000)) break;
        datos += s->readAll();
    }
    datos += s->readAll();
    delete s;
    return datos;
}

TEST(AvisoProveedor, UnEscuchaLocalRecibeElTextoEnteroYOtroEnvioEsOtraConexion) {
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    AvisoProveedor::Destino d;
    d.Servidor = QStringLiteral("127.0.0.1");
    d.Puerto = servidor.serverPort();
    // Two notices are two connections, each with its whole text.
    const QByteArray otro = AvisoProveedor::Texto(QStringLiteral("E.FDB"), {{"CODIGO", fb::Value(qint64(18))}});
    for (const QByteArray& texto : {kEsperado, otro}) {
        QString error;
        ASSERT_TRUE(AvisoProveedor::Envia(texto, d, error)) << error.toStdString();
        EXPECT_EQ(Recibe(servidor), texto);
    }
}

TEST(AvisoProveedor, SinEscuchaDiceElMotivoSinEsperarMasDelPlazo) {
    quint16 puerto = 0;
    {
        QTcpServer libre;
        ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
        puerto = libre.serverPort();
    }
    AvisoProveedor::Destino d;
    d.Servidor = QStringLiteral("localhost");
    d.Puerto = puerto;
    QString error;
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_FALSE(AvisoProveedor::Envia(kEsperado, d, error));
    EXPECT_LT(reloj.elapsed(), 2500);
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
