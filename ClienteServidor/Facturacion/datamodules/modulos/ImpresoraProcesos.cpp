// Counter hardware and the print relay of terminal-server stations: raw jobs to ticket printers,
// the cash drawer on a port or through the printers, and the spool file shipped to the print
// agent of the user's own terminal through the Mensajes table.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresoraProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ImpresoraRaw.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kTerminalServer = QStringLiteral("TERMINALSERVER");
// ESC p 0, twice: some printers miss the first kick.
const QByteArray kAperturaCajon("\x1B\x70\x00\x1B\x70\x00", 6);
// ESC C 10, ESC i.
const QByteArray kCortePapel("\x1B\x43\x0A\x1B\x69", 5);

bool Contiene(const QString& nombre, const char* parte) {
    return nombre.contains(QLatin1String(parte), Qt::CaseInsensitive);
}

// The output of a CUPS query, one entry per line; nothing when CUPS cannot be asked.
QStringList PreguntaCups(const QStringList& argumentos) {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), argumentos);
    if (!lpstat.waitForStarted(-1) || FuncionesFicheros::esperaProceso(lpstat) != 0) return {};
    return QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Writes the drawer codes to the target, emptying it first when it is a plain file (the spool
// file); a device or a queue takes them as they come. One more try when the first fails.
void EscribePuerto(const QString& destino, const QByteArray& datos) {
    const QString dispositivo = ImpresoraProcesos::DispositivoPuerto(destino);
    for (int intento = 0; intento < 2; ++intento) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dispositivo.toStdString(), ec)) QFile::remove(dispositivo);
        core::ImpresoraRaw puerto(dispositivo);
        if (puerto.imprime(datos, QStringLiteral("Impresión de pruebas"))) return;
        if (intento == 1) throw std::runtime_error(puerto.error().toStdString());
    }
}

}  // namespace

ImpresoraProcesos::ImpresoraProcesos(ModulosDatos& Aplicacion) : aplicacion_(Aplicacion) {}

QString ImpresoraProcesos::DispositivoPuerto(const QString& Puerto) {
    static const QRegularExpression nombre(QStringLiteral("^\\s*((LPT|COM|USB)([0-9]{1,3}))\\s*:?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = nombre.match(Puerto);
    if (!m.hasMatch()) return Puerto;
    // A station whose printer hangs elsewhere says where in the ini, port by port.
    const QString puesto = PuertoConfigurado(m.captured(1).toUpper());
    if (!puesto.isEmpty()) return puesto;
    const QString clase = m.captured(2).toUpper();
    const int numero = m.captured(3).toInt() - 1;
    if (clase == QLatin1String("USB") || numero < 0) return Puerto;
    return (clase == QLatin1String("LPT") ? QStringLiteral("/dev/lp") : QStringLiteral("/dev/ttyS")) +
           QString::number(numero);
}

QString ImpresoraProcesos::PuertoConfigurado(const QString& Puerto) {
    QSettings ini(core::Carpetas::compartidos() + QStringLiteral("Dalmuro.Ini"), fb::IniFile::format());
    return ini.value(QStringLiteral("PuertosImpresora/") + Puerto.toUpper()).toString().trimmed();
}

void ImpresoraProcesos::PonPuertoConfigurado(const QString& Puerto, const QString& Destino) {
    QSettings ini(core::Carpetas::compartidos() + QStringLiteral("Dalmuro.Ini"), fb::IniFile::format());
    ini.setValue(QStringLiteral("PuertosImpresora/") + Puerto.toUpper(), Destino);
}

QString ImpresoraProcesos::FicheroRelevo() { return TIBFunciones::MisCompartidos() + QStringLiteral("Dalmuro.Prn"); }

void ImpresoraProcesos::EnviaImpresionTerminal(qint32 /*Usuario*/) {
    TIBDataGet& mensajes = aplicacion_.DMTablas().FMensajes;
    fb::Statement& s = mensajes.IBSQLInterno;
    const qint32 usuario = TAp().CodigoUsuario;
    // The agent gets the time these looks take to consume the previous job; a job still
    // there afterwards is left for it, and the new one queues behind it.
    for (int lectura = 0; lectura < std::max(1, LecturasRelevo); ++lectura) {
        mensajes.PreparaSQL();
        fb::TransactionGuard mirada(mensajes.TRSQLInterno);  // a read: rolled back on the way out
        s.setSql(QStringList{"select Primario from Mensajes", "where Origen = :InUsuarioO",
                             "  and Destino = :InUsuarioD", "  and NemoTecnico = :InNemotecnico",
                             "  and Mensaje is not null"});
        s.param(QStringLiteral("InUsuarioO")).setInteger(usuario);
        s.param(QStringLiteral("InUsuarioD")).setInteger(usuario);
        s.param(QStringLiteral("InNemotecnico")).setString(kTerminalServer);
        s.execQuery();
        if (s.eof()) break;
    }

    QFile spool(FicheroRelevo());
    if (!spool.open(QIODevice::ReadOnly))
        throw std::runtime_error(("No se puede leer " + spool.fileName() + ": " + spool.errorString()).toStdString());
    const QByteArray trabajo = spool.readAll();
    spool.close();

    mensajes.PreparaSQL();
    fb::TransactionGuard escritura(mensajes.TRSQLInterno);
    s.setSql(QStringList{
        "Insert Into Mensajes( Primario, Origen, Destino, NemoTecnico, Leido, NombreOrigen, NombreDestino, Mensaje )",
        "            Values( Gen_Id( GeMensaje, 1 ), :InOrigen, :InDestino, :InNemoTecnico, :InLeido, "
        ":InNombreOrigen, :InNombreDestino, :InMensaje )"});
    s.param(QStringLiteral("InOrigen")).setInteger(usuario);
    s.param(QStringLiteral("InDestino")).setInteger(usuario);
    s.param(QStringLiteral("InNemoTecnico")).setString(kTerminalServer);
    // Leido is a time stamp: not read yet is no time at all.
    s.param(QStringLiteral("InLeido")).setNull();
    s.param(QStringLiteral("InNombreOrigen")).setString(QString());
    s.param(QStringLiteral("InNombreDestino")).setString(QString());
    s.param(QStringLiteral("InMensaje")).setBytes(trabajo);
    s.execQuery();
    escritura.commit();
}

void ImpresoraProcesos::AbreCajon(const QString& Puerto, const QString& Codigos) {
    if (OpModulos().TextilTX.texto() == QLatin1String("Si")) {
        try {
            // CUPS answers "system default destination: <queue>".
            const QString seleccionada = ImpresoraSeleccionada
                                             ? ImpresoraSeleccionada()
                                             : PreguntaCups({"-d"}).value(0).section(':', 1).trimmed();
            const bool terminal = Contiene(seleccionada, "TERMINAL");
            QString destino = Puerto;
            if (terminal) destino = FicheroRelevo();
            if (Contiene(seleccionada, "COM1")) destino = QStringLiteral("com1:");
            const QStringList items = TIBFunciones::SeparaCadena(Codigos, QLatin1Char('|'));
            if (items.size() >= 2) {
                // Every configured code goes out as its byte, control codes at the end included.
                QByteArray datos;
                for (const QString& item : items)
                    datos.append(static_cast<char>(TIBFunciones::TextoToEntero(item) & 0xFF));
                datos.append("\r\n");
                EscribePuerto(destino, datos);
            }
            if (terminal) EnviaImpresionTerminal(TAp().CodigoUsuario);
        } catch (const std::exception& e) {
            // The message names no cause: the log keeps it for whoever looks at the counter.
            qCWarning(lcModulos) << "Apertura del cajón fallida:" << e.what();
            TIBFunciones::MensajeError(QStringLiteral("Error Desconocido, Revise Configuración TPV ..."));
        }
        return;
    }
    if (Puerto.isEmpty()) return;
    const QStringList impresoras = ImpresorasInstaladas ? ImpresorasInstaladas() : PreguntaCups({"-e"});
    for (const QString& impresora : impresoras) {
        if (Contiene(impresora, "TicketeraW")) {
            ImprimeRaw(kAperturaCajon, impresora);
            break;
        }
        if (Contiene(impresora, "Ticketera")) ImprimeRaw(kAperturaCajon, impresora);
    }
}

void ImpresoraProcesos::CortaPapel() {
    const QStringList impresoras = ImpresorasInstaladas ? ImpresorasInstaladas() : PreguntaCups({"-e"});
    for (const QString& impresora : impresoras) {
        if (Contiene(impresora, "Ticketera")) {
            ImprimeRaw(kCortePapel, impresora);
            return;
        }
    }
}

void ImpresoraProcesos::ImprimeRaw(const QByteArray& Datos, const QString& Impresora) {
    core::ImpresoraRaw impresora(Impresora);
    if (!impresora.imprime(Datos, QStringLiteral("Impresión de pruebas")))
        core::mensaje(core::TipoMensaje::Informacion, QStringLiteral("error ") + impresora.error());
}
