// The version adjustment through a server while another workstation is attached: it is refused
// before anything is touched, and the program ends; our own attachment never counts as another.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/server/ServidorPrueba.h"

namespace {

// Fixture: a server attachment reached through db() and a Configuracion table holding version 150,
// so a refused adjustment must leave 150 in place.
class AjusteVersionServidor : public pruebas::ConServidor {
protected:
    void SetUp() override {
        ConServidor::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Pins the clock to one fixed moment for the test; TearDown releases it.
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        // Records every message the adjustment shows instead of showing it; the test reads them
        // back through mensajes.
        core::ServicioMensajes::instala(std::move(registro));
        ejecuta("create table Configuracion (Usuario varchar(15), CodigoItem varchar(50), ValorItem varchar(2048))");
        ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'VERSION', '150')");
    }
    void TearDown() override {
        // The data modules are dropped before the clock is released and before the base fixture's
        // own teardown runs.
        modulos.reset();
        core::Reloj::libera();
        ConServidor::TearDown();
    }

    // Reads the stored version through db(), in a transaction of its own, so a value of 150 means
    // the adjustment wrote nothing.
    QString Version() {
        fb::Transaction t(&db());
        fb::Statement s(&db(), &t);
        s.setSql("select ValorItem from Configuracion where CodigoItem = 'VERSION'");
        s.execQuery();
        const QString v = s.field(0).asString();
        s.close();
        t.commit();
        return v;
    }

    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
};

TEST_F(AjusteVersionServidor, OtroPuestoConectadoLoImpideYElProgramaTermina) {
    modulos = std::make_unique<ModulosDatos>();
    TAp().VersionPrograma = "621";
    conecta(DMFactu().DataFactu);
    int herramientas = 0;
    // Counts calls to the tool runner; any call would mean the adjustment went ahead, so the test
    // expects zero.
    DMProcesos().EjecutorHerramientas = [&](const fb::ToolCall&) {
        ++herramientas;
        return fb::ToolResult{};
    };

    // db() is the other workstation.
    DMProcesos().ActualizaVersionBaseDatos();

    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].texto,
              " Ajustando Versión \n"
              " Recuerde que esta Opción Obliga a tener un SOLO ORDENADOR EN MARCHA\n"
              " Pulse ENTER cuando TODOS LOS ORDENADORES DE LA RED ESTEN AL ESCRITORIO  ");
    // The program is told to end, while its own attachment stays connected.
    EXPECT_TRUE(DMFactu().FinAplicacion);
    EXPECT_EQ(herramientas, 0);
    EXPECT_TRUE(DMFactu().DataFactu.connected());
    EXPECT_EQ(Version(), "150");

    // Once the other one has gone, only we are left, and we do not count.
    fb::Attachment tercera;
    conecta(tercera);
    // db() and tercera make two others; DataFactu, our own attachment, is not counted, so once
    // both disconnect the count is zero.
    EXPECT_EQ(DMProcesos().OtrosUsuariosConectados(), 2);
    tercera.disconnect();
    db().disconnect();
    EXPECT_EQ(DMProcesos().OtrosUsuariosConectados(), 0);
    // Reconnects db() so the fixture's attachment is connected again after the test.
    db().connect();
}

}  // namespace
