// The clipboard's row format: values with "|" and "\" come back as they were, and rows written
// before the escape existed read as they did.
#include <gtest/gtest.h>

#include "IBObjetos/core/FilasPortapapeles.h"

namespace {

TEST(FilasPortapapeles, LosValoresVuelvenComoSeCopiaron) {
    const QList<QStringList> casos{
        {"1200", "Tornillo", "12.5"},
        {"A|B", "", "||"},
        {"C:\\Datos\\", "fin\\|", "\\"},
        {""},
        {"", ""},
    };
    for (const QStringList& valores : casos)
        EXPECT_EQ(FilasPortapapeles::Separa(FilasPortapapeles::Une(valores)), valores) << valores.join(',').toStdString();
    EXPECT_EQ(FilasPortapapeles::Une({"A|B", "x\\y"}), "A\\|B|x\\\\y");
}

TEST(FilasPortapapeles, FilaSinEscapesSeLeeComoAntes) {
    EXPECT_EQ(FilasPortapapeles::Separa("1|Tornillo||3,5"), (QStringList{"1", "Tornillo", "", "3,5"}));
    // A lone backslash is not an escape: an old row's path keeps it.
    EXPECT_EQ(FilasPortapapeles::Separa("C:\\Datos|x"), (QStringList{"C:\\Datos", "x"}));
    EXPECT_EQ(FilasPortapapeles::Separa("fin\\"), QStringList{"fin\\"});
}

}  // namespace
