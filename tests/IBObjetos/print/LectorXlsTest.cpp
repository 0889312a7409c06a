// The old-format workbook reader: a workbook written by an outside writer (its sheets, texts,
// whole and decimal numbers, dates), the one entry that reads either format by the file's first
// bytes, and files that are no workbook or are cut short.
#include <gtest/gtest.h>

#include <QFile>

#include "IBObjetos/print/LectorXls.h"
#include "IBObjetos/print/LibroExcel.h"
#include "tests/IBObjetos/print/LibroXlsPrueba.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// Looks up a cell without inserting anything and returns "<nada>" when the row or the column is
// absent. This keeps a cell that was never written apart from one whose text is empty or blank.
QString Texto(const HojaXlsx& h, int fila, int columna) {
    const auto f = h.celdas.find(fila);
    if (f == h.celdas.end() || !f->second.count(columna)) return QStringLiteral("<nada>");
    return f->second.at(columna).texto;
}

// Rows and columns are counted from 1 here, while the writing script counts from 0. So the
// script's write(0, 3, "ZC_CAB1") is checked as Texto(h, 1, 4).
TEST(LectorXlsTest, LeeUnLibroDeUnEscritorDeFuera) {
    pruebas::CarpetaPrueba carpeta;
    const QString fichero = carpeta.fichero(QStringLiteral("T100.ok.xls"));
    ASSERT_TRUE(pruebas::EscribeLibroXlsT100(fichero));
    std::vector<HojaXlsx> hojas;
    QString error;
    ASSERT_TRUE(LectorXls::Lee(fichero, hojas, &error)) << error.toStdString();
    ASSERT_EQ(hojas.size(), 2u);
    const HojaXlsx& h = hojas[0];
    EXPECT_EQ(h.nombre, QStringLiteral("Escandallo"));
    EXPECT_EQ(Texto(h, 1, 4), QStringLiteral("ZC_CAB1"));
    // A whole number comes back as the text "2" with numero set, so callers get both the printed
    // form and the value.
    EXPECT_EQ(Texto(h, 3, 2), QStringLiteral("2"));
    EXPECT_TRUE(h.celdas.at(3).at(2).numero);
    EXPECT_EQ(Texto(h, 4, 2), QStringLiteral("1.5"));
    EXPECT_EQ(h.celdas.at(4).at(2).valor, 1.5);
    EXPECT_EQ(Texto(h, 5, 4), QStringLiteral("   "));  // blanks kept as written
    // "2,5" was written as a string, so it stays text even though it reads like a decimal.
    EXPECT_EQ(Texto(h, 7, 2), QStringLiteral("2,5"));
    EXPECT_FALSE(h.celdas.at(7).at(2).numero);
    EXPECT_EQ(Texto(h, 8, 4), QStringLiteral("1234"));
    // Script row 100 becomes row 101. It lies far past the other written rows, which checks that
    // rows are not read as a contiguous run.
    EXPECT_EQ(Texto(h, 101, 4), QStringLiteral("ZC05"));
    // Script row 8 was never written, so row 9 column 4 has no cell at all.
    EXPECT_EQ(Texto(h, 9, 4), QStringLiteral("<nada>"));
    EXPECT_EQ(hojas[1].nombre, QStringLiteral("Notas"));
    // The date cell carries a date format and comes back as ISO text, not as its serial number.
    EXPECT_EQ(Texto(hojas[1], 1, 1), QStringLiteral("2026-03-01"));
    EXPECT_EQ(Texto(hojas[1], 3, 4), QStringLiteral("ZC_OTRA"));
}

TEST(LectorXlsTest, UnaEntradaParaLosDosFormatosPorSuContenido) {
    pruebas::CarpetaPrueba carpeta;
    // Names that lie about the format: the first bytes decide.
    const QString antiguo = carpeta.fichero(QStringLiteral("antiguo.xlsx"));
    ASSERT_TRUE(pruebas::EscribeLibroXlsT100(antiguo));
    LibroExcel nuevo;
    nuevo.Nuevo(QStringLiteral("Hoja1"));
    nuevo.PonCelda(3, 4, QStringLiteral("ZC01"));
    const QString moderno = carpeta.fichero(QStringLiteral("moderno.xls"));
    ASSERT_TRUE(nuevo.Guarda(moderno));

    std::vector<HojaXlsx> hojas;
    QString error;
    // The same vector is reused for both reads.
    ASSERT_TRUE(LectorXls::LeeLibro(antiguo, hojas, &error)) << error.toStdString();
    EXPECT_EQ(hojas.front().nombre, QStringLiteral("Escandallo"));
    ASSERT_TRUE(LectorXls::LeeLibro(moderno, hojas, &error)) << error.toStdString();
    // The first read gave 2 sheets, so a size of 1 here shows that LeeLibro replaces the caller's
    // vector rather than appending to it.
    ASSERT_EQ(hojas.size(), 1u);
    EXPECT_EQ(Texto(hojas.front(), 3, 4), QStringLiteral("ZC01"));
}

TEST(LectorXlsTest, LoQueNoEsUnLibroSeDiceYNoDevuelveNada) {
    pruebas::CarpetaPrueba carpeta;
    const QByteArray libro = pruebas::LibroXlsT100();
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        const char* motivo;
    };
    // Three inputs: plain text, zero bytes, and the real workbook cut to its first 700 bytes.
    const Caso casos[] = {
        {"texto.xls", "Codigo;Unidades\r\n", "no es un libro"},
        {"vacio.xls", {}, "no es un libro"},
        {"cortado.xls", libro.left(700), "libro"},  // a compound file cut short
    };
    for (const Caso& k : casos) {
        const QString fichero = carpeta.fichero(QLatin1String(k.nombre));
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(k.contenido);
        f.close();
        // The vector is seeded with one sheet so that the check below can show a failed read
        // leaves it as it was.
        std::vector<HojaXlsx> hojas{HojaXlsx{}};
        QString error;
        EXPECT_FALSE(LectorXls::LeeLibro(fichero, hojas, &error)) << k.nombre;
        // The reason is matched as a substring only, so "libro" accepts any message that names the
        // workbook.
        EXPECT_TRUE(error.contains(QLatin1String(k.motivo))) << k.nombre << " " << error.toStdString();
        EXPECT_EQ(hojas.size(), 1u) << k.nombre;  // what the caller held stays
    }
    std::vector<HojaXlsx> hojas;
    QString error;
    // Lee, not LeeLibro, is used for the missing file. Its message must begin with "No existe el
    // libro".
    EXPECT_FALSE(LectorXls::Lee(carpeta.fichero(QStringLiteral("no-existe.xls")), hojas, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No existe el libro"))) << error.toStdString();
}

}  // namespace
