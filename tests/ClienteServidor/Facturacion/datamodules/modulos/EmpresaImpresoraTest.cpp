// The print relay of terminal-server stations on the template company: the spool file becomes a
// "TERMINALSERVER" row for the user himself; a job still pending is never overwritten; the drawer
// codes of a terminal station travel through the same relay.
#include <gtest/gtest.h>

#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

struct Relevo {
    int origen;
    int destino;
    QByteArray mensaje;
    bool leidoNulo;
};

class EmpresaImpresoraTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().CodigoUsuario = 7;
    }
    TDMProcesos& Procesos() { return modulos->DMProcesos(); }
    void Spool(const QByteArray& datos) {
        QFile f(TDMProcesos::FicheroRelevo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    // The user's relay rows in the order they were made.
    std::vector<Relevo> Relevos() {
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql(
            "select Origen, Destino, Mensaje, Leido from Mensajes where NemoTecnico = 'TERMINALSERVER' "
            "order by Primario");
        s.execQuery();
        std::vector<Relevo> r;
        for (; !s.eof(); s.next())
            r.push_back({s.field(0).asInteger(), s.field(1).asInteger(), s.field(2).asBytes(), s.field(3).isNull()});
        t.commit();
        return r;
    }
};

TEST_F(EmpresaImpresoraTest, SinTrabajoPendienteUnaFilaNueva) {
    const QByteArray trabajo("\x1B@Ticket 1\x00\xFF\r\n", 14);
    Spool(trabajo);
    Procesos().EnviaImpresionTerminal(7);

    const auto filas = Relevos();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].origen, 7);
    EXPECT_EQ(filas[0].destino, 7);
    EXPECT_EQ(filas[0].mensaje, trabajo);
    EXPECT_TRUE(filas[0].leidoNulo);
    EXPECT_TRUE(QFile::exists(TDMProcesos::FicheroRelevo()));
    EXPECT_FALSE(modulos->DMTablas().FMensajes.TRSQLInterno.active());
}

TEST_F(EmpresaImpresoraTest, TrabajoPendienteNoSePisa) {
    Spool("primero");
    Procesos().EnviaImpresionTerminal(7);
    // The agent never takes it: the second job queues behind it.
    Spool("segundo");
    Procesos().EnviaImpresionTerminal(7);
    auto filas = Relevos();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].mensaje, "primero");
    EXPECT_EQ(filas[1].mensaje, "segundo");

    // A consumed job (Mensaje cleared) is no longer pending; a new job still gets its own row.
    empresa.ejecuta("update Mensajes set Mensaje = null where NemoTecnico = 'TERMINALSERVER'");
    Spool("tercero");
    Procesos().EnviaImpresionTerminal(7);
    filas = Relevos();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[2].mensaje, "tercero");
}

TEST_F(EmpresaImpresoraTest, SinFicheroDeSpoolFallaSinEscribir) {
    QFile::remove(TDMProcesos::FicheroRelevo());
    EXPECT_THROW(Procesos().EnviaImpresionTerminal(7), std::exception);
    EXPECT_TRUE(Relevos().empty());
    EXPECT_FALSE(modulos->DMTablas().FMensajes.TRSQLInterno.active());
}

TEST_F(EmpresaImpresoraTest, CajonDeEstacionTerminalVaPorElRelevo) {
    OpModulos().TextilTX = "Si";
    Procesos().ImpresoraSeleccionada = [] { return QString("Impresora Terminal Server"); };
    Spool("trabajo viejo que no debe quedar");
    Procesos().AbreCajon("LPT1", "27|112|0|10|100");

    const QByteArray codigos("\x1B\x70\x00\x0A\x64\r\n", 7);
    const auto filas = Relevos();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].mensaje.toHex(' '), codigos.toHex(' '));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

}  // namespace
