/*
 * Exercises a calculator in three layers. The Calculadora machine's Tecla takes a key and the
 * operand text, updates Acumulador and the memories M1 to M3, and returns the effect for the
 * screen. TextoFlotante writes numbers with a decimal comma. The THCALCULADORA and THPRECIOIVA
 * dialogs are driven by key and mouse clicks. The dialogs hand their results back through the
 * shared Entorno(), so each fixture test resets it with EntornoUI::reinicia before and after; the
 * boxes they show go to a recorder whose texts can be compared.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/Calculadora.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THCALCULADORA.h"
#include "IBObjetos/ui/THPRECIOIVA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Message boxes are recorded, and the shared results start fresh.
class Dialogos : public ::testing::Test {
protected:
    // The service takes ownership of the recorder; registro keeps a plain pointer to it, valid
    // until TearDown installs another recorder.
    void SetUp() override {
        EntornoUI::reinicia();
        auto r = std::make_unique<core::RegistroMensajes>();
        registro = r.get();
        core::ServicioMensajes::instala(std::move(r));
    }
    void TearDown() override {
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
        EntornoUI::reinicia();
    }
    static void Activa(QWidget& ventana, QWidget* campo) {
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ventana.activateWindow();
        campo->setFocus();
    }
    core::RegistroMensajes* registro = nullptr;
};

using CalculadoraTeclas = Dialogos;
using TecladoPantalla = Dialogos;
using PrecioIva = Dialogos;

// The tape list's lines, top to bottom.
QStringList Cinta(const TIBListBoxGet* lista) {
    QStringList lineas;
    for (int i = 0; i < lista->count(); ++i) lineas << lista->item(i)->text();
    return lineas;
}

}  // namespace

// The memories hold the last three results, newest in M1: 6+, 7* and 4/ give 6, 42 and 10.5, so M1
// is 10.5, M2 is 42 and M3 is 6. A sign change, % (10 % of 200 is 20), S, R and a rejected
// division add no tape line. S adds the last result and R takes it away (after %, 200 and 20 give
// 220 or 180), and neither shifts the memories. B clears the accumulator and shifts a 0 in.
TEST(Calculadora, OperacionesPorTecla) {
    struct Paso {
        const char* operando;
        char tecla;
    };
    struct Caso {
        const char* nombre;
        std::vector<Paso> pasos;
        double acumulador, m1, m2, m3;
        QStringList cinta;
    } casos[] = {
        {"suma y resta", {{"5", '+'}, {"3", '-'}}, 2, 2, 5, 0, {"+ 5", "- 3"}},
        {"resta sin operando cambia el signo", {{"5", '+'}, {"", '-'}}, -5, -5, 5, 0, {"+ 5"}},
        {"resta con cero cambia el signo", {{"5", '+'}, {"0", '-'}}, -5, -5, 5, 0, {"+ 5"}},
        {"producto y cociente", {{"6", '+'}, {"7", '*'}, {"4", '/'}}, 10.5, 10.5, 42, 6,
         {"+ 6", "* 7", "/ 4"}},
        {"decimales con coma", {{"12,5", '+'}, {"0,25", '+'}}, 12.75, 12.75, 12.5, 0, {"+ 12,5", "+ 0,25"}},
        {"porcentaje", {{"200", '+'}, {"10", '%'}}, 20, 20, 200, 0, {"+ 200"}},
        {"porcentaje y S", {{"200", '+'}, {"10", '%'}, {"", 'S'}}, 220, 20, 200, 0, {"+ 200"}},
        {"porcentaje y r", {{"200", '+'}, {"10", '%'}, {"", 'r'}}, 180, 20, 200, 0, {"+ 200"}},
        {"S sin porcentaje suma el ultimo", {{"5", '+'}, {"", 's'}}, 10, 5, 0, 0, {"+ 5"}},
        {"B borra y apila", {{"9", '+'}, {"", 'B'}}, 0, 0, 9, 0, {"+ 9"}},
        {"division por cero no cambia nada", {{"9", '+'}, {"0", '/'}, {"", '/'}}, 9, 9, 0, 0, {"+ 9"}},
    };
    // A fresh machine per case; only effects that carry a tape line are collected.
    for (const Caso& c : casos) {
        Calculadora calc;
        QStringList cinta;
        for (const Paso& p : c.pasos) {
            const auto efecto = calc.Tecla(QChar(p.tecla), QString::fromUtf8(p.operando));
            EXPECT_TRUE(efecto.tratada) << c.nombre;
            if (!efecto.lineaCinta.isEmpty()) cinta << efecto.lineaCinta;
        }
        EXPECT_DOUBLE_EQ(calc.Acumulador, c.acumulador) << c.nombre;
        EXPECT_DOUBLE_EQ(calc.M1, c.m1) << c.nombre;
        EXPECT_DOUBLE_EQ(calc.M2, c.m2) << c.nombre;
        EXPECT_DOUBLE_EQ(calc.M3, c.m3) << c.nombre;
        EXPECT_EQ(cinta, c.cinta) << c.nombre;
    }
}

TEST(Calculadora, OtrasTeclasNoSeTomanYElCeroSeRechaza) {
    Calculadora calc;
    // Digits, the comma, letters and carriage return are left to the field: none is handled, and
    // the accumulator stays 0.
    for (QChar t : {QChar(u'7'), QChar(u','), QChar(u'x'), QChar(u'\r')})
        EXPECT_FALSE(calc.Tecla(t, QStringLiteral("3")).tratada) << QString(t).toStdString();
    EXPECT_DOUBLE_EQ(calc.Acumulador, 0);
    // With an empty operand, / flags a division by zero and asks neither to show a result nor to
    // empty the operand.
    const auto efecto = calc.Tecla(u'/', QString());
    EXPECT_TRUE(efecto.divisionPorCero);
    EXPECT_FALSE(efecto.muestra);
    EXPECT_FALSE(efecto.vaciaOperando);
}

TEST(Calculadora, TextoFlotante) {
    struct Caso {
        double valor;
        const char* texto;
    } casos[] = {{21, "21"}, {10.5, "10,5"}, {0, "0"}, {-4.25, "-4,25"}, {1.5e20, "1,5E20"},
                 {1e-7, "1E-7"}, {0.1 + 0.2, "0,3"}};
    for (const Caso& c : casos) EXPECT_EQ(TextoFlotante(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

// Typing into EOperador drives the machine. '.' is taken as the decimal point, the result shows
// four decimals with '.' between thousands, and the operand empties after each operator. In
// 9+1-1-, the three operators give 9, 8 and 7 and three tape lines.
TEST_F(CalculadoraTeclas, SecuenciasTecleadas) {
    struct Caso {
        const char* teclas;
        const char* resultado;  // what the accumulator's field shows
        int lineasCinta;
    } casos[] = {
        {"12.5+3*", "37,5000", 2},
        {"200+10%S", "220,0000", 1},
        {"200+10%R", "180,0000", 1},
        {"7+-", "-7,0000", 1},
        {"1234+", "1.234,0000", 1},
        {"9+B", "", 1},
        {"9+1-1-", "7,0000", 3},
    };
    for (const Caso& c : casos) {
        THCALCULADORA d;
        d.MuestraCalculadora();
        Activa(d, d.EOperador);
        ASSERT_EQ(QApplication::focusWidget(), d.EOperador);
        QTest::keyClicks(d.EOperador, QString::fromUtf8(c.teclas));
        EXPECT_EQ(d.EResultado->text(), QString::fromUtf8(c.resultado)) << c.teclas;
        EXPECT_EQ(d.opera->count(), c.lineasCinta) << c.teclas;
        EXPECT_TRUE(d.EOperador->text().isEmpty()) << c.teclas;
    }
}

// 0/ after 9+ shows only the division-by-zero text and leaves the result, the tape and the
// accumulator at 9.
TEST_F(CalculadoraTeclas, DivisionPorCeroAvisaYNoOpera) {
    THCALCULADORA d;
    d.MuestraCalculadora();
    Activa(d, d.EOperador);
    QTest::keyClicks(d.EOperador, "9+0/");
    EXPECT_EQ(registro->textos(), QStringList({Calculadora::TextoDivisionPorCero()}));
    EXPECT_EQ(d.EResultado->text(), "9,0000");
    EXPECT_EQ(Cinta(d.opera), QStringList({"+ 9"}));
    EXPECT_DOUBLE_EQ(d.Estado().Acumulador, 9);
}

TEST_F(CalculadoraTeclas, IntroDevuelveElFocoAlOperandoYEscapeEntregaElResultado) {
    THCALCULADORA d;
    d.MuestraCalculadora();
    Activa(d, d.EOperador);
    QTest::keyClicks(d.EOperador, "42");
    QTest::keyClick(d.EOperador, Qt::Key_Return);
    // Lets pending events run before the focus is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), d.EOperador);
    QTest::keyClick(d.EOperador, Qt::Key_Plus);
    EXPECT_EQ(d.EResultado->text(), "42,0000");

    // Esc rejects the dialog but still hands the accumulator back through Entorno().
    QTest::keyClick(d.EOperador, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(Entorno().ResultadoCalculadora, 42);
    EXPECT_DOUBLE_EQ(d.Estado().Acumulador, 0) << "the machine is cleared on closing";
}

TEST_F(CalculadoraTeclas, BotonesDeMemoriaBorradoYCinta) {
    THCALCULADORA d;
    d.MuestraCalculadora();
    Activa(d, d.EOperador);
    QTest::keyClicks(d.EOperador, "5+7+9+");  // M1 21, M2 12, M3 5
    // SpeedButton4 shows M2 and SpeedButton7 shows M3.
    QTest::mouseClick(d.SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(d.EResultado->text(), "12,0000");
    QTest::mouseClick(d.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(d.EResultado->text(), "5,0000");
    QTest::mouseClick(d.BSumaMemoria, Qt::LeftButton);  // 5 + M1
    EXPECT_EQ(d.EResultado->text(), "26,0000");
    QTest::mouseClick(d.SpeedButton2, Qt::LeftButton);  // 26 - M1
    EXPECT_EQ(d.EResultado->text(), "5,0000");
    // SpeedButton3 shows M1.
    QTest::mouseClick(d.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(d.EResultado->text(), "21,0000");
    EXPECT_EQ(QApplication::focusWidget(), d.EOperador) << "buttons leave the focus in the operand";

    QTest::mouseClick(d.SpeedButton5, Qt::LeftButton);
    EXPECT_TRUE(d.EResultado->text().isEmpty());
    EXPECT_DOUBLE_EQ(d.Estado().Acumulador, 0);
    EXPECT_DOUBLE_EQ(d.Estado().M1, 21) << "clear keeps the memories";

    // The tape starts hidden. SpeedButton6 shows it and widens the dialog, and a second press
    // hides it and returns the dialog to the same width.
    ASSERT_TRUE(d.opera->isHidden());
    const int estrecho = d.width();
    QTest::mouseClick(d.SpeedButton6, Qt::LeftButton);
    EXPECT_TRUE(d.opera->isVisible());
    EXPECT_GT(d.width(), estrecho);
    EXPECT_EQ(Cinta(d.opera), QStringList({"+ 5", "+ 7", "+ 9"}));
    QTest::mouseClick(d.SpeedButton6, Qt::LeftButton);
    EXPECT_TRUE(d.opera->isHidden());
    EXPECT_EQ(d.width(), estrecho);

    QTest::mouseClick(d.BitBtn15, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
}

// In keyboard mode '.' becomes ',', and a backspace on an empty field does no harm. Enter and
// keypad Enter accept, while Esc rejects but still leaves the typed text in TextoTeclado.
TEST_F(TecladoPantalla, TeclasFisicas) {
    struct Caso {
        std::vector<QVariant> teclas;  // texts typed, or Qt keys
        const char* texto;
        bool aceptado;
    } casos[] = {
        {{QString("12.5"), int(Qt::Key_Return)}, "12,5", true},
        {{QString("ab"), int(Qt::Key_Backspace), int(Qt::Key_Backspace), int(Qt::Key_Backspace),
          int(Qt::Key_Enter)},
         "", true},
        {{QString("Calle Mayor 3"), int(Qt::Key_Escape)}, "Calle Mayor 3", false},
    };
    for (const Caso& c : casos) {
        // Reset for each case so that TextoTeclado from the previous case cannot carry over.
        EntornoUI::reinicia();
        THCALCULADORA d;
        d.MuestraTeclado();
        Activa(d, d.ETotal);
        ASSERT_EQ(QApplication::focusWidget(), d.ETotal);
        for (const QVariant& t : c.teclas) {
            // Each step is a QVariant holding either a text to type or a Qt key code.
            if (t.typeId() == QMetaType::QString)
                QTest::keyClicks(d.ETotal, t.toString());
            else
                QTest::keyClick(d.ETotal, Qt::Key(t.toInt()));
        }
        EXPECT_FALSE(d.isVisible()) << c.texto;
        EXPECT_EQ(d.result() == QDialog::Accepted, c.aceptado) << c.texto;
        EXPECT_EQ(Entorno().TextoTeclado, QString::fromUtf8(c.texto));
    }
}

TEST_F(TecladoPantalla, BotonesDelTeclado) {
    THCALCULADORA d;
    // The hint gives the label Importe and the starting text 1, so Tecla2, BComa2 and Tecla5 lead
    // to 12,5.
    d.PreparaTeclado(QStringLiteral("Importe|1"), nullptr);
    Activa(d, d.ETotal);
    auto pulsa = [&d](const char* nombre) {
        auto* b = d.findChild<QPushButton*>(QString::fromUtf8(nombre));
        ASSERT_NE(b, nullptr) << nombre;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    pulsa("Tecla2");
    pulsa("BComa2");
    pulsa("Tecla5");
    EXPECT_EQ(d.ETotal->text(), "12,5");
    // BBorra1 and BBorra2 each delete the last character: 12,5 becomes "12,", and then a space and
    // Ñ are added.
    pulsa("BBorra1");
    pulsa("BEspacio");
    pulsa("TeclaÑ");
    EXPECT_EQ(d.ETotal->text(), "12, Ñ");
    pulsa("BBorra2");
    pulsa("BBorra2");
    pulsa("Tecla5");
    EXPECT_EQ(d.ETotal->text(), "12,5");
    EXPECT_EQ(QApplication::focusWidget(), d.ETotal);
    pulsa("BRet2");  // also takes the number as the calculator's result
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(Entorno().ResultadoCalculadora, 12.5);
    EXPECT_EQ(Entorno().TextoTeclado, "12,5");
}

// The hint is split at '|': the label is the part before it with one space added, and the part
// after it is the starting text. The hint " palabra paso |" masks even a normal field. Fields that
// hide their text mask it and start empty whatever the hint holds, and the typed text comes back
// unmasked.
TEST_F(TecladoPantalla, PistaYEnmascarado) {
    struct Caso {
        const char* pista;
        QLineEdit::EchoMode campo;  // the field served
        const char* etiqueta;
        const char* textoInicial;
        bool enmascarado;
    } casos[] = {
        {"Nombre|Pepe", QLineEdit::Normal, "Nombre ", "Pepe", false},
        {" palabra paso |", QLineEdit::Normal, " palabra paso  ", "", true},
        {"Clave", QLineEdit::Normal, "Clave ", "", false},
        // A field that hides its text: masked, and its text is never shown even if handed over.
        {"Clave|secreta", QLineEdit::Password, "Clave ", "", true},
        {"Pin|", QLineEdit::PasswordEchoOnEdit, "Pin ", "", true},
    };
    for (const Caso& c : casos) {
        QLineEdit campo;
        campo.setEchoMode(c.campo);
        THCALCULADORA d;
        d.PreparaTeclado(QString::fromUtf8(c.pista), &campo);
        Activa(d, d.ETotal);
        EXPECT_EQ(d.PCalculadora->currentWidget(), d.TabTeclado);
        EXPECT_EQ(d.EtiquetaCampo->text(), QString::fromUtf8(c.etiqueta)) << c.pista;
        EXPECT_EQ(d.ETotal->text(), QString::fromUtf8(c.textoInicial)) << c.pista;
        QTest::keyClicks(d.ETotal, "ab1");
        const QString visto = d.ETotal->displayText();
        const QString tecleado = QString::fromUtf8(c.textoInicial) + "ab1";
        // A masked field shows one '*' per character typed.
        if (c.enmascarado)
            EXPECT_EQ(visto, QString(tecleado.size(), u'*')) << c.pista;
        else
            EXPECT_EQ(visto, tecleado) << c.pista;
        QTest::keyClick(d.ETotal, Qt::Key_Return);
        EXPECT_EQ(Entorno().TextoTeclado, tecleado) << "the typed text comes back in clear";
    }
}

// The starting text from the hint is cut to 100 characters, and the accepted text to 255.
TEST_F(TecladoPantalla, TextosLargosSeRecortan) {
    THCALCULADORA d;
    d.PreparaTeclado(QStringLiteral("Nota|") + QString(150, u'x'), nullptr);
    EXPECT_EQ(d.ETotal->text().size(), 100);
    d.ETotal->setText(QString(300, u'y'));
    d.accept();
    EXPECT_EQ(Entorno().TextoTeclado.size(), 255);
}

// The rates by class are 21, 10, 4, 0 and 5, class n being the n-th. The net price is the gross
// divided by 1 plus the rate, rounded to DecimalImporteLV places, and the result adds the rate
// back with two decimals. For example, 100 at 10 % gives 90,91, and 90,91 × 1,1 = 100,001, shown
// as 100,00; with no decimals, 10 at 21 % gives 8, and 8 × 1,21 = 9,68.
TEST_F(PrecioIva, PrecioSinIvaPorClaseYDecimales) {
    struct Caso {
        int clase;
        int decimales;
        const char* conIva;
        const char* sinIva;
        const char* resultado;
    } casos[] = {
        {1, 2, "121", "100,00", "121,00"},
        {2, 2, "100", "90,91", "100,00"},
        {3, 2, "10", "9,62", "10,00"},
        {1, 3, "10", "8,264", "10,00"},
        {1, 0, "10", "8", "9,68"},       // the net price rounded to units gives back less
        {5, 2, "12.1", "11,52", "12,10"},  // class 5 at 5 %
        {4, 2, "50", "", ""},            // a rate of 0: Enter does nothing
    };
    for (const Caso& c : casos) {
        EntornoUI::reinicia();
        Entorno().TiposIva = {{21, 10, 4, 0, 5}};
        Entorno().IvaDefecto = c.clase;
        Entorno().DecimalImporteLV = c.decimales;
        THPRECIOIVA d;
        // IvaDefecto counts from 1 and the combo index from 0.
        EXPECT_EQ(d.CIvas->currentIndex(), c.clase - 1);
        Activa(d, d.EPrecioConIva);
        QTest::keyClicks(d.EPrecioConIva, QString::fromUtf8(c.conIva));
        QTest::keyClick(d.EPrecioConIva, Qt::Key_Return);
        EXPECT_EQ(d.EPrecioSinIva->text(), QString::fromUtf8(c.sinIva)) << c.clase << " " << c.conIva;
        EXPECT_EQ(d.EResultado->text(), QString::fromUtf8(c.resultado)) << c.clase << " " << c.conIva;
    }
}

// The rates are listed as written, with a decimal comma. 1040 at 4 % gives 1000,00, and OK hands
// back the class counted from 1 (here 3) and the net price.
TEST_F(PrecioIva, TiposDeLaEmpresaYDevolucion) {
    Entorno().TiposIva = {{21, 10, 4, 5.2, 0}};
    Entorno().IvaDefecto = 9;  // out of range: the third rate
    THPRECIOIVA d;
    QStringList tipos;
    for (int i = 0; i < d.CIvas->count(); ++i) tipos << d.CIvas->itemText(i);
    EXPECT_EQ(tipos, QStringList({"21", "10", "4", "5,2", "0"}));
    EXPECT_EQ(d.CIvas->currentIndex(), 2);

    Activa(d, d.EPrecioConIva);
    QTest::keyClicks(d.EPrecioConIva, "1040");
    QTest::keyClick(d.EPrecioConIva, Qt::Key_Return);
    // The focus has moved on to the net price, which shows it for editing.
    EXPECT_EQ(QApplication::focusWidget(), d.EPrecioSinIva);
    EXPECT_EQ(d.EPrecioSinIva->text(), "1000,00");
    QTest::mouseClick(d.BOk, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Entorno().IvaDevuelto, 3);
    EXPECT_DOUBLE_EQ(Entorno().PrecioSinIvaDevuelto, 1000);

    // After a reset, BVolver rejects the dialog and leaves IvaDevuelto at 0.
    EntornoUI::reinicia();
    THPRECIOIVA otro;
    otro.show();
    QTest::mouseClick(otro.BVolver, Qt::LeftButton);
    EXPECT_EQ(otro.result(), QDialog::Rejected);
    EXPECT_EQ(Entorno().IvaDevuelto, 0);
}
