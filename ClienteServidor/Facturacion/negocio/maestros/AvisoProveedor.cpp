/*
 * Sends a supplier account's row from Cuentas to a listening program over TCP, as one line of
 * text. Avisa reads the row in a read transaction. Texto turns its column names and values into a
 * text led by "PROV" and the database's file name, encoded in the Windows code page.
 * DestinoConfigurado takes server and port from the system ini, and Envia connects, writes and
 * closes within one time limit. A failed read or send is logged, shown to the user as a notice and
 * returned as false.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/AvisoProveedor.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSettings>
#include <QStringList>
#include <QTcpSocket>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/ComandosPdf.h"

namespace AvisoProveedor {

namespace {

// The first line of each notice shown to the user when a read or send fails, followed by the
// reason.
const QString kNoEnviado = QStringLiteral("Aviso Proveedor No Enviado ...");
// The broken bar, byte 0xA6 in the Windows code page.
constexpr QChar kSeparadorValor = QChar(0x00A6);

}  // namespace

QString NombreBaseDatos(const QString& BaseDatos) {
    // The path or server prefix is cut at the last ':', '\\' or '/', so
    // "srv:D:\\Datos\\Gestion.fdb" gives "GESTION.FDB"; with none of them each lastIndexOf is -1
    // and the whole name is kept.
    const qsizetype corte =
        std::max({BaseDatos.lastIndexOf(u':'), BaseDatos.lastIndexOf(u'\\'), BaseDatos.lastIndexOf(u'/')});
    return BaseDatos.mid(corte + 1).toUpper();
}

QString TextoValor(const fb::Value& Valor) {
    // The data layer's texts are the dataset's: "," for decimals, "dd/MM/yy" and the time when
    // not midnight; a memo of the binary kind comes as its bytes, which are the text's UTF-8.
    return Valor.asString();
}

QByteArray Texto(const QString& BaseDatos, const Columnas& Fila) {
    QStringList elementos;
    elementos.reserve(static_cast<qsizetype>(Fila.size()));
    // Each column becomes its name, the broken bar and its value, joined by '|' in the query's
    // column order: columns CODIGOCUENTAS and NOMBRE give
    // "PROVGESTION.FDB#CODIGOCUENTAS¦400001|NOMBRE¦X".
    for (const auto& [nombre, valor] : Fila) elementos << nombre + kSeparadorValor + TextoValor(valor);
    return ComandosPdf::CodificaWindows(QStringLiteral("PROV") + NombreBaseDatos(BaseDatos) + QLatin1Char('#') +
                                        elementos.join(QLatin1Char('|')));
}

Destino DestinoConfigurado() {
    Destino d;
    QSettings ini(TDMFactu::FicheroIniSistema(), fb::IniFile::format());
    // An empty or missing key keeps the server and port that Destino starts with.
    const QString servidor = ini.value(QStringLiteral("System/ServidorAvisoProveedores")).toString().trimmed();
    if (!servidor.isEmpty()) d.Servidor = servidor;
    const QString puerto = ini.value(QStringLiteral("System/PuertoAvisoProveedores")).toString().trimmed();
    if (!puerto.isEmpty()) {
        bool ok = false;
        const uint numero = puerto.toUInt(&ok);
        // Only 1 to 65535 is taken as a port; text such as "0", "70000" or "abc" is warned about
        // and the port already in d is kept.
        if (ok && numero > 0 && numero <= 65535)
            d.Puerto = static_cast<quint16>(numero);
        else
            qCWarning(lcMaestros) << "PuertoAvisoProveedores no válido en el ini:" << puerto << "; se usa" << d.Puerto;
    }
    return d;
}

bool Envia(const QByteArray& Texto, const Destino& D, QString& Error, int EsperaMs) {
    // One deadline covers connecting, writing, flushing and closing, and each wait uses only what
    // is left of it, so the whole send takes at most EsperaMs.
    const QDeadlineTimer plazo(EsperaMs);
    QTcpSocket socket;
    // "localhost" is this computer whatever the name service says (a bare system may not know it).
    if (D.Servidor.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), D.Puerto);
    else
        socket.connectToHost(D.Servidor, D.Puerto);
    if (!socket.waitForConnected(static_cast<int>(plazo.remainingTime()))) {
        Error = socket.errorString();
        socket.abort();
        return false;
    }
    qint64 escritos = 0;
    // write only queues bytes in the socket's buffer; a negative return stops the loop and leaves
    // escritos short, which the check below reports.
    while (escritos < Texto.size()) {
        const qint64 n = socket.write(Texto.constData() + escritos, Texto.size() - escritos);
        if (n < 0) break;
        escritos += n;
    }
    // The text goes out before the connection closes; the listener answers nothing.
    while (escritos == Texto.size() && socket.bytesToWrite() > 0 && !plazo.hasExpired())
        if (!socket.waitForBytesWritten(static_cast<int>(plazo.remainingTime()))) break;
    if (escritos != Texto.size() || socket.bytesToWrite() > 0) {
        // No socket error recorded means the flush stopped because the deadline ran out with bytes
        // still queued.
        Error = socket.error() == QAbstractSocket::UnknownSocketError ? QStringLiteral("Tiempo de espera agotado")
                                                                      : socket.errorString();
        socket.abort();
        return false;
    }
    // A graceful close lets the queued text leave, bounded by the remaining deadline; abort then
    // drops the socket whether or not the close finished, and the send counts as done once the
    // buffer emptied.
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState && !plazo.hasExpired())
        socket.waitForDisconnected(static_cast<int>(plazo.remainingTime()));
    socket.abort();
    return true;
}

bool Avisa(fb::Attachment& Db, const QString& Cuenta) {
    Columnas fila;
    try {
        fb::TransactionGuard lectura(Db);
        fb::Statement s(&Db, &lectura.transaction());
        s.setSql(
            QStringList{QStringLiteral("Select * From Cuentas"), QStringLiteral("where CodigoCuentas = :InCuenta")});
        s.param(QStringLiteral("InCuenta")).setString(Cuenta);
        s.execQuery();
        const auto& columnas = s.columns();
        // Column names come from the statement even when no row came back, so a vanished account
        // still sends every name, each with a null value.
        for (int i = 0; i < static_cast<int>(columnas.size()); ++i)
            fila.emplace_back(columnas[static_cast<size_t>(i)].alias, s.eof() ? fb::Value() : s.field(i));
        if (s.eof()) qCWarning(lcMaestros) << "Aviso del proveedor" << Cuenta << ": la cuenta ya no está; va vacío";
        s.close();
        lectura.commit();
    } catch (const std::exception& e) {
        // The notice is an extra after a save that stands: told as a warning, and the card goes on.
        qCWarning(lcMaestros) << "Aviso del proveedor" << Cuenta << "sin leer:" << e.what();
        core::mensaje(core::TipoMensaje::Aviso, kNoEnviado + QLatin1Char('\n') + core::TextoExcepcion(e));
        return false;
    }
    const Destino d = DestinoConfigurado();
    QString error;
    // The file name in the text is cut from Db.databaseName().
    if (!Envia(Texto(Db.databaseName(), fila), d, error)) {
        qCWarning(lcMaestros) << "Aviso del proveedor" << Cuenta << "no enviado a" << d.Servidor << d.Puerto << ":"
                              << error;
        core::mensaje(core::TipoMensaje::Aviso, kNoEnviado + QLatin1Char('\n') + error);
        return false;
    }
    return true;
}

}  // namespace AvisoProveedor
