// The demonstration form on a copy of the template company: every control bound and showing the
// accounts, the navigator and the process menu moving them, and a picture of the form left in
// the build folder for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/shell/FormularioDemostracion.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TCanvasButton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBTextoGet.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

// Where pictures of the forms go: DALMURO_CAPTURAS, else beside the test program (build tree).
QString CarpetaCapturas() {
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    return propia.isEmpty() ? QCoreApplication::applicationDirPath() : propia;
}

}  // namespace

TEST(EmpresaDemostracion, ControlesEnlazadosALasCuentas) {
    auto registro = std::make_unique<core::RegistroMensajes>();
    core::RegistroMensajes* msg = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    pruebas::EmpresaPrueba e;
    e.ejecuta(
        "insert into Cuentas (CodigoCuentas, Denominacion, Nif, Poblacion, Provincia, FormaPago, "
        "RecEquivalencia, Riesgo, DtoComercial) values ('430000001', 'FERRETERIA GARCIA', "
        "'B12345678', 'Burriana', 'Castellón', 1, 'Si', 1500.5, 5)");
    {
        FormularioDemostracion f(&e.db());
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(msg->mensajes.empty()) << msg->textos().join('\n').toStdString();
        ASSERT_TRUE(f.FCuentas.active());
        f.FCuentas.last();
        const int filas = f.FCuentas.recordCount();
        EXPECT_GE(filas, 2);

        // The customer row shows in every bound control.
        ASSERT_TRUE(f.FCuentas.locate("CodigoCuentas", fb::Value(QString("430000001"))));
        EXPECT_EQ(f.ECodigo->text(), "430000001");
        EXPECT_EQ(f.EDenominacion->text(), "FERRETERIA GARCIA");
        EXPECT_EQ(f.ERiesgo->TextoPintado(), "1.500,50");
        EXPECT_EQ(f.TProvincia->text(), "Castellón");
        EXPECT_EQ(f.CBRecargo->currentText(), "Si");
        ASSERT_GE(f.CBFormaPago->count(), 1);
        EXPECT_EQ(f.CBFormaPago->currentIndex(), f.CBFormaPago->ListaCodigos.indexOf("1"));
        EXPECT_NE(f.ECodigo->EtiquetaTitulo(), nullptr);  // captions from the declarations
        EXPECT_EQ(f.ECodigo->EtiquetaTitulo()->text(), "Cuenta");

        // The navigator moves the dataset; the bound field follows.
        QTest::mouseClick(f.NCuentas->Boton(TIBNavegador::bnPrimero), Qt::LeftButton);
        const QString primera = f.ECodigo->text();
        QTest::mouseClick(f.NCuentas->Boton(TIBNavegador::bnSiguiente), Qt::LeftButton);
        EXPECT_NE(f.ECodigo->text(), primera);
        EXPECT_FALSE(f.NCuentas->Boton(TIBNavegador::bnBorrar)->isEnabled());

        // The typed range filters through bound parameters.
        f.EDesde->setText("600000000");
        f.EHasta->setText("699999999");
        f.AbreCuentas();
        f.FCuentas.last();
        EXPECT_GT(f.FCuentas.recordCount(), 0);
        EXPECT_LT(f.FCuentas.recordCount(), filas);
        f.FCuentas.first();
        EXPECT_TRUE(f.ECodigo->text().startsWith('6'));
        f.EDesde->clear();
        f.EHasta->clear();
        f.AbreCuentas();

        const QString carpeta = CarpetaCapturas();
        QDir().mkpath(carpeta);
        const QImage ficha = f.grab().toImage();
        EXPECT_TRUE(ficha.save(carpeta + "/FormularioDemostracion.png"));

        // The process menu runs a process by its caption; the grid shows the rows.
        f.MCProcesos->EjecutaAccion("VER LISTA");
        EXPECT_EQ(f.PCCuentas->currentIndex(), 1);
        EXPECT_EQ(f.GCuentas->model()->rowCount(), filas);
        EXPECT_EQ(f.GCuentas->Columns.Count(), 5);
        EXPECT_TRUE(f.grab().toImage().save(carpeta + "/FormularioDemostracionLista.png"));
        f.MCProcesos->EjecutaAccion("Primera cuenta");
        EXPECT_EQ(f.ECodigo->text(), primera);
        EXPECT_TRUE(msg->mensajes.empty()) << msg->textos().join('\n').toStdString();
    }
    core::ServicioMensajes::instala(nullptr);
}
