// The treasury-data dialog on a company copy: its two lists, the account code and the list kept in
// step as the focus moves, the checks of OK, and the results it leaves on OK only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/sales/THDATOSTESORERIA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaDatosTesoreria : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", "572000001"}, {"Denominacion", "BANCO NORTE"}, {"Visible", "Si"}});
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, Tesoreria ) "
                        "values( 2, 'Transferencia', '572000001' )");
        // A method whose account is not a cash or bank account.
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, Tesoreria ) "
                        "values( 3, 'Pagare', '430000001' )");
    }

    // Shown and active, so that the focus moves as the user's keys move it.
    void Muestra(THDATOSTESORERIA& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    static void Teclea(QWidget* w, const QString& texto) {
        for (QChar c : texto) QTest::keyClick(w, c.toLatin1());
    }
    QStringList Mensajes() const { return mensajes->textos(); }
};

TEST_F(EmpresaDatosTesoreria, ListasYCodigoDeCuentaVanAcompasados) {
    THDATOSTESORERIA d;
    EXPECT_EQ(d.windowTitle(), "Datos Tesoreria");
    EXPECT_EQ(d.CBanco->ListaCodigos, QStringList({"570000001", "572000001"}));
    EXPECT_EQ(d.CBanco->currentText(), "CAJA");
    EXPECT_EQ(d.CFormasPago->ListaCodigos, QStringList({"1", "2", "3"}));
    EXPECT_EQ(d.CFormasPago->currentText(), "Contado");
    Muestra(d);

    // A code typed in "Código" and left with Tab: completed by the field, then the account chosen.
    d.ETesoreria->setFocus();
    Teclea(d.ETesoreria, "572.1");
    QTest::keyClick(d.ETesoreria, Qt::Key_Tab);
    EXPECT_EQ(d.ETesoreria->text(), "572000001");
    EXPECT_EQ(d.CBanco->currentText(), "BANCO NORTE");
    d.EFecha->setFocus();
    EXPECT_EQ(d.ETesoreria->text(), "572000001");

    // The method's account is chosen when the method is left; one that is not listed, or none,
    // gives the first account. "Código" follows only when the list is left.
    for (const auto& [forma, cuenta] : {std::pair{1, "CAJA"}, std::pair{2, "BANCO NORTE"}, std::pair{3, "CAJA"}}) {
        SCOPED_TRACE(forma);
        d.CBanco->setCurrentIndex(-1);
        d.CFormasPago->setCurrentIndex(forma - 1);
        d.CFormasPagoExit();
        EXPECT_EQ(d.CBanco->currentText(), cuenta);
    }
    EXPECT_EQ(d.ETesoreria->text(), "572000001");
    // Entering the list goes back to the code's account; with no code, leaving it fills the code.
    d.CBanco->setFocus();
    EXPECT_EQ(d.CBanco->currentText(), "BANCO NORTE");
    d.ETesoreria->clear();
    d.CBanco->setCurrentIndex(0);
    d.EObservaciones->setFocus();
    EXPECT_EQ(d.ETesoreria->text(), "570000001");
    d.CBanco->setFocus();
    EXPECT_EQ(d.CBanco->currentText(), "CAJA");

    // A code that is no listed account leaves the list without a choice, entering and leaving
    // the list keeps the typed code, and OK returns it.
    d.ETesoreria->setFocus();
    d.ETesoreria->selectAll();
    Teclea(d.ETesoreria, "430000009");
    d.CBanco->setFocus();
    EXPECT_EQ(d.CBanco->currentIndex(), -1);
    d.EObservaciones->setFocus();
    EXPECT_EQ(d.ETesoreria->text(), "430000009");
    d.EFecha->setText("05/03/26");
    d.ECobradoPagado->setText("1");
    ASSERT_TRUE(d.BOkClick());
    EXPECT_EQ(QString(DMTeso().CuentaTesoreria), "430000009");
    pruebas::Captura(d, "THDATOSTESORERIA");
}

TEST_F(EmpresaDatosTesoreria, OkCompruebaFechaCuentaEImporteVisibles) {
    struct Caso {
        const char* fecha;
        const char* cuenta;
        const char* importe;
        bool importeOculto;
        const char* aviso;  // empty: accepted
    };
    const Caso casos[] = {
        {"", "570000001", "10", false, "Fecha Incorrecta ..."},
        {"31/02/26", "570000001", "10", false, "Fecha Incorrecta ..."},
        {"05/03", "570000001", "10", false, "Fecha Incorrecta ..."},
        {"05/03/26", "", "10", false, "Cuenta de Tesoreria Incorrecta ..."},
        {"05/03/26", "570000001", "", false, "Importe Incorrecto ..."},
        {"05/03/26", "570000001", "12x", false, "Importe Incorrecto ..."},
        {"05/03/26", "570000001", "", true, ""},
        {"29/02/28", "570000001", "-5", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fecha) + "|" + c.cuenta + "|" + c.importe);
        mensajes->limpia();
        DMFactu().EnteroBusqueda = 77;
        DMTeso().FechaTesoreria = QString();
        THDATOSTESORERIA d;
        d.CFormasPago->setCurrentIndex(1);
        if (c.importeOculto) d.ECobradoPagado->Oculta();
        d.EFecha->setText(QLatin1String(c.fecha));
        d.ETesoreria->setText(QLatin1String(c.cuenta));
        d.ECobradoPagado->setText(QLatin1String(c.importe));
        const bool vale = d.BOkClick();
        EXPECT_EQ(vale, QByteArray(c.aviso).isEmpty());
        EXPECT_EQ(d.result(), vale ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(Mensajes(), vale ? QStringList() : QStringList({QLatin1String(c.aviso)}));
        // Refused: nothing handed back.
        EXPECT_EQ(DMFactu().EnteroBusqueda, vale ? 2 : 77);
        EXPECT_EQ(QString(DMTeso().FechaTesoreria), vale ? QString(QLatin1String(c.fecha)) : QString());
    }
}

TEST_F(EmpresaDatosTesoreria, SoloOkDejaLosValoresYEscapeNoTocaNada) {
    DMFactu().EnteroBusqueda = 77;
    DMTeso().CuentaTesoreria = QString();
    DMTeso().ImporteTesoreria = 0;
    {
        THDATOSTESORERIA d;
        Muestra(d);
        d.EFecha->setText("05/03/26");
        d.ETesoreria->setText("572000001");
        d.ECobradoPagado->setText("9");
        QTest::keyClick(d.EObservaciones, Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(QString(DMTeso().CuentaTesoreria), "");
        EXPECT_EQ(DMTeso().ImporteTesoreria, 0);
        EXPECT_EQ(DMFactu().EnteroBusqueda, 77);
    }
    THDATOSTESORERIA d;
    Muestra(d);
    d.EFecha->setFocus();
    Teclea(d.EFecha, "150326");
    d.ETesoreria->setFocus();
    Teclea(d.ETesoreria, "572000001");
    d.EObservaciones->setFocus();
    Teclea(d.EObservaciones, "Cobro parcial");
    d.ECobradoPagado->setFocus();
    Teclea(d.ECobradoPagado, "1234,56");
    d.CFormasPago->setFocus();
    d.CFormasPago->setCurrentIndex(2);
    QTest::mouseClick(d.BOk, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join("\n").toStdString();
    EXPECT_EQ(QString(DMTeso().FechaTesoreria), "15/03/26");
    EXPECT_EQ(QString(DMTeso().CuentaTesoreria), "572000001");
    EXPECT_EQ(DMTeso().ObservacionesTesoreria, "Cobro parcial");
    EXPECT_DOUBLE_EQ(DMTeso().ImporteTesoreria, 1234.56);
    EXPECT_EQ(DMFactu().EnteroBusqueda, 3);
}

}  // namespace
