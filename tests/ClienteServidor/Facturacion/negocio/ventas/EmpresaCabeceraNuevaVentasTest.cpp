// The screen's new sales header saved by the service: written and committed in the service's own
// transaction while the screen's transaction, with whatever work it holds, is neither written nor
// ended; the dataset then shows the stored row. A save that fails half-way leaves nothing and the
// header in insert as it was typed.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaCabeceraNuevaVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        fb::DataSet& c = Cab();
        if (!c.active()) c.open();
        c.append();
        c.fieldByName("Codigo").setInteger(1);
        c.fieldByName("FechaDocumento").setString("0503");
        c.fieldByName("Albaran").setString("A00001");
        // Work of the screen's own, not yet committed, in the transaction the header's dataset keeps.
        fb::Transaction& t = *c.transaction();
        t.startIfNeeded();
        fb::Statement s(t.database(), &t);
        s.setSql("insert into Articulos( CodigoArticulos, Denominacion ) values( 'PENDIENTE', 'De la pantalla' )");
        s.execQuery();
    }

    fb::DataSet& Cab() { return modulos->DMFactu().FCabVentas; }
    // What another workstation sees: committed rows only.
    double Cabeceras() { return empresa.numero("select count(*) from CabVentas"); }
    double Pendiente() { return empresa.numero("select count(*) from Articulos where CodigoArticulos = 'PENDIENTE'"); }

    QString periodo;
};

TEST_F(EmpresaCabeceraNuevaVentas, SeGrabaEnSuTransaccionYLaDeLaPantallaQuedaComoEstaba) {
    fb::Transaction* pantalla = Cab().transaction();
    DocumentosVentas(*modulos).GrabaCabeceraNueva(Cab(), periodo);

    ASSERT_EQ(Cab().state(), fb::DataSetState::Browse);
    const QString doc = QString::number(Cab().fieldByName("Documento").asFloat(), 'f', 0);
    EXPECT_EQ(Cab().fieldByName("Albaran").asString().trimmed(), "A00001");
    // Stored and committed, as typed and numbered; the dataset shows what the triggers left.
    EXPECT_EQ(empresa.texto("select TrimM( Albaran ) || '|' || Periodo || '|' || Codigo || '|' || FechaDocumento"
                            " from CabVentas where Documento = " + doc),
              "A00001|" + periodo + "|1|0503");
    EXPECT_EQ(Cab().fieldByName("Periodo").asString().trimmed(), periodo);
    // The screen's transaction still holds its own work, uncommitted, until the screen decides.
    EXPECT_EQ(Cab().transaction(), pantalla);
    ASSERT_TRUE(pantalla->active());
    EXPECT_EQ(Pendiente(), 0);
    pantalla->rollback();
    EXPECT_EQ(Pendiente(), 0);
    EXPECT_EQ(Cabeceras(), 1) << "the header is not the screen's to undo";
}

TEST_F(EmpresaCabeceraNuevaVentas, UnFalloAMitadNoDejaNadaYLaCabeceraSigueComoSeTecleo) {
    fb::Transaction* pantalla = Cab().transaction();
    {
        // The key and the number are taken; the header's insert fails.
        fb::FalloPruebaArmado fallo("into CabVentas");
        EXPECT_THROW(DocumentosVentas(*modulos).GrabaCabeceraNueva(Cab(), periodo), fb::Error);
        EXPECT_GT(fb::FallosPrueba::disparados(), 0);
    }
    EXPECT_EQ(Cabeceras(), 0);
    ASSERT_EQ(Cab().state(), fb::DataSetState::Insert);
    EXPECT_TRUE(Cab().fieldByName("Documento").isNull());
    EXPECT_EQ(Cab().fieldByName("Albaran").asString().trimmed(), "A00001");
    ASSERT_TRUE(pantalla->active()) << "the screen's transaction is not ended";
    // The number was not kept: the same header saved again takes it.
    DocumentosVentas(*modulos).GrabaCabeceraNueva(Cab(), periodo);
    EXPECT_EQ(Cab().fieldByName("Albaran").asString().trimmed(), "A00001");
    EXPECT_EQ(Cabeceras(), 1);
    EXPECT_EQ(Pendiente(), 0);
    pantalla->commit();
    EXPECT_EQ(Pendiente(), 1) << "the screen's own work was there all along";
}

}  // namespace
