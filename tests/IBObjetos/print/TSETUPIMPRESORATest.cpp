// The output dialog: what it shows on opening, the printer-name rules, the keys it takes before
// its controls, "Ok" and "Configura", and the automatic acceptance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

const QStringList kImpresoras = {QStringLiteral("Laser Oficina"), QStringLiteral("Epson Matricial"),
                                 QStringLiteral("MATRI 2"), QStringLiteral("Pantalla PDF"),
                                 QStringLiteral("TicketeraW 80"), QStringLiteral("Xerox Planta")};

class SetupImpresoras : public ::testing::Test {
protected:
    void SetUp() override {
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
        Instala(kImpresoras, 0);
    }
    void TearDown() override { EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>()); }

    ImpresorasPrueba& Instala(const QStringList& nombres, int actual) {
        auto p = std::make_unique<ImpresorasPrueba>(nombres, actual);
        impresoras = p.get();
        EntornoImpresion::reinicia(std::move(p));
        return *impresoras;
    }
    // The dialog on screen, with the focus on `control`.
    static void Activa(TSETUPIMPRESORA& d, QWidget* control) {
        d.show();
        QApplication::setActiveWindow(&d);
        control->setFocus();
    }

    pruebas::CarpetaPrueba carpeta;
    ImpresorasPrueba* impresoras = nullptr;
};

TEST_F(SetupImpresoras, AlAbrirMuestraLaImpresoraActualYSusOpciones) {
    struct Caso {
        int actual;
        bool matriciales;
    };
    for (const Caso c : {Caso{0, false}, Caso{1, true}, Caso{2, true}, Caso{4, false}}) {
        SCOPED_TRACE(c.actual);
        Instala(kImpresoras, c.actual);
        TSETUPIMPRESORA d;
        EXPECT_EQ(d.CImpresoras->count(), kImpresoras.size());
        EXPECT_EQ(d.CImpresoras->currentIndex(), c.actual);
        EXPECT_EQ(d.KMatriciales->isChecked(), c.matriciales);
        EXPECT_FALSE(d.KTicketeraW->isChecked());  // only the matrix word is looked at here
        EXPECT_FALSE(d.AutoAcepta);
    }
    TSETUPIMPRESORA d;
    EXPECT_EQ(d.windowTitle(), "Setup Impresoras");
    const std::pair<QAbstractButton*, const char*> textos[] = {
        {d.KPantalla, "&Pantalla"}, {d.KMatriciales, "Matriciales"}, {d.KFichero, "A Fichero"},
        {d.KExcel, "A E&xcel"},     {d.KExcel97, "Excel97"},         {d.KExcelSinCab, "Excel Sin Totales"},
        {d.KPdf, "Pdf"},            {d.KTicketeraW, "TicketeraW"},   {d.BOk, "Ok"},
        {d.BCancelar, "Cancelar"},  {d.setup, "Configura"}};
    for (const auto& [control, texto] : textos) EXPECT_EQ(control->text(), QString::fromUtf8(texto));
    ASSERT_EQ(d.COrientacion->count(), 2);
    EXPECT_EQ(d.COrientacion->currentText(), "Orientacion Normal");
    EXPECT_EQ(d.COrientacion->itemText(1), "Orientacion Apaisado");
    ASSERT_EQ(d.CInterlineado->count(), 3);
    EXPECT_EQ(d.CInterlineado->currentText(), "Interlineado Normal");
    EXPECT_EQ(d.CInterlineado->itemText(2), "Interlineado Doble");
}

TEST_F(SetupImpresoras, BuscaImpresorasPorUnaPalabraSinMirarMayusculas) {
    TSETUPIMPRESORA d;
    EXPECT_EQ(d.UltimaQueContiene("MATRI"), 2);  // of two matrix printers, the last
    EXPECT_EQ(d.PrimeraQueContiene("MATRI"), 1);  // "Epson Matricial" holds it in any case
    EXPECT_EQ(d.PrimeraQueContiene("panta"), 3);
    EXPECT_EQ(d.UltimaQueContiene("TicketeraW"), 4);
    EXPECT_EQ(d.UltimaQueContiene("DYMO"), -1);
    EXPECT_EQ(d.PrimeraQueNoContiene("o"), 2);
}

TEST_F(SetupImpresoras, ElegirImpresoraMarcaMatricialesYTicketera) {
    TSETUPIMPRESORA d;
    Activa(d, d.CImpresoras);
    struct Caso {
        QString nombre;
        bool matriciales;
        bool ticketera;
    };
    // The user steps down the list with the arrow key, as on screen.
    const Caso casos[] = {{"Epson Matricial", true, false}, {"MATRI 2", true, false},
                          {"Pantalla PDF", false, false},   {"TicketeraW 80", false, true},
                          {"Xerox Planta", false, false}};
    for (const Caso& c : casos) {
        QTest::keyClick(d.CImpresoras, Qt::Key_Down);
        ASSERT_EQ(d.ImpresoraElegida(), c.nombre);
        EXPECT_EQ(d.KMatriciales->isChecked(), c.matriciales) << c.nombre.toStdString();
        EXPECT_EQ(d.KTicketeraW->isChecked(), c.ticketera) << c.nombre.toStdString();
    }
    // A choice made by the engine in code leaves the boxes as they are.
    d.CImpresoras->setCurrentIndex(1);
    EXPECT_FALSE(d.KMatriciales->isChecked());
}

TEST_F(SetupImpresoras, PantallaEligeLaPrimeraImpresoraDePantalla) {
    {
        TSETUPIMPRESORA d;
        d.CImpresoras->setCurrentIndex(2);
        d.KPantalla->setChecked(true);
        EXPECT_EQ(d.ImpresoraElegida(), "Pantalla PDF");
        d.CImpresoras->setCurrentIndex(2);
        d.KPantalla->setChecked(false);  // unticking chooses nothing
        EXPECT_EQ(d.ImpresoraElegida(), "MATRI 2");
    }
    Instala({"Laser Oficina", "MATRI 2"}, 1);
    TSETUPIMPRESORA d;
    d.KPantalla->setChecked(true);
    EXPECT_EQ(d.ImpresoraElegida(), "MATRI 2");  // no screen printer: the choice stays
}

TEST_F(SetupImpresoras, LasTeclasPXFCambianLasCasillasYNoLlegan) {
    TSETUPIMPRESORA d;
    Activa(d, d.CImpresoras);
    // The combo would jump to "Xerox Planta" on an "x"; the form takes the key first.
    QTest::keyClick(d.CImpresoras, Qt::Key_X);
    EXPECT_TRUE(d.KExcel->isChecked());
    EXPECT_EQ(d.CImpresoras->currentIndex(), 0);
    QTest::keyClick(d.CImpresoras, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_FALSE(d.KExcel->isChecked());
    QTest::keyClick(d.CImpresoras, Qt::Key_F);
    EXPECT_TRUE(d.KPdf->isChecked());
    d.KPdf->setFocus();
    QTest::keyClick(d.KPdf, Qt::Key_F, Qt::ShiftModifier);
    EXPECT_FALSE(d.KPdf->isChecked());
    QTest::keyClick(d.KPdf, Qt::Key_P);
    EXPECT_TRUE(d.KPantalla->isChecked());
    EXPECT_EQ(d.ImpresoraElegida(), "Pantalla PDF");  // as a click on the box does
    EXPECT_TRUE(d.isVisible());
}

TEST_F(SetupImpresoras, OkConPantallaYMatricialPasaALaPrimeraNoMatricial) {
    Instala({"Epson Matricial", "MATRI 2", "Laser Oficina", "TicketeraW 80"}, 1);
    TSETUPIMPRESORA d;
    d.KPantalla->setChecked(true);
    EXPECT_EQ(d.ImpresoraElegida(), "MATRI 2");
    d.PulsaOk();
    EXPECT_EQ(d.ImpresoraElegida(), "Laser Oficina");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(impresoras->ConfiguracionesPedidas, 0);

    // Without "Pantalla" the matrix printer stays.
    TSETUPIMPRESORA sin;
    sin.PulsaOk();
    EXPECT_EQ(sin.ImpresoraElegida(), "MATRI 2");
}

TEST_F(SetupImpresoras, OkConFicheroPideElNombre) {
    QStringList pedido;
    int veces = 0;
    EntornoImp().PideFichero = [&](const QString& titulo, const QString& filtro, const QString& carpeta) {
        ++veces;
        pedido = {titulo, filtro, carpeta};
        return QStringLiteral("lista");
    };
    TSETUPIMPRESORA sinFichero;
    sinFichero.PulsaOk();
    EXPECT_EQ(veces, 0);
    EXPECT_TRUE(sinFichero.NombreFichero().isEmpty());

    TSETUPIMPRESORA d;
    d.KFichero->setChecked(true);
    d.PulsaOk();
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(pedido, QStringList({"Guardar Fichero de Impresión", "Listados a Fichero|*.prn",
                                   core::Carpetas::temporal()}));
    EXPECT_EQ(d.NombreFichero(), "lista");
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// A system print dialog in which the user picks another printer.
class ImpresorasQueCambian : public ImpresorasPrueba {
public:
    using ImpresorasPrueba::ImpresorasPrueba;
    int Elegida = -1;
    bool Configura(QWidget* padre) override {
        ActualAlConfigurar = Actual();
        if (Elegida >= 0) PonActual(Elegida);
        return ImpresorasPrueba::Configura(padre);
    }
    int ActualAlConfigurar = -1;
};

TEST_F(SetupImpresoras, ConfiguraUsaLaImpresoraDeLaListaYMuestraLaElegida) {
    auto p = std::make_unique<ImpresorasQueCambian>(kImpresoras, 0);
    ImpresorasQueCambian& sistema = *p;
    EntornoImpresion::reinicia(std::move(p));
    sistema.Elegida = 4;

    TSETUPIMPRESORA d;
    d.CImpresoras->setCurrentIndex(2);
    QTest::mouseClick(d.setup, Qt::LeftButton);
    EXPECT_EQ(sistema.ActualAlConfigurar, 2);  // the list's printer went to the system dialog
    EXPECT_EQ(d.ImpresoraElegida(), "TicketeraW 80");
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // Cancelled in the system dialog, the dialog still closes with OK.
    sistema.Elegida = -1;
    sistema.AceptaConfiguracion = false;
    TSETUPIMPRESORA cancelado;
    cancelado.PulsaConfigura();
    EXPECT_EQ(cancelado.result(), QDialog::Accepted);
    EXPECT_EQ(cancelado.ImpresoraElegida(), "TicketeraW 80");

    // ConfiguraAlAceptar: "Ok" runs it once, after its own rules.
    sistema.AceptaConfiguracion = true;
    sistema.PonActual(2);
    TSETUPIMPRESORA alAceptar;
    alAceptar.ConfiguraAlAceptar = true;
    alAceptar.KPantalla->setChecked(true);
    alAceptar.CImpresoras->setCurrentIndex(2);
    const int antes = sistema.ConfiguracionesPedidas;
    alAceptar.PulsaOk();
    EXPECT_EQ(sistema.ConfiguracionesPedidas, antes + 1);
    EXPECT_EQ(sistema.ActualAlConfigurar, 0);  // "Pantalla" had moved off the matrix printer
    EXPECT_EQ(alAceptar.result(), QDialog::Accepted);
}

TEST_F(SetupImpresoras, AutoAceptaSeCierraSolaConOk) {
    for (bool automatico : {true, false}) {
        SCOPED_TRACE(automatico);
        TSETUPIMPRESORA d;
        d.AutoAcepta = automatico;
        bool cerradaALaFuerza = false;
        // Long enough for the 10 ms timer; the automatic case never gets there.
        QTimer::singleShot(automatico ? 5000 : 100, &d, [&] {
            cerradaALaFuerza = true;
            d.reject();
        });
        const int resultado = d.exec();
        EXPECT_EQ(resultado, automatico ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(cerradaALaFuerza, !automatico);
    }
}

TEST_F(SetupImpresoras, SinMostrarseNoSeAceptaSola) {
    TSETUPIMPRESORA d;
    d.AutoAcepta = true;
    QTest::qWait(30);  // a dialog only read by an engine never opens
    EXPECT_EQ(d.result(), 0);
}

}  // namespace
