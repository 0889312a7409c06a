// The touch windows' keypad keys: laid row by row, named after their text, out of the focus chain,
// each handing its text on; and what a key does to the text typed.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QPushButton>
#include <QWidget>

#include "ClienteServidor/Facturacion/pos/TeclasPantalla.h"

namespace {

TEST(TeclasPantalla, UnaTeclaBorraLaUltimaYLasDemasSeAnaden) {
    struct Caso {
        const char *texto, *tecla, *queda;
    };
    for (const Caso& c : {Caso{"12", "<-", "1"}, Caso{"", "<-", ""}, Caso{"1", ",", "1,"}, Caso{"AL", " ", "AL "},
                          Caso{"", "Ñ", "Ñ"}})
        EXPECT_EQ(TeclasPantalla::Aplica(QString::fromUtf8(c.texto), QString::fromUtf8(c.tecla)),
                  QString::fromUtf8(c.queda))
            << c.texto << " + " << c.tecla;
}

TEST(TeclasPantalla, LasFilasSeColocanYCadaTeclaDaSuTexto) {
    QWidget padre;
    auto* rejilla = new QGridLayout(&padre);
    QStringList pulsadas;
    TeclasPantalla::PonFilas(rejilla, &padre, {{"7", "8", "9"}, {"0", TeclasPantalla::kBorra}}, 48, &padre,
                             [&](const QString& t) { pulsadas << t; });
    ASSERT_EQ(rejilla->count(), 5);
    auto* borra = qobject_cast<QPushButton*>(rejilla->itemAtPosition(1, 1)->widget());
    ASSERT_TRUE(borra);
    EXPECT_EQ(borra->objectName(), "Tecla<-");
    EXPECT_EQ(borra->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(borra->autoDefault());
    EXPECT_EQ(borra->minimumHeight(), 48);
    padre.findChild<QPushButton*>("Tecla8")->click();
    borra->click();
    EXPECT_EQ(pulsadas, (QStringList{"8", "<-"}));
}

}  // namespace
