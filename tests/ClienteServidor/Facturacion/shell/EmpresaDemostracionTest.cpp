// The demonstration form on a copy of the template company: every control bound and showing the
// accounts, the navigator and the process menu moving them, what is typed reaching the table, and
// pictures of the form left in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "ClienteServidor/Facturacion/shell/FormularioDemostracion.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TCanvasButton.h"
#include "IBObjetos/ui/TIBBoton.h"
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
#include "tests/support/FilasPrueba.h"

namespace {

// Where pictures of the forms go: DALMURO_CAPTURAS, else beside the test program (build tree).
QString CarpetaCapturas() {
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    return propia.isEmpty() ? QCoreApplication::applicationDirPath() : propia;
}

// Key by key, letters beyond ASCII too (as a Spanish keyboard sends them).
void Teclea(QWidget* w, const QString& texto) {
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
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
        EXPECT_FALSE(f.NCuentas->Boton(TIBNavegador::bnImprimir)->isEnabled());  // the form prints nothing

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

TEST(EmpresaDemostracion, LoTecleadoLlegaALaBaseYElNavegadorInsertaBorraYCancela) {
    auto registro = std::make_unique<core::RegistroMensajes>();
    core::RegistroMensajes* msg = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    pruebas::EmpresaPrueba e;
    e.ejecuta(
        "insert into Cuentas (CodigoCuentas, Denominacion, Nif, Poblacion) "
        "values ('430000001', 'FERRETERIA GARCIA', 'B12345678', 'Burriana')");
    const QString cliente = "select Nif, Poblacion from Cuentas where CodigoCuentas = '430000001'";
    const QString nueva = "select Denominacion from Cuentas where CodigoCuentas = '430000077'";
    using pruebas::FilasTexto;
    using pruebas::Textos;
    {
        FormularioDemostracion f(&e.db());
        f.show();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        ASSERT_TRUE(f.FCuentas.locate("CodigoCuentas", fb::Value(QString("430000001"))));
        auto teclea = [&](QLineEdit* campo, const QString& texto) {
            campo->setFocus(Qt::OtherFocusReason);
            EXPECT_EQ(QApplication::focusWidget(), campo);
            campo->selectAll();
            QTest::keyClick(campo, Qt::Key_Backspace);
            Teclea(campo, texto);
            QTest::keyClick(campo, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), campo);
        };
        auto pulsa = [&](int boton) { QTest::mouseClick(f.NCuentas->Boton(boton), Qt::LeftButton); };
        auto activo = [&](int boton) { return f.NCuentas->Boton(boton)->isEnabled(); };

        // Typed and left with Tab: the fields keep it, the record is being edited.
        teclea(f.ENif, "12345678Z");
        teclea(f.EPoblacion, "Cádiz");
        EXPECT_EQ(f.ENif->text(), "12345678Z");
        EXPECT_EQ(f.EPoblacion->text(), "Cádiz");
        EXPECT_EQ(f.FCuentas.state(), fb::DataSetState::Edit);
        EXPECT_TRUE(f.BGrabar->isEnabled());
        EXPECT_EQ(Textos(e.db(), cliente), FilasTexto{"B12345678|Burriana"});
        const QString carpeta = CarpetaCapturas();
        QDir().mkpath(carpeta);
        EXPECT_TRUE(f.grab().toImage().save(carpeta + "/FormularioDemostracionTecleado.png"));
        // Moving on saves it.
        pulsa(TIBNavegador::bnSiguiente);
        EXPECT_EQ(f.FCuentas.state(), fb::DataSetState::Browse);
        EXPECT_EQ(Textos(e.db(), cliente), FilasTexto{"12345678Z|Cádiz"});
        pulsa(TIBNavegador::bnAnterior);
        EXPECT_EQ(f.ENif->text(), "12345678Z");

        // Cancelled: nothing reaches the database and the field shows the saved value again.
        teclea(f.EPoblacion, "Jaén");
        EXPECT_FALSE(f.BCancelar->hasFocus());
        QTest::mouseClick(f.BCancelar, Qt::LeftButton);
        EXPECT_EQ(f.FCuentas.state(), fb::DataSetState::Browse);
        EXPECT_EQ(f.EPoblacion->text(), "Cádiz");
        EXPECT_EQ(Textos(e.db(), cliente), FilasTexto{"12345678Z|Cádiz"});

        // A new account from the navigator, saved with the button.
        pulsa(TIBNavegador::bnNuevo);
        EXPECT_EQ(f.FCuentas.state(), fb::DataSetState::Insert);
        EXPECT_EQ(QApplication::focusWidget(), f.ECodigo);
        teclea(f.ECodigo, "430.77");
        teclea(f.EDenominacion, "TALLERES RUIZ");
        QTest::mouseClick(f.BGrabar, Qt::LeftButton);
        EXPECT_EQ(f.FCuentas.state(), fb::DataSetState::Browse);
        EXPECT_EQ(f.ECodigo->text(), "430000077");
        EXPECT_EQ(Textos(e.db(), nueva), FilasTexto{"TALLERES RUIZ"});

        // Deleted once the user says so.
        msg->respuestas = {core::Respuesta::No, core::Respuesta::Si};
        pulsa(TIBNavegador::bnBorrar);
        EXPECT_EQ(Textos(e.db(), nueva), FilasTexto{"TALLERES RUIZ"});
        pulsa(TIBNavegador::bnBorrar);
        EXPECT_EQ(Textos(e.db(), nueva), FilasTexto{});
        EXPECT_EQ(msg->textos(), QStringList(2, "Esta Ud. Seguro de Borrar la Cuenta 430000077 ..."));

        // First and prior are off on the first account, next and last on the last.
        pulsa(TIBNavegador::bnPrimero);
        EXPECT_FALSE(activo(TIBNavegador::bnPrimero));
        EXPECT_FALSE(activo(TIBNavegador::bnAnterior));
        EXPECT_TRUE(activo(TIBNavegador::bnSiguiente));
        pulsa(TIBNavegador::bnUltimo);
        EXPECT_TRUE(activo(TIBNavegador::bnAnterior));
        EXPECT_FALSE(activo(TIBNavegador::bnSiguiente));
        EXPECT_FALSE(activo(TIBNavegador::bnUltimo));
    }
    core::ServicioMensajes::instala(nullptr);
}

// Leaving the form with a field still being typed (no Tab yet) keeps the text: Salir, Escape and
// the window's close all save the account first.
TEST(EmpresaDemostracion, SalirConLoTecleadoSinGrabarLoGraba) {
    core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
    pruebas::EmpresaPrueba e;
    e.ejecuta(
        "insert into Cuentas (CodigoCuentas, Denominacion, Nif, Poblacion) "
        "values ('430000001', 'FERRETERIA GARCIA', 'B12345678', 'Burriana')");
    const QString cliente = "select Poblacion from Cuentas where CodigoCuentas = '430000001'";
    const struct {
        const char* poblacion;
        std::function<void(FormularioDemostracion&)> sale;
    } casos[] = {
        {"Cádiz", [](FormularioDemostracion& f) { QTest::mouseClick(f.BSalir, Qt::LeftButton); }},
        {"Jaén", [](FormularioDemostracion& f) { QTest::keyClick(f.EPoblacion, Qt::Key_Escape); }},
        {"Ávila", [](FormularioDemostracion& f) { f.close(); }},
    };
    for (const auto& c : casos) {
        FormularioDemostracion f(&e.db());
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.FCuentas.locate("CodigoCuentas", fb::Value(QString("430000001"))));
        f.EPoblacion->setFocus(Qt::OtherFocusReason);
        f.EPoblacion->selectAll();
        QTest::keyClick(f.EPoblacion, Qt::Key_Backspace);
        Teclea(f.EPoblacion, QString::fromUtf8(c.poblacion));
        c.sale(f);
        EXPECT_FALSE(f.isVisible()) << c.poblacion;
        EXPECT_EQ(pruebas::Textos(e.db(), cliente), pruebas::FilasTexto{std::string(c.poblacion)});
    }
}
