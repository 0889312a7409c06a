// Amounts typed with the decimal comma: the comma key and the keypad's decimal key (whichever
// character the keyboard layout gives it) type the separator in every numeric picture of both
// typed fields and in the line grid's amount columns, and the amount keeps it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TEdit2011.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/IBObjetos/ui/TIBGridGetPrueba.h"

namespace {

enum class Separador { Coma, TecladoPunto, TecladoComa };

void TecleaSeparador(QWidget* campo, Separador s) {
    switch (s) {
    case Separador::Coma: QTest::keyClick(campo, Qt::Key_Comma); break;
    case Separador::TecladoPunto: QTest::keyClick(campo, Qt::Key_Period, Qt::KeypadModifier); break;
    case Separador::TecladoComa: QTest::keyClick(campo, Qt::Key_Comma, Qt::KeypadModifier); break;
    }
}

const char* Nombre(Separador s) {
    return s == Separador::Coma ? "coma" : s == Separador::TecladoPunto ? "punto del teclado numerico"
                                                                        : "coma del teclado numerico";
}

// Types entero + separator + decimales into the field, then Tab; the text the field is left with.
QString Teclea(CampoTecleado* campo, QWidget* siguiente, const char* entero, Separador s, const char* decimales) {
    campo->setFocus();
    QTest::keyClicks(campo, entero);
    TecleaSeparador(campo, s);
    QTest::keyClicks(campo, decimales);
    const QString tecleando = campo->text();
    QTest::keyClick(campo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
    EXPECT_EQ(tecleando, QString::fromLatin1(entero) + (campo->Decimales() > 0 ? "," : "") + decimales)
        << "mientras se teclea";
    return campo->text();
}

}  // namespace

TEST(ComaDecimal, ElSeparadorSeTecleaEnCadaPictureNumerica) {
    struct Caso {
        TTipoPicture picture;
        const char* menosDeUno;  // 0,75
        const char* conMiles;    // 1234,5
    };
    const Caso casos[] = {
        {tpEuros, "0,75", "1.234,50"},         {tpDecimal1, "0,8", "1.234,5"},
        {tpDecimal2, "0,75", "1.234,50"},      {tpDecimal3, "0,750", "1.234,500"},
        {tpDecimal4, "0,7500", "1.234,5000"},  {tpDecimal5, "0,75000", "1.234,50000"},
        {tpDecimal6, "0,750000", "1.234,500000"},
    };
    using Fabrica = std::function<CampoTecleado*(QWidget*, TTipoPicture)>;
    const std::pair<const char*, Fabrica> campos[] = {
        {"TIBEditGet", [](QWidget* w, TTipoPicture p) { return new TIBEditGet(w, p); }},
        {"TEdit2011", [](QWidget* w, TTipoPicture p) { return new TEdit2011(w, p); }},
    };
    EntornoUI::reinicia();
    for (const auto& [clase, crea] : campos) {
        for (const Caso& c : casos) {
            for (Separador s : {Separador::Coma, Separador::TecladoPunto, Separador::TecladoComa}) {
                SCOPED_TRACE(std::string(clase) + " picture " + std::to_string(int(c.picture)) + ", " + Nombre(s));
                QWidget ventana;
                auto* capa = new QVBoxLayout(&ventana);
                CampoTecleado* campo = crea(&ventana, c.picture);
                auto* siguiente = new QLineEdit(&ventana);
                capa->addWidget(campo);
                capa->addWidget(siguiente);
                ventana.show();
                QApplication::setActiveWindow(&ventana);

                EXPECT_EQ(Teclea(campo, siguiente, "0", s, "75"), c.menosDeUno);
                EXPECT_DOUBLE_EQ(campo->Valor(), QString(c.menosDeUno).replace(',', '.').toDouble());
                campo->clear();
                EXPECT_EQ(Teclea(campo, siguiente, "1234", s, "5"), c.conMiles);
                EXPECT_DOUBLE_EQ(campo->Valor(), 1234.5);
            }
        }
    }
}

// Pictures without decimals: the first typed field refuses the separator as it refuses the '.'
// key; its later twin takes it in the amount picture without decimals and rounds on leaving.
TEST(ComaDecimal, PicturesSinDecimales) {
    EntornoUI::reinicia();
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* entero = new TIBEditGet(&ventana, tpEntero);
    auto* decimal = new TEdit2011(&ventana, tpDecimal);
    auto* siguiente = new QLineEdit(&ventana);
    capa->addWidget(entero);
    capa->addWidget(decimal);
    capa->addWidget(siguiente);
    ventana.show();
    QApplication::setActiveWindow(&ventana);

    entero->setFocus();
    QTest::keyClicks(entero, "12,5");
    EXPECT_EQ(entero->text(), "125");
    decimal->setFocus();
    QTest::keyClicks(decimal, "12,5,");
    EXPECT_EQ(decimal->text(), "12,5");  // one separator only
    siguiente->setFocus();
    EXPECT_EQ(decimal->text(), "13");
}

// The grid reads the keys itself in the quick edition and leaves them to its cell editor in the
// others: the keypad's key gives the separator either way.
class ComaDecimalGrid : public TIBGridGetPrueba {};

TEST_F(ComaDecimalGrid, LaTeclaDecimalDelTecladoNumericoEnUnaColumnaDeImporte) {
    for (TTipoEdicion modo : {teRapida, tePorTabs}) {
        for (Qt::Key tecla : {Qt::Key_Period, Qt::Key_Comma}) {
            SCOPED_TRACE(std::to_string(int(modo)) + (tecla == Qt::Key_Period ? " punto" : " coma"));
            grid->TipoEdicion = teRapida;
            Pulsa(Qt::Key_Insert);
            Teclea("CLAVO");
            Pulsa(Qt::Key_Return);
            ASSERT_EQ(Cabecera(), "CANTIDAD");
            grid->TipoEdicion = modo;
            Teclea("0");
            Pulsa(tecla, Qt::KeypadModifier);
            Teclea("75");
            EXPECT_EQ(grid->TextoEditor(), "0,75");
            if (modo == teRapida) {
                Pulsa(Qt::Key_Return);
                EXPECT_DOUBLE_EQ(d->fieldByName("Cantidad").asFloat(), 0.75);
            }
            Pulsa(Qt::Key_Escape);
        }
    }
}
