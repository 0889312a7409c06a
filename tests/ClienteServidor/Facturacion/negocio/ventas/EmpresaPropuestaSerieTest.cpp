// A typed series field wired to the numbering service, as a screen wires it: the series letter alone
// becomes the service's proposal, and when the proposal's read fails the failure is shown, the
// series is not restarted at its first number and nothing is written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBGet.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaPropuestaSerie : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        EntornoUI::reinicia();
        d = std::make_unique<TIBDataGet>(&empresa.db());
        d->setObjectName("FPiezas");
        d->Loaded();
        d->NombreTabla = "Piezas";
        d->IBCamposGet.Declara("Primario", tpEntero, 10, "", true);
        d->IBCamposGet.Declara("Codigo", tpSerie);
        d->CreaTabla();
        empresa.ejecuta("insert into Piezas values (1, 'A00041')");
        d->NuevaSelect();
        d->selectSql << "Select * From Piezas"
                     << "Order By Primario";
        d->MontaInsert();
        d->MontaUpdate();
        d->modifySql << "where Primario = :Old_Primario";
        d->Abre();
        ASSERT_TRUE(d->active());
        fuente.setDataSet(d.get());

        ventana = std::make_unique<QWidget>();
        auto* capas = new QVBoxLayout(ventana.get());
        campo = new TIBGet(ventana.get());
        despues = new QLineEdit(ventana.get());
        capas->addWidget(campo);
        capas->addWidget(despues);
        campo->PonDataSource(&fuente);
        campo->PonDataField("Codigo");
        campo->Loaded();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        ventana->activateWindow();
    }
    void TearDown() override {
        ventana.reset();
        d.reset();
        EntornoUI::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // A new row, the letter typed into the field and the field left with Tab.
    void TecleaSerie(const char* serie) {
        d->Nuevo();
        d->fieldByName("Primario").setInteger(2);
        campo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), campo);
        QTest::keyClicks(campo, serie);
        despues->setFocus(Qt::TabFocusReason);
    }

    double Registros() { return empresa.numero("select count(*) from NumerosCuentas"); }

    std::unique_ptr<TIBDataGet> d;
    FuenteDatos fuente;
    std::unique_ptr<QWidget> ventana;
    TIBGet* campo = nullptr;
    QLineEdit* despues = nullptr;
};

TEST_F(EmpresaPropuestaSerie, LaSerieSolaTomaLaPropuestaDelServicio) {
    campo->PropuestaSerie = NumeracionSeries::Proponedor(empresa.db(), {"Piezas", "Codigo", "PZ", QString()});
    TecleaSerie("A");
    EXPECT_EQ(campo->text(), "A00042");
    EXPECT_EQ(d->fieldByName("Codigo").asString(), "A00042");
    EXPECT_TRUE(mensajes->mensajes.empty());
    d->Cancela();
}

TEST_F(EmpresaPropuestaSerie, LecturaFallidaSeMuestraNoReiniciaLaSerieNiEscribe) {
    const double registros = Registros();
    // The read fails on the server: the proposal's table is not there.
    campo->PropuestaSerie = NumeracionSeries::Proponedor(empresa.db(), {"NoHayPiezas", "Codigo", "PZ", QString()});
    TecleaSerie("A");
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_EQ(campo->text(), "A");  // not "A00001"
    EXPECT_NE(d->fieldByName("Codigo").asString(), "A00001");
    EXPECT_EQ(QApplication::focusWidget(), campo);
    d->Cancela();
    EXPECT_EQ(empresa.numero("select count(*) from Piezas"), 1);
    EXPECT_EQ(Registros(), registros);
}

}  // namespace
