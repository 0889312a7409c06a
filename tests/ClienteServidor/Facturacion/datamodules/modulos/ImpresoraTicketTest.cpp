// Counter hardware without a database: drawer codes written to a port byte for byte, drawer kicks
// and paper cuts to the ticket printers in the order the system lists them, and port names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

const QByteArray kPatada("\x1B\x70\x00\x1B\x70\x00", 6);
const QByteArray kCorte("\x1B\x43\x0A\x1B\x69", 5);

class ImpresoraTicketTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        modulos = std::make_unique<ModulosDatos>();
        DMProcesos().ImpresoraSeleccionada = [this] { return seleccionada; };
        DMProcesos().ImpresorasInstaladas = [this] { return impresoras; };
    }
    void TearDown() override { modulos.reset(); }
    TDMProcesos& DMProcesos() { return modulos->DMProcesos(); }
    // A printer is a device file of the test folder named as the printer.
    QString Impresora(const QString& nombre) { return carpeta.fichero(nombre); }
    QByteArray Recibido(const QString& fichero) {
        QFile f(fichero);
        if (!f.open(QIODevice::ReadOnly)) return "<nada>";
        return f.readAll();
    }

    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
    QString seleccionada = "Laser Oficina";
    QStringList impresoras;
};

TEST_F(ImpresoraTicketTest, PuertoRecibeLosCodigosTalCualConFinDeLinea) {
    OpModulos().TextilTX = "Si";
    struct Caso {
        const char* codigos;
        QByteArray esperado;
    };
    const Caso casos[] = {
        {"27|112|0|10|100", QByteArray("\x1B\x70\x00\x0A\x64\r\n", 7)},
        // A trailing control code is part of the sequence and goes out too.
        {"27|112|0|25|7", QByteArray("\x1B\x70\x00\x19\x07\r\n", 7)},
        {"27|112|0", QByteArray("\x1B\x70\x00\r\n", 5)},
        // What is no number is the byte 0.
        {"27|x|0", QByteArray("\x1B\x00\x00\r\n", 5)},
        // One code alone writes nothing.
        {"27", QByteArray("<nada>")},
    };
    for (const Caso& c : casos) {
        const QString puerto = Impresora("cajon");
        QFile::remove(puerto);
        if (QByteArray(c.codigos) == "27|112|0") {
            // A file already there is emptied, not appended to.
            QFile f(puerto);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("trabajo anterior");
        }
        DMProcesos().AbreCajon(puerto, c.codigos);
        EXPECT_EQ(Recibido(puerto).toHex(' '), c.esperado.toHex(' ')) << c.codigos;
    }
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(ImpresoraTicketTest, PuertoQueNoSeAbreDaUnSoloAviso) {
    OpModulos().TextilTX = "Si";
    DMProcesos().AbreCajon(Impresora("no-existe/cajon"), "27|112|0|10|100");
    EXPECT_EQ(mensajes->textos(), QStringList{"Error Desconocido, Revise Configuración TPV ..."});
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
}

TEST_F(ImpresoraTicketTest, PatadaACadaTicketeraHastaLaPrimeraTicketeraW) {
    OpModulos().TextilTX = "No";
    impresoras = {Impresora("Laser"), Impresora("Ticketera 1"), Impresora("TicketeraW"), Impresora("Ticketera 2")};
    DMProcesos().AbreCajon("LPT1", "ignorados");
    EXPECT_EQ(Recibido(Impresora("Ticketera 1")), kPatada);
    EXPECT_EQ(Recibido(Impresora("TicketeraW")), kPatada);
    EXPECT_EQ(Recibido(Impresora("Ticketera 2")), "<nada>");
    EXPECT_EQ(Recibido(Impresora("Laser")), "<nada>");

    // Without a port the printers are not touched.
    QFile::remove(Impresora("Ticketera 1"));
    DMProcesos().AbreCajon("", "27|112|0");
    EXPECT_EQ(Recibido(Impresora("Ticketera 1")), "<nada>");
}

TEST_F(ImpresoraTicketTest, TicketeraQueFallaAvisaYLaRecorridaSigue) {
    OpModulos().TextilTX = "No";
    impresoras = {Impresora("apagada/Ticketera A"), Impresora("Ticketera B")};
    DMProcesos().AbreCajon("LPT1", "");
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes.front().texto.startsWith("error "))
        << mensajes->mensajes.front().texto.toStdString();
    EXPECT_EQ(Recibido(Impresora("Ticketera B")), kPatada);
}

TEST_F(ImpresoraTicketTest, CorteSoloALaPrimeraTicketera) {
    impresoras = {Impresora("Laser"), Impresora("Ticketera 1"), Impresora("TicketeraW"), Impresora("Ticketera 2")};
    DMProcesos().CortaPapel();
    EXPECT_EQ(Recibido(Impresora("Ticketera 1")), kCorte);
    EXPECT_EQ(Recibido(Impresora("TicketeraW")), "<nada>");

    // A "TicketeraW" name is a ticket printer too; no ticket printer, no cut and no box.
    impresoras = {Impresora("Laser"), Impresora("ticketeraw Barra")};
    DMProcesos().CortaPapel();
    EXPECT_EQ(Recibido(Impresora("ticketeraw Barra")), kCorte);
    impresoras = {Impresora("Laser")};
    DMProcesos().CortaPapel();
    EXPECT_EQ(Recibido(Impresora("Laser")), "<nada>");
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST(PuertoDispositivoTest, NombresDePuertoDelSistema) {
    const std::pair<const char*, const char*> casos[] = {
        {"LPT1", "/dev/lp0"},       {"lpt2", "/dev/lp1"},   {"COM1", "/dev/ttyS0"},
        {"com1:", "/dev/ttyS0"},    {"COM3", "/dev/ttyS2"}, {"/dev/usb/lp0", "/dev/usb/lp0"},
        {"Ticketera", "Ticketera"}, {"COM", "COM"},
    };
    for (const auto& [puerto, dispositivo] : casos)
        EXPECT_EQ(TDMProcesos::DispositivoPuerto(puerto), QString(dispositivo)) << puerto;
}

}  // namespace
