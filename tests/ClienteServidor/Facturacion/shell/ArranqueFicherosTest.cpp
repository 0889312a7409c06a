// The start on a company file that cannot be opened, and the program itself run as a process:
// the reason in plain words, the file left as it was, the end; two copies on one company; an
// orderly end on SIGTERM and SIGINT.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// What a path holds: a file's bytes, or a folder's entries.
QByteArray Huella(const QString& ruta) {
    const QFileInfo i(ruta);
    if (i.isDir()) return "carpeta:" + QDir(ruta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join('|').toUtf8();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        // Unreadable to us too: its size and permissions stand for it.
        return "sin leer:" + QByteArray::number(i.size()) + ':' + QByteArray::number(int(i.permissions()));
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(bytes);
}

QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EmpresaFicheroMalo : public ::testing::Test {
protected:
    void SetUp() override {
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        empresa.db().disconnect();
        buena = Lee(empresa.ruta());
        fichero = core::Carpetas::datos() + "EMPRESA26.FDB";
    }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
    QByteArray buena;  // the template company's bytes
    QString fichero;   // the one company file of the server folder
};

TEST_F(EmpresaFicheroMalo, CadaMotivoSeDiceSinTocarElFicheroYElArranqueTermina) {
    // The page size sits right after the header page's own 16-byte header.
    const int pagina = static_cast<unsigned char>(buena[16]) | static_cast<unsigned char>(buena[17]) << 8;
    ASSERT_GE(pagina, 1024);
    // Page 3 holds where the system tables' pages are: read at every attachment. Overwritten by
    // junk (which sets the page's encrypted flag) or by zeros.
    const auto paginaRota = [&](char relleno) {
        QByteArray b = buena;
        return b.replace(3 * pagina, pagina, QByteArray(pagina, relleno));
    };
    QByteArray azar(65536, 0);
    QRandomGenerator semilla(16);
    for (char& c : azar) c = static_cast<char>(semilla.bounded(256));

    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> prepara;
        QString motivo;
        bool soloSinAdministrador = false;
    };
    const std::vector<Caso> casos = {
        {"bytes al azar", [&](const QString& r) { Escribe(r, azar); }, "El fichero no es una Base de Datos ..."},
        {"vacío", [&](const QString& r) { Escribe(r, {}); }, "El fichero está vacío: no es una Base de Datos ..."},
        {"cortado", [&](const QString& r) { Escribe(r, buena.left(40000)); },
         "La Base de Datos está dañada o incompleta ..."},
        {"página dañada", [&](const QString& r) { Escribe(r, paginaRota(char(0xA5))); },
         "La Base de Datos está dañada o incompleta ..."},
        {"página a ceros", [&](const QString& r) { Escribe(r, paginaRota(0)); },
         "La Base de Datos está dañada o incompleta ..."},
        {"carpeta", [](const QString& r) { ASSERT_TRUE(QDir().mkpath(r)); },
         "Es una carpeta, no un fichero de Base de Datos ..."},
        {"sin permiso",
         [&](const QString& r) {
             Escribe(r, buena);
             QFile::setPermissions(r, QFileDevice::Permissions());
         },
         "No tiene permiso para abrir el fichero ...", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The administrator opens any file: nothing to check then.
        if (caso.soloSinAdministrador && ::geteuid() == 0) continue;
        QFile::remove(fichero);
        QDir(fichero).removeRecursively();
        caso.prepara(fichero);
        const QByteArray antes = Huella(fichero);
        mensajes->limpia();
        {
            ModulosDatos modulos;
            QString titulo = "sin cambiar";
            EXPECT_FALSE(ConectaEmpresa(modulos.DMFactu(), titulo));
            EXPECT_TRUE(modulos.DMFactu().FinAplicacion);
            EXPECT_FALSE(modulos.DMFactu().DataFactu.connected());
            EXPECT_EQ(titulo, "sin cambiar");
            ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join(" | ").toStdString();
            EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
            EXPECT_EQ(mensajes->mensajes.front().texto,
                      "Error en Conexión ...\n" + modulos.DMFactu().DataFactu.databaseName() + "\n" + caso.motivo);
            EXPECT_TRUE(modulos.DMFactu().DataFactu.databaseName().endsWith("EMPRESA26.FDB"));
        }
        EXPECT_EQ(Huella(fichero), antes);
        QFile::setPermissions(fichero, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// The program as a user starts it: offscreen, its boxes written to the log instead of shown.
class EmpresaPrograma : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.db().disconnect();
        fichero = core::Carpetas::datos() + "EMPRESA26.FDB";
        ASSERT_TRUE(QFile::copy(empresa.ruta(), fichero));
    }

    std::unique_ptr<QProcess> Arranca() {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        entorno.insert("DALMURO_MENSAJES", "consola");
        p->setProcessEnvironment(entorno);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(pruebas::ProgramaConstruido(), QStringList());
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // Reads the program's output until it says texto or ends; true when it said it.
    static bool Espera(QProcess& p, QByteArray& salida, const QByteArray& texto, int ms) {
        const QDeadlineTimer plazo(ms);
        while (!salida.contains(texto) && !plazo.hasExpired()) {
            if (p.state() == QProcess::NotRunning) break;
            p.waitForReadyRead(100);
            salida += p.readAll();
        }
        salida += p.readAll();
        return salida.contains(texto);
    }

    // Waits for the end; the exit code, or -1 when it did not end in time or was killed.
    static int Fin(QProcess& p, QByteArray& salida, int ms) {
        const bool termino = p.waitForFinished(ms);
        salida += p.readAll();
        if (!termino) {
            p.kill();
            p.waitForFinished(5000);
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    pruebas::EmpresaPrueba empresa;
    QString fichero;
};

TEST_F(EmpresaPrograma, UnFicheroQueNoEsBaseSeDiceYElProgramaTermina) {
    QFile::remove(fichero);
    Escribe(fichero, QByteArray(20000, 'x'));
    const QByteArray antes = Lee(fichero);
    auto p = Arranca();
    QByteArray salida;
    EXPECT_EQ(Fin(*p, salida, 60000), 1) << salida.toStdString();
    EXPECT_TRUE(salida.contains("Mensaje: Error en Conexión ...\n")) << salida.toStdString();
    EXPECT_TRUE(salida.contains("EMPRESA26.FDB\nEl fichero no es una Base de Datos ...")) << salida.toStdString();
    EXPECT_EQ(Lee(fichero), antes);
}

TEST_F(EmpresaPrograma, DosCopiasAbrenLaEmpresaYCadaSenalLasCierraEnOrden) {
    auto primera = Arranca();
    QByteArray salida1, salida2;
    ASSERT_TRUE(Espera(*primera, salida1, "Empresa abierta", 90000)) << salida1.toStdString();
    auto segunda = Arranca();
    ASSERT_TRUE(Espera(*segunda, salida2, "Empresa abierta", 90000)) << salida2.toStdString();
    EXPECT_FALSE(salida2.contains("Error en Conexión")) << salida2.toStdString();

    // A logout for one, Ctrl+C for the other: each closes as its window would.
    ::kill(static_cast<pid_t>(primera->processId()), SIGTERM);
    ::kill(static_cast<pid_t>(segunda->processId()), SIGINT);
    EXPECT_EQ(Fin(*primera, salida1, 10000), 0) << salida1.toStdString();
    EXPECT_EQ(Fin(*segunda, salida2, 10000), 0) << salida2.toStdString();
    EXPECT_TRUE(salida1.contains("Señal 15 recibida")) << salida1.toStdString();
    EXPECT_TRUE(salida2.contains("Señal 2 recibida")) << salida2.toStdString();
    // Both detached: the file opens for this process alone again.
    EXPECT_NO_THROW(empresa.db().connect());
}

TEST_F(EmpresaPrograma, UnaEmpresaAbiertaEnExclusivaPorOtroProgramaSeDice) {
    fb::Attachment otro;
    otro.setDatabaseName(fichero);
    otro.setParams(empresa.db().params());
    otro.connect();
    const QByteArray antes = Lee(fichero);
    auto p = Arranca();
    QByteArray salida;
    EXPECT_EQ(Fin(*p, salida, 60000), 1) << salida.toStdString();
    EXPECT_TRUE(salida.contains("EMPRESA26.FDB\nOtro programa tiene abierta la Base de Datos ..."))
        << salida.toStdString();
    EXPECT_EQ(Lee(fichero), antes);
    otro.disconnect();
}

}  // namespace
