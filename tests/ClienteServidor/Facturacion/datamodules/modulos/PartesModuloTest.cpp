// A part of a data module works with only what its constructor is given: here over a company
// database and datasets of the test's own, with no data-module set in existence, so that a part
// that reached for a module on its own would fail.
#include <gtest/gtest.h>

#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ContadoProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/GraficosProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

// Each test builds its own transaction and TIBDataGet over empresa.db() and passes them to the
// part's constructor, so all the part's reads and writes go through objects the test owns.
class PartesModuloTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops the test before anything else if a data-module set is alive, because a part that
        // looked one up would then pass without notice.
        ASSERT_EQ(ModulosDatos::instancia(), nullptr);
        auto r = std::make_unique<core::RegistroMensajes>();
        // The raw pointer stays usable only while this registry is the installed one; the test
        // reads the recorded boxes through it.
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
    }
    // Installing a fresh registry means the next test does not start with this test's recorded
    // messages.
    void TearDown() override { core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>()); }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
};

TEST_F(PartesModuloTest, ContadoGrabaYLeeSobreElConjuntoQueRecibe) {
    fb::Transaction t(&empresa.db());
    TIBDataGet FContado(&empresa.db(), &t);
    // The dataset gets its name, commit mode and select before the part is built on it, because
    // the part is given only the dataset.
    DeclaraConjunto(FContado, QStringLiteral("Contado"), ttCommit, {"select * from Contado"});
    ContadoProcesos contado(FContado);

    ContadoProcesos::TDatosContado d;
    d.Documento = 4711;
    d.Tipo = "N";
    d.Denominacion = "Primera";
    // The first call writes a new row for document 4711 of kind N; the second call, with the same
    // pair, must find that row.
    contado.GrabaContado(d);
    d.Denominacion = "Segunda";  // the same document and kind: rewritten, not added
    contado.GrabaContado(d);

    ContadoProcesos::TDatosContado leido;
    leido.Documento = 4711;
    leido.Tipo = "N";
    contado.LeeContado(leido);
    EXPECT_EQ(leido.Denominacion, "Segunda");
    // A count of one shows the second save did not add a duplicate row.
    EXPECT_EQ(empresa.numero("select count(*) from Contado where Documento = 4711"), 1);
    // The part's internal transaction must be closed again once its reads and writes are done.
    EXPECT_FALSE(FContado.TRSQLInterno.active());
}

TEST_F(PartesModuloTest, GraficosGuardaYExtraeSobreElConjuntoQueRecibe) {
    fb::Transaction t(&empresa.db());
    TIBDataGet FGraficos(&empresa.db(), &t);
    DeclaraConjunto(FGraficos, QStringLiteral("Graficos"), ttCommit, {"select * from graficos"});
    TRegistroAp ap;
    // User 7 is checked below as the Usuario column of the stored row, which shows the part takes
    // the user from the record it was given.
    ap.CodigoUsuario = 7;
    GraficosProcesos graficos(FGraficos, ap);

    const QString origen = empresa.carpeta().ruta() + "/origen.bin";
    const QString destino = empresa.carpeta().ruta() + "/destino.bin";
    // The length of 11 is given explicitly (three escaped bytes plus " binario") so that the
    // leading zero byte is kept rather than read as the end of the string.
    const QByteArray bytes("\x00\x01\xff binario", 11);
    {
        QFile f(origen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ASSERT_TRUE(graficos.GrabaGrafico("PRUEBA", "1", true, origen));
    ASSERT_TRUE(graficos.ExtraeGrafico("PRUEBA", "1", destino));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_EQ(empresa.numero("select Usuario from Graficos where TipoGrafico = 'PRUEBA'"), 7);
    EXPECT_FALSE(graficos.ExtraeGrafico("PRUEBA", "2", destino));  // no row: nothing, false
    // Neither the save nor the failed extract may raise a message box.
    EXPECT_TRUE(mensajes->mensajes.empty());
}

}  // namespace
