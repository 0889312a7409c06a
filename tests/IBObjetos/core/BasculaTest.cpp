#include "IBObjetos/core/Bascula.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/db/IniFile.h"
#include "tests/support/CarpetaPrueba.h"

#include <QSettings>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

struct Registro {
    QStringList pasos;
    QByteArray escrito;
    int espera = 0;
};

class PuertoFalso : public core::PuertoBascula {
public:
    PuertoFalso(Registro& r, bool abre, QByteArray respuesta)
        : r_(r), abre_(abre), respuesta_(std::move(respuesta)) {}
    bool abre() override {
        r_.pasos << "abre";
        return abre_;
    }
    bool escribe(const QByteArray& datos) override {
        r_.pasos << "escribe";
        r_.escrito += datos;
        return true;
    }
    QByteArray leeDurante(int ms) override {
        r_.pasos << "lee";
        r_.espera = ms;
        return respuesta_;
    }
    void cierra() override { r_.pasos << "cierra"; }

private:
    Registro& r_;
    bool abre_;
    QByteArray respuesta_;
};

TEST(Bascula, EscribeLaOrdenYDevuelveLoLlegadoEn250ms) {
    struct Caso {
        bool abre;
        QByteArray respuesta;
        QString esperado;
        QStringList pasos;
    };
    const Caso casos[] = {
        {true, "\x02" "01.250kg\x03", QString::fromLatin1("\x02" "01.250kg\x03"),
         {"abre", "escribe", "lee", "cierra"}},
        {true, "", "", {"abre", "escribe", "lee", "cierra"}},       // no scale attached
        {false, "no llega", "", {"abre", "cierra"}},                // port busy
    };
    for (const Caso& c : casos) {
        Registro r;
        core::Bascula bascula(std::make_unique<PuertoFalso>(r, c.abre, c.respuesta));
        EXPECT_EQ(bascula.escribe(QString::fromLatin1("98000001\r\n")), c.esperado);
        EXPECT_EQ(r.pasos, c.pasos);
        if (c.abre) {
            EXPECT_EQ(r.escrito, "98000001\r\n");
            EXPECT_EQ(r.espera, 250);
        }
    }
}

TEST(Bascula, EscribeBalanzaUsaElPuertoInstalado) {
    Registro r;
    core::Bascula::instalaFabrica(
        [&r] { return std::make_unique<PuertoFalso>(r, true, QByteArray("P\xD1", 2)); });
    EXPECT_EQ(FuncionesFicheros::EscribeBalanza(QString::fromUtf8("Ñ")), QString::fromUtf8("PÑ"));
    EXPECT_EQ(r.escrito, QByteArray("\xD1"));
    core::Bascula::instalaFabrica({});
}

TEST(Bascula, ElPuertoSaleDelIniYSinPuertoLaRespuestaEsVacia) {
    pruebas::CarpetaPrueba carpeta;
    EXPECT_EQ(core::Bascula::nombrePuerto(), "ttyS0");
    {
        QSettings ini(carpeta.ruta() + "/compartidos/Dalmuro.Ini", fb::IniFile::format());
        ini.setValue("Bascula/Puerto", carpeta.fichero("no-hay-puerto"));
    }
    EXPECT_EQ(core::Bascula::nombrePuerto(), carpeta.fichero("no-hay-puerto"));
    // The real serial port fails to open at once: the empty text, no wait.
    EXPECT_EQ(FuncionesFicheros::EscribeBalanza("98000001\r\n"), "");
}

// The scale played on the far end of a pseudo-terminal pair: the real serial port opens the near
// end by the name in the ini, writes the order and gets the answer within its 250 ms.
TEST(Bascula, UnaBasculaEnUnPseudoterminalContestaAlPuertoSerie) {
    int maestro = -1, esclavo = -1;
    char nombre[256] = {};
    ASSERT_EQ(openpty(&maestro, &esclavo, nombre, nullptr, nullptr), 0);
    termios modo{};
    tcgetattr(esclavo, &modo);
    cfmakeraw(&modo);
    tcsetattr(esclavo, TCSANOW, &modo);

    pruebas::CarpetaPrueba carpeta;
    {
        QSettings ini(carpeta.ruta() + "/compartidos/Dalmuro.Ini", fb::IniFile::format());
        ini.setValue("Bascula/Puerto", QString::fromLocal8Bit(nombre));
    }
    QByteArray recibido;
    std::thread bascula([&] {
        // The scale: reads one order up to its line end and answers with the weight 1.250 kg.
        // Two seconds at most, so that a port that never opens fails the test instead of hanging it.
        char c = 0;
        pollfd espera{maestro, POLLIN, 0};
        while (!recibido.endsWith("\r\n") && ::poll(&espera, 1, 2000) == 1 && ::read(maestro, &c, 1) == 1)
            recibido += c;
        const char respuesta[] = "980012500\r\n";
        if (::write(maestro, respuesta, sizeof respuesta - 1) < 0) recibido += "(no escrito)";
    });
    const QString respuesta = FuncionesFicheros::EscribeBalanza("98000001\r\n");
    bascula.join();
    ::close(esclavo);
    ::close(maestro);
    EXPECT_EQ(recibido, "98000001\r\n");
    EXPECT_EQ(respuesta, "980012500\r\n");
}

}  // namespace
