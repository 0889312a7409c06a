// "Resumen Ventas Diario" as the counter opens it: the start page, the month's tickets with their
// lines and the month buttons that never leave the year, a double click that hands the ticket
// back, the VAT summary from empty dates with its ticket column and its printed listing, and
// "Cerrar" (Escape) walking back one page at a time.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/THRESUMENVENTASDIARIO.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class RestoResumenVentasDiario : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values "
                        "('430000099', 99, 'CLI', 'Contado')");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('CANA', 'CANA')");
        Ticket(1, "T00001", "03-04", 2, 1.5);
        Ticket(2, "T00002", "03-04", 4, 1.5);
        Ticket(3, "T00003", "03-20", 1, 10);
        core::Reloj::fija(QDateTime(QDate(periodo.toInt(), 3, 20), QTime(12, 0)));
    }
    void TearDown() override {
        core::Reloj::libera();
        ConModulosEmpresa::TearDown();
    }
    void Ticket(int doc, const QString& ticket, const QString& dia, double unidades, double precio) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, Codigo, Cliente, "
                                "Denominacion, FormaPago, Caja) values (%1, '%2', '%3', '%2-%4', 99, '430000099', "
                                "'Contado', 1, 1)")
                            .arg(doc)
                            .arg(periodo, ticket, dia));
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                                "TotalUnidades, Precio, Importe, CuotaIva, Total, TipoIva, Iva) values (%1, %1, '%2', "
                                "'CANA', 'CANA', %3, %3, %4, %5, %6, %7, '1', 21)")
                            .arg(doc)
                            .arg(periodo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio)
                            .arg(unidades * precio * 0.21)
                            .arg(unidades * precio * 1.21));
    }
    QString periodo;
};

TEST_F(RestoResumenVentasDiario, TicketsDelMesDobleClicYVueltaAtras) {
    THRESUMENVENTASDIARIO w;
    EXPECT_EQ(w.PResumenDiarioVentas->currentWidget(), w.TabGeneral);
    EXPECT_EQ(w.MesTickets, 3);
    EXPECT_EQ(w.CCalendarioD->date(), core::Reloj::hoy());
    EXPECT_TRUE(w.CCalendarioD->isHidden());
    EXPECT_EQ(w.CTipoResumen->currentText(), "Dia");

    w.BTTablaTickets->click();
    EXPECT_EQ(w.PResumenDiarioVentas->currentWidget(), w.TabTickets);
    EXPECT_EQ(w.XCabVentas.recordCount(), 3);
    EXPECT_EQ(w.BNombreMes->text(), "Marzo");
    // Moving in the list reloads the lines of the ticket.
    w.XCabVentas.last();
    ASSERT_TRUE(w.XLinVentas.active());
    EXPECT_NEAR(w.XLinVentas.findField("Importe")->asFloat(), 10, 1e-9);
    pruebas::Captura(w, "resto_resumen_tickets");

    // February has no ticket; January is the first month and December the last.
    w.BMesAnterior->click();
    EXPECT_EQ(w.BNombreMes->text(), "Febrero");
    const auto filas = [](const fb::DataSet& d) { return d.active() ? d.recordCount() : 0; };
    EXPECT_EQ(filas(w.XCabVentas), 0);
    EXPECT_EQ(filas(w.XLinVentas), 0);
    w.BMesAnteriorClick();
    w.BMesAnteriorClick();
    EXPECT_EQ(w.MesTickets, 1);
    w.MesTickets = 12;
    w.BMesPosteriorClick();
    EXPECT_EQ(w.MesTickets, 12);
    w.MesTickets = 4;
    w.BMesAnteriorClick();
    EXPECT_EQ(w.MesTickets, 3);

    // Escape walks back to the start page, and only there closes.
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.PResumenDiarioVentas->currentWidget(), w.TabGeneral);
    EXPECT_TRUE(w.isVisible());

    // A double click on the second ticket of March hands it back with its month.
    w.BTTablaTicketsClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    ASSERT_TRUE(w.XCabVentas.active());
    w.XCabVentas.setRecNo(2);
    w.BTicketsDblClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(DMFactu().TicketBusqueda, "T00002");
    EXPECT_EQ(DMFactu().ClienteBusqueda, 3);
}

TEST_F(RestoResumenVentasDiario, ResumenIvaDesdeFechasVaciasConSuColumnaTicketYSuListado) {
    THRESUMENVENTASDIARIO w;
    w.BResumenVentasTrimestresClick();
    EXPECT_EQ(w.PResumenDiarioVentas->currentWidget(), w.TabTrimestres);
    w.BTResumenIvas->click();
    EXPECT_EQ(w.EFechaD->text(), "01/01");
    EXPECT_EQ(w.EFechaH->text(), "31/12");
    EXPECT_EQ(w.PResumenDiarioVentas->currentWidget(), w.TabResumenVentas);
    EXPECT_EQ(w.XResumenIvas.recordCount(), 2);  // two days
    EXPECT_FALSE(w.BResumenIvas->Columns.Items(0)->Visible());

    // Per ticket the ticket column shows; a new grouping closes the result until it is computed.
    w.CTipoResumen->setCurrentText("Ticket");
    EXPECT_FALSE(w.XResumenIvas.active());
    EXPECT_TRUE(w.BResumenIvas->Columns.Items(0)->Visible());
    EXPECT_EQ(w.BResumenIvas->Columns.Items(0)->Width(), 76);
    w.BTImprimirClick();  // nothing computed: nothing printed
    w.BTResumenIvasClick();
    EXPECT_EQ(w.XResumenIvas.recordCount(), 3);

    w.CTipoResumen->setCurrentText("Mes");
    w.BTResumenIvasClick();
    EXPECT_EQ(w.XResumenIvas.recordCount(), 1);
    pruebas::Captura(w, "resto_resumen_iva_mes");
    if (pruebas::Hay("pdftotext")) {
        const QString pdf = empresa.carpeta().fichero("resumen.pdf");
        w.EligeSalida = [&](IBQReportGet& l) {
            l.TipoImpresora = tiWindows;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = pdf;
            l.Pdf().AutoLaunch = false;
            return true;
        };
        w.MesTickets = 1;
        w.BTImprimir->click();
        const QString texto = pruebas::PdfATexto(pdf);
        EXPECT_TRUE(texto.contains("RESUMEN VENTAS MOSTRADOR")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Acumulado MES")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Marzo")) << texto.toStdString();
        // The ticket list then opens on the last month printed.
        EXPECT_EQ(w.MesTickets, 3);
    }
    // "Cerrar" goes back from the result to the VAT page, then to the start page.
    w.BCerrarClick();
    EXPECT_EQ(w.PResumenDiarioVentas->currentWidget(), w.TabTrimestres);
    w.BCerrarClick();
    EXPECT_EQ(w.PResumenDiarioVentas->currentWidget(), w.TabGeneral);
}

TEST_F(RestoResumenVentasDiario, ArticulosYFormasDePagoSiguenALosCalendarios) {
    empresa.ejecuta("update or insert into FormasPago (CodigoFormasPago, Denominacion) values (1, 'Contado') "
                    "matching (CodigoFormasPago)");
    THRESUMENVENTASDIARIO w;
    w.BTResumenArticulosClick();
    EXPECT_EQ(w.PResumenDiarioVentas->currentWidget(), w.TabResumenArticulos);
    EXPECT_FALSE(w.CCalendarioD->isHidden());
    EXPECT_EQ(w.XResumenArticulos.recordCount(), 1);  // the 20th: one ticket
    w.CCalendarioD->setDate(QDate(periodo.toInt(), 3, 4));
    ASSERT_EQ(w.XResumenArticulos.recordCount(), 1);
    EXPECT_NEAR(w.XResumenArticulos.findField("TotalUnidades")->asFloat(), 6, 1e-9);
    pruebas::Captura(w, "resto_resumen_articulos");

    w.IBBoton1->click();
    EXPECT_EQ(w.PResumenDiarioVentas->currentWidget(), w.TabResumenFormasPago);
    ASSERT_EQ(w.XResumenFormasPago.recordCount(), 1);  // the 4th to the 20th: all three
    EXPECT_EQ(w.XResumenFormasPago.findField("Totales")->displayText(), "22,99");
    w.CCalendarioH->setDate(QDate(periodo.toInt(), 3, 5));
    EXPECT_EQ(w.XResumenFormasPago.findField("Totales")->displayText(), "10,89");
}

}  // namespace
