/*
 * Sends raw bytes to a printer named either by a device path or by a CUPS queue; texts are first
 * turned into bytes of that printer's code page. imprime picks the route through esDispositivo,
 * and each route leaves its reason in error_ when it fails. The code page of each printer is read
 * from and written to the shared ini under a key made from the printer's name.
 */
#include "IBObjetos/core/ImpresoraRaw.h"

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/PaginasCodigosRaw.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/db/IniFile.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QUrl>

namespace core {

ImpresoraRaw::ImpresoraRaw(QString destino, QString programaLp)
    : destino_(std::move(destino)), programaLp_(std::move(programaLp)) {}

// The queue and the job name are separate list elements, so spaces or quotes in them reach lp
// unchanged.
QStringList ImpresoraRaw::argumentosLp(const QString& cola, const QString& documento) {
    // -s: no request id on the output; the queue is one argument whatever it holds.
    return {"-s", "-o", "raw", "-d", cola, "-t", documento};
}

bool ImpresoraRaw::imprime(const QByteArray& datos, const QString& documento) {
    // Cleared first, so error() reports only this call.
    error_.clear();
    // A blank destination fails before any device is opened or process started.
    if (destino_.trimmed().isEmpty()) {
        error_ = QStringLiteral("No hay impresora");
        return false;
    }
    return esDispositivo() ? aDispositivo(datos) : aCola(datos, documento);
}

bool ImpresoraRaw::imprimeTexto(const QString& texto, const QString& documento) {
    return imprime(codifica(texto), documento);
}

QByteArray ImpresoraRaw::codifica(const QString& texto) const {
    return PaginasCodigosRaw::codifica(texto, paginaCodigos(destino_));
}

namespace {
// A device path holds "/", which the ini would read as groups: the key is the name percent-encoded.
QString ClavePagina(const QString& destino) {
    // "/dev/usb/lp0" gives the key "PaginasCodigos/%2Fdev%2Fusb%2Flp0".
    return QStringLiteral("PaginasCodigos/") + QString::fromLatin1(QUrl::toPercentEncoding(destino.trimmed()));
}
}  // namespace

QString ImpresoraRaw::paginaCodigos(const QString& destino) {
    QSettings ini(Carpetas::compartidos() + "Dalmuro.Ini", fb::IniFile::format());
    const QString pagina = ini.value(ClavePagina(destino)).toString().trimmed();
    if (pagina.isEmpty()) return PaginasCodigosRaw::porDefecto();
    // An unknown name falls back to the default page with a warning, so codifica is always handed
    // a known page.
    if (!PaginasCodigosRaw::existe(pagina)) {
        qCWarning(lcCore) << "Página de códigos desconocida" << pagina << "para" << destino << "; se usa"
                          << PaginasCodigosRaw::porDefecto();
        return PaginasCodigosRaw::porDefecto();
    }
    return pagina;
}

void ImpresoraRaw::ponPaginaCodigos(const QString& destino, const QString& pagina) {
    QSettings ini(Carpetas::compartidos() + "Dalmuro.Ini", fb::IniFile::format());
    ini.setValue(ClavePagina(destino), pagina);
}

bool ImpresoraRaw::aDispositivo(const QByteArray& datos) {
    QFile dispositivo(destino_);
    // Append keeps the device from being truncated; Unbuffered sends each write straight through.
    if (!dispositivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        error_ = dispositivo.errorString();
        return false;
    }
    // A short write counts as a failure.
    const bool ok = dispositivo.write(datos) == datos.size();
    if (!ok) error_ = dispositivo.errorString();
    dispositivo.close();
    return ok;
}

bool ImpresoraRaw::aCola(const QByteArray& datos, const QString& documento) {
    QProcess lp;
    // lp's output is thrown away; its stderr stays separate so it can serve as the error text.
    lp.setStandardOutputFile(QProcess::nullDevice());
    lp.setProcessChannelMode(QProcess::SeparateChannels);
    lp.start(programaLp_, argumentosLp(destino_, documento));
    if (!lp.waitForStarted(-1)) {
        error_ = lp.errorString();
        return false;
    }
    lp.write(datos);
    // Closing the write channel gives lp the end of its input; without it lp would keep waiting
    // for more data.
    lp.closeWriteChannel();
    const int codigo = FuncionesFicheros::esperaProceso(lp);
    if (codigo != 0) {
        error_ = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        // With no stderr text, exit code 1 becomes "Error de impresión 1".
        if (error_.isEmpty()) error_ = QStringLiteral("Error de impresión ") + QString::number(codigo);
        return false;
    }
    return true;
}

}  // namespace core
