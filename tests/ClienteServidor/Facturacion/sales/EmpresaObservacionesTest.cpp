// The observations dialog on a copy of the template company: its 28 returned lines, the insurance
// step, the line weights of a sales document and of an order, the value list of the export fields
// and the signature drawn from table Firmas.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaObservaciones : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into CabVentas( Documento, Periodo, Albaran, PuertoSalida, PuertoDestino ) "
                        "values( 301, '2026', 'A00001', 'VALENCIA', 'GENOVA' )");
        empresa.ejecuta("insert into CabVentas( Documento, Periodo, Albaran, PuertoSalida, PuertoDestino ) "
                        "values( 302, '2026', 'A00002', 'BILBAO', '  ' )");
        empresa.ejecuta("insert into CabVentas( Documento, Periodo, Albaran, PuertoDestino ) "
                        "values( 303, '2026', 'A00003', 'GENOVA' )");
        empresa.ejecuta("insert into LinVentas( Primario, Documento, Peso ) values( 1, 301, 2.5 )");
        empresa.ejecuta("insert into LinVentas( Primario, Documento, Peso ) values( 2, 301, 4 )");
        empresa.ejecuta("insert into LinVentas( Primario, Documento, Peso ) values( 3, 302, 100 )");
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido ) values( 401, 'P00001' )");
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Peso ) values( 11, 401, 7.25 )");
        d = std::make_unique<THOBSERVACIONES>();
    }
    void TearDown() override {
        d.reset();
        ConModulosEmpresa::TearDown();
    }
    std::unique_ptr<THOBSERVACIONES> d;
};

// "Grabar" always gives 28 lines in the callers' order: shown or not, empty fields give empty
// lines, and the commitment without a choice an empty line 9.
TEST_F(EmpresaObservaciones, GrabarDevuelveLas28Lineas) {
    EXPECT_EQ(d->windowTitle(), "Observaciones");
    EXPECT_TRUE(d->PObservaciones->tabBar()->isHidden());
    EXPECT_EQ(d->DocumentoVentas, 0);
    EXPECT_EQ(d->DocumentoPedido, 0);
    d->LineasDevueltas = QStringList{"viejo"};
    d->EObservacion1->setText("Primera");
    d->EObservacion4->setText("Cuarta");
    d->EMercancia->setText("Naranjas");
    d->EPesoNeto->PonValor(1234.5);
    d->BOkClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const QStringList& l = d->LineasDevueltas;
    ASSERT_EQ(l.size(), 28);
    EXPECT_EQ(l.at(0), "Primera");
    EXPECT_EQ(l.at(1), "");
    EXPECT_EQ(l.at(3), "Cuarta");
    EXPECT_EQ(l.at(8), "");
    EXPECT_EQ(l.at(17), d->EPesoNeto->text());
    EXPECT_FALSE(l.at(17).isEmpty());
    EXPECT_EQ(l.at(27), "Naranjas");

    THOBSERVACIONES otro;
    otro.CCompromiso->setCurrentIndex(otro.CCompromiso->findText("Si"));
    otro.EAseguradora->setText("MUTUA");
    otro.EDestino->setText("GENOVA");
    otro.BOkClick();
    ASSERT_EQ(otro.LineasDevueltas.size(), 28);
    EXPECT_EQ(otro.LineasDevueltas.at(4), "MUTUA");
    EXPECT_EQ(otro.LineasDevueltas.at(8), "Si");
    EXPECT_EQ(otro.LineasDevueltas.at(13), "GENOVA");

    // Cancel gives no result of its own.
    THOBSERVACIONES cancelado;
    cancelado.show();
    QTest::keyClick(cancelado.EObservacion1, Qt::Key_Escape);
    EXPECT_EQ(cancelado.result(), QDialog::Rejected);
}

// With the insurance button shown, the first "Grabar" on the observations moves on to the
// insurance page and the second one closes.
TEST_F(EmpresaObservaciones, ConAseguradoraElPrimerGrabarSoloPasaDePagina) {
    d->BAseguradora->show();
    d->PObservaciones->setCurrentWidget(d->TabObservaciones);
    d->setResult(-1);
    d->BOkClick();
    EXPECT_EQ(d->PObservaciones->currentWidget(), d->TabAseguradora);
    EXPECT_EQ(d->result(), -1);
    EXPECT_EQ(d->LineasDevueltas.size(), 28);
    d->BOkClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

// The weights of the lines: of the sales document, of the order, and the order's when both are set.
TEST_F(EmpresaObservaciones, RecalcularPesoSumaLasLineas) {
    EXPECT_DOUBLE_EQ(THOBSERVACIONES::SumaPeso(DMFactu().DataFactu, false, 301), 6.5);
    EXPECT_DOUBLE_EQ(THOBSERVACIONES::SumaPeso(DMFactu().DataFactu, true, 401), 7.25);
    EXPECT_DOUBLE_EQ(THOBSERVACIONES::SumaPeso(DMFactu().DataFactu, false, 999), 0);

    d->DocumentoVentas = 301;
    d->SBRecalcularPesoNeto->click();
    EXPECT_DOUBLE_EQ(d->EPesoBruto->Valor(), 6.5);
    d->DocumentoPedido = 401;
    d->SBRecalcularPesoNetoClick();
    EXPECT_DOUBLE_EQ(d->EPesoBruto->Valor(), 7.25);
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

// Ctrl+B on an export field lists the distinct non-blank values of its column with the field's
// own value chosen; Enter hands the choice to the field, Escape only closes the list.
TEST_F(EmpresaObservaciones, ListaDeValoresDeLosCamposDeExportacion) {
    EXPECT_EQ(THOBSERVACIONES::ValoresExportacion(DMFactu().DataFactu, 6), QStringList{"GENOVA"});
    EXPECT_EQ(THOBSERVACIONES::ValoresExportacion(DMFactu().DataFactu, 5), (QStringList{"BILBAO", "VALENCIA"}));
    EXPECT_TRUE(THOBSERVACIONES::ValoresExportacion(DMFactu().DataFactu, 7).isEmpty());

    d->PObservaciones->setCurrentWidget(d->TabExportacion);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    d->EDestino->setText("GENOVA");
    d->EDestino->setFocus();
    QTest::keyClick(d->EDestino, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(d->CTipo->isVisible());
    EXPECT_EQ(d->CTipo->property("Tag").toInt(), 6);
    EXPECT_EQ(d->CTipo->currentText(), "GENOVA");
    EXPECT_EQ(d->CTipo->count(), 2);
    pruebas::Captura(*d, "THOBSERVACIONES_ListaValores");
    QTest::keyClick(d->CTipo, Qt::Key_Escape);
    EXPECT_FALSE(d->CTipo->isVisible());
    EXPECT_TRUE(d->isVisible());

    d->EOrigen->setText("");
    d->EOrigen->setFocus();
    QTest::keyClick(d->EOrigen, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(d->CTipo->isVisible());
    EXPECT_EQ(d->CTipo->currentIndex(), 0);
    d->CTipo->setCurrentIndex(d->CTipo->findText("VALENCIA"));
    QTest::keyClick(d->CTipo, Qt::Key_Return);
    EXPECT_FALSE(d->CTipo->isVisible());
    EXPECT_EQ(d->EOrigen->text(), "VALENCIA");

    // Elsewhere Ctrl+B does nothing.
    d->EContenedor->setFocus();
    d->BuscarExecute();
    EXPECT_FALSE(d->CTipo->isVisible());
}

TEST_F(EmpresaObservaciones, PuntosDeLaFirma) {
    struct Caso {
        const char* texto;
        std::vector<QPoint> puntos;
    };
    const std::vector<Caso> casos = {
        {"10,20|30,40|", {{10, 20}, {30, 40}}},
        {"10,20|3040|5,6", {{10, 20}, {5, 6}}},
        {"", {}},
        {"|7,8,9||", {{7, 8}}},
    };
    for (const Caso& c : casos) EXPECT_EQ(THOBSERVACIONES::PuntosFirma(c.texto), c.puntos) << c.texto;
}

// The signature page joins the pieces of Firmas in order of Numero and draws their points once,
// half a second after creation.
TEST_F(EmpresaObservaciones, FirmaDibujadaDesdeLaTabla) {
    empresa.ejecuta("insert into Firmas( Documento, Numero, Firma ) values( 301, 2, '30,4 ' )");
    empresa.ejecuta("insert into Firmas( Documento, Numero, Firma ) values( 301, 1, '10,20|12,2|' )");
    empresa.ejecuta("insert into Firmas( Documento, Numero, Firma ) values( 302, 1, '1,1|' )");
    EXPECT_EQ(THOBSERVACIONES::TextoFirma(DMFactu().DataFactu, 301), "10,20|12,2|30,4");

    d->MuestraFirma(301);
    EXPECT_EQ(d->DocumentoVentas, 301);
    EXPECT_EQ(d->PObservaciones->currentWidget(), d->TabFirma);
    d->show();
    QTRY_VERIFY_WITH_TIMEOUT(!d->Timer1->isActive(), 3000);
    const QImage& img = d->PFirma->Imagen;
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixelColor(10, 20), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(12, 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(30, 4), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
    pruebas::Captura(*d, "THOBSERVACIONES_TabFirma");
}

TEST_F(EmpresaObservaciones, Capturas) {
    d->BAseguradora->show();
    for (QWidget* p : {d->TabObservaciones, d->TabAseguradora, d->TabExportacion}) {
        d->PObservaciones->setCurrentWidget(p);
        EXPECT_FALSE(pruebas::Captura(*d, "THOBSERVACIONES_" + p->objectName()).isEmpty());
    }
}

}  // namespace
