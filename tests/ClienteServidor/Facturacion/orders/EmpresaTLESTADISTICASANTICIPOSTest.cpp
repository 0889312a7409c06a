// The advances statistics form as the menu opens it: its page without tab, the reference combo
// filled on entering it from the typed customers, and "Procesar" printing what the fields say.
#include <gtest/gtest.h>

#include <QFile>
#include <QTabBar>
#include <QTest>

#include "ClienteServidor/Facturacion/orders/TLESTADISTICASANTICIPOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture adding customer 3, two of its references (31 and 32) and one bank advance on each. The
// advances fall inside the range the first test types, so only the chosen reference tells them
// apart.
class EmpresaTLESTADISTICASANTICIPOS : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) "
                        "values( '430000003', 3, 'CLI', 'Cliente Tres' )");
        empresa.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion ) "
                        "values( 31, 3, 'Reforma Piso' )");
        empresa.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion ) "
                        "values( 32, 3, 'Cocina' )");
        // The advance on reference 31 carries "Entrega a cuenta", and the one on 32 carries "Senal
        // cocina". Choosing reference 31 must print only the first.
        empresa.ejecuta("insert into Bancos( Primario, Referencia, FechaEmision, Importe, Observaciones ) "
                        "values( 1, 31, '2026-03-02', 300, 'Entrega a cuenta' )");
        empresa.ejecuta("insert into Bancos( Primario, Referencia, FechaEmision, Importe, Observaciones ) "
                        "values( 2, 32, '2026-03-02', 80, 'Senal cocina' )");
    }
};

TEST_F(EmpresaTLESTADISTICASANTICIPOS, SeTecleaSeEligeLaReferenciaYSeImprime) {
    TLESTADISTICASANTICIPOS w;
    w.Prepara();
    EXPECT_TRUE(w.PEstadisticasAnticipos->tabBar()->isHidden());
    EXPECT_EQ(w.PEstadisticasAnticipos->currentWidget(), w.Obligatorios);
    QTest::keyClicks(w.ECodigoClienteD, "3");
    QTest::keyClicks(w.ECodigoClienteH, "3");
    w.EFechaD->setText("01/03/26");
    w.EFechaH->setText("31/03/26");
    // Called directly to fill the combo from the typed customer range. Three items means "Todas"
    // plus the two references, with "Cocina" before "Reforma Piso".
    w.CReferenciaClienteEnter();
    ASSERT_EQ(w.CReferenciaCliente->count(), 3);
    EXPECT_EQ(w.CReferenciaCliente->currentText(), "Todas");
    EXPECT_EQ(w.CReferenciaCliente->itemText(1), "Cocina");
    w.CReferenciaCliente->setCurrentIndex(2);  // "Reforma Piso"

    const QString fichero = empresa.carpeta().fichero("anticipos.txt");
    // Sends the report to a text file as a dot-matrix print so its contents can be searched.
    // Returning true lets the printing go ahead.
    w.EligeSalida = [&](IBQReportGet& l) {
        l.TipoImpresora = tiMatricial;
        l.TipoSalidaImpresora = tsFichero;
        l.NombreFichero = fichero;
        return true;
    };
    w.FBOkClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains("Entrega a cuenta")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Senal cocina")) << texto.toStdString();
    EXPECT_FALSE(pruebas::Captura(w, "TLESTADISTICASANTICIPOS").isEmpty());
}

// Day 45 is not a valid date, so "Procesar" must stop before choosing an output and show one
// message naming the date.
TEST_F(EmpresaTLESTADISTICASANTICIPOS, UnaFechaMalTecleadaSeDiceYNoSeImprime) {
    TLESTADISTICASANTICIPOS w;
    w.Prepara();
    w.ECodigoClienteD->setText("3");
    w.ECodigoClienteH->setText("3");
    w.EFechaD->setText("45/03/26");
    w.EFechaH->setText("31/03/26");
    bool impreso = false;
    // The assignment yields true and records that the output step was reached; the test expects it
    // never is.
    w.EligeSalida = [&](IBQReportGet&) { return impreso = true; };
    w.FBOkClick();
    EXPECT_FALSE(impreso);
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().first().contains("Fecha")) << mensajes->textos().first().toStdString();
}

}  // namespace
