// The spreadsheet of the spreadsheet outputs: column letters past "Z", what is kept as a number,
// the workbook saved and read back (also by an outside reader), another sheet added to the
// workbook of an earlier run, and failures that leave the previous workbook whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "IBObjetos/print/LibroExcel.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

TEST(LibroExcelTest, LetrasDeColumna) {
    // Column letters are counted in base 26 with no zero digit: 27 is AA, 702 = 26×26 + 26 is ZZ,
    // 703 is AAA. Anything outside 1..16384 gives an empty string.
    const std::pair<int, const char*> casos[] = {
        {1, "A"},    {26, "Z"},    {27, "AA"},     {28, "AB"}, {52, "AZ"},  {53, "BA"},
        {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {0, ""},    {16385, ""}, {-3, ""},
    };
    for (const auto& [columna, letras] : casos)
        EXPECT_EQ(LibroExcel::LetraColumna(columna), QString::fromLatin1(letras)) << columna;
}

TEST(LibroExcelTest, SoloLosNumerosSinPerdidaSeGuardanComoNumeros) {
    struct Caso {
        const char* valor;
        bool numero;
        const char* leido;
    };
    // Each case gives the text put in a cell, whether it is kept as a number, and the text read
    // back.
    const Caso casos[] = {
        {"1234.56", true, "1234.56"},
        {"-3", true, "-3"},
        {"0", true, "0"},
        {"0.50", true, "0.5"},
        {"007", false, "007"},  // a code: its zeros are part of it
        {"+5", false, "+5"},
        {"1.234,56", false, "1.234,56"},  // decimal comma ("Excel97") stays as it was printed
        {"12/01/26", false, "12/01/26"},
        {"'0042", false, "0042"},                         // the apostrophe asks for a text and is not shown
        {"'12/01/26'", false, "12/01/26"},                // a date the listing encloses in quotes
        {"1234567890123456", false, "1234567890123456"},  // more digits than a number keeps
        {"Año €", false, "Año €"},
    };
    LibroExcel libro;
    libro.Nuevo(QStringLiteral("Hoja 001"));
    int fila = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        libro.PonCelda(fila, 1, QString::fromUtf8(c.valor));
        EXPECT_EQ(libro.CeldaNumerica(QStringLiteral("Hoja 001"), fila, 1), c.numero);
        // The sheet is named in lower case here and is still found, so Celda matches sheet names
        // without regard to case.
        EXPECT_EQ(libro.Celda(QStringLiteral("hoja 001"), fila, 1), QString::fromUtf8(c.leido));
        ++fila;
    }
    // An empty value removes the cell, so it reads back empty and not numeric.
    libro.PonCelda(1, 1, QString());  // an empty value clears the cell
    EXPECT_EQ(libro.Celda(QStringLiteral("Hoja 001"), 1, 1), QString());
    EXPECT_FALSE(libro.CeldaNumerica(QStringLiteral("Hoja 001"), 1, 1));
    // Filas still gives 12, the last row written; clearing row 1 does not lower it.
    EXPECT_EQ(libro.Filas(QStringLiteral("Hoja 001")), int(std::size(casos)));
}

class LibroExcelFichero : public ::testing::Test {
protected:
    pruebas::CarpetaPrueba carpeta;
    // carpeta is declared first, so it is built before this initializer asks it for the path.
    QString fichero = carpeta.fichero(QStringLiteral("Temporal.xlsx"));

    // A listing's sheet as the listing writes it: a title, the column titles and data rows that
    // run past column "Z".
    static void llenaHoja(LibroExcel& libro, const QString& titulo, int filas) {
        // The title goes in B1, alone on its row.
        libro.PonCelda(1, 2, titulo);
        QStringList cabecera;
        // 28 column titles, from "Col A" to "Col AB", so the header runs past Z.
        for (int c = 1; c <= 28; ++c) cabecera << QStringLiteral("Col %1").arg(LibroExcel::LetraColumna(c));
        libro.PonFila(2, cabecera);
        for (int f = 0; f < filas; ++f)
            libro.PonFila(3 + f, {QStringLiteral("%1").arg(f + 1, 5, 10, QChar(u'0')),
                                  QStringLiteral("Cliente Núñez %1").arg(f), QString::number(f * 1.25, 'f', 2)});
        // Set after the rows, this reaches column 28 on the first data row.
        libro.PonCelda(3, 28, QStringLiteral("-17.5"));
    }

    // Every file of the folder: nothing is left behind besides what was saved.
    QStringList ficheros() const { return QDir(carpeta.ruta()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(LibroExcelFichero, ElLibroGuardadoSeLeeIgual) {
    LibroExcel libro;
    libro.Nuevo(QStringLiteral("Hoja 001"));
    llenaHoja(libro, QStringLiteral("Listado de Clientes"), 3);
    libro.AnadeHoja(QStringLiteral("Hoja 002"));
    libro.PonCelda(1, 1, QStringLiteral("Segunda"));
    libro.AjustaColumnas(QStringLiteral("Hoja 001"));
    QString error;
    ASSERT_TRUE(libro.Guarda(fichero, &error)) << error.toStdString();
    // Only the saved workbook is in the folder after saving.
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("Temporal.xlsx")});

    LibroExcel leido;
    ASSERT_TRUE(leido.Abre(fichero, &error)) << error.toStdString();
    EXPECT_EQ(leido.Hojas(), (QStringList{QStringLiteral("Hoja 001"), QStringLiteral("Hoja 002")}));
    const QString h = QStringLiteral("Hoja 001");
    EXPECT_EQ(leido.Celda(h, 1, 2), QStringLiteral("Listado de Clientes"));
    EXPECT_EQ(leido.Celda(h, 2, 28), QStringLiteral("Col AB"));
    EXPECT_EQ(leido.Celda(h, 3, 1), QStringLiteral("00001"));
    EXPECT_FALSE(leido.CeldaNumerica(h, 3, 1));
    EXPECT_EQ(leido.Celda(h, 4, 2), QStringLiteral("Cliente Núñez 1"));
    // Row 5 is f = 2: "2.50" was stored as a number and reads back as "2.5".
    EXPECT_EQ(leido.Celda(h, 5, 3), QStringLiteral("2.5"));
    EXPECT_TRUE(leido.CeldaNumerica(h, 5, 3));
    EXPECT_EQ(leido.Celda(h, 3, 28), QStringLiteral("-17.5"));
    EXPECT_TRUE(leido.CeldaNumerica(h, 3, 28));
    // Rows are title, header and three data rows; columns reach AB.
    EXPECT_EQ(leido.Filas(h), 5);
    EXPECT_EQ(leido.Columnas(h), 28);
    EXPECT_EQ(leido.Celda(QStringLiteral("Hoja 002"), 1, 1), QStringLiteral("Segunda"));

    // Fitted columns follow their longest text; the others keep the default width.
    std::vector<HojaXlsx> hojas;
    // The file is read with LectorXlsx to see the column widths that LibroExcel does not expose
    // here.
    ASSERT_TRUE(LectorXlsx::Lee(fichero, hojas, &error));
    ASSERT_TRUE(hojas[0].anchos.count(2));
    // Column 2 holds the 19-character title, so it is fitted wider than column 1.
    EXPECT_GT(hojas[0].anchos.at(2), hojas[0].anchos.at(1));
    EXPECT_GE(hojas[0].anchos.at(2), double(QStringLiteral("Listado de Clientes").size()));
    // Hoja 002 was not fitted, so it has no widths.
    EXPECT_TRUE(hojas[1].anchos.empty());
}

TEST_F(LibroExcelFichero, OtraHojaEnElLibroAnteriorConservaLasSuyas) {
    {
        LibroExcel primero;
        primero.Nuevo(QStringLiteral("Hoja 001"));
        llenaHoja(primero, QStringLiteral("Primer listado"), 2);
        primero.AjustaColumnas(QStringLiteral("Hoja 001"));
        ASSERT_TRUE(primero.Guarda(fichero));
    }
    // The next listing, in a later run: the workbook is opened, grows by a sheet and is rewritten.
    LibroExcel libro;
    QString error;
    ASSERT_TRUE(libro.Abre(fichero, &error)) << error.toStdString();
    libro.AnadeHoja(QStringLiteral("Hoja 002"));
    // AnadeHoja makes the new sheet active, so llenaHoja writes into Hoja 002.
    EXPECT_EQ(libro.HojaActiva(), QStringLiteral("Hoja 002"));
    llenaHoja(libro, QStringLiteral("Segundo listado"), 4);
    ASSERT_TRUE(libro.Guarda(fichero, &error)) << error.toStdString();

    LibroExcel leido;
    ASSERT_TRUE(leido.Abre(fichero, &error)) << error.toStdString();
    EXPECT_EQ(leido.Hojas(), (QStringList{QStringLiteral("Hoja 001"), QStringLiteral("Hoja 002")}));
    EXPECT_EQ(leido.Celda(QStringLiteral("Hoja 001"), 1, 2), QStringLiteral("Primer listado"));
    // Hoja 001 has title, header and 2 data rows (4 rows); Hoja 002 has 2 + 4 = 6.
    EXPECT_EQ(leido.Filas(QStringLiteral("Hoja 001")), 4);
    // Row 4 is f = 1, so its amount is 1.25.
    EXPECT_EQ(leido.Celda(QStringLiteral("Hoja 001"), 4, 3), QStringLiteral("1.25"));
    EXPECT_EQ(leido.Celda(QStringLiteral("Hoja 002"), 1, 2), QStringLiteral("Segundo listado"));
    EXPECT_EQ(leido.Filas(QStringLiteral("Hoja 002")), 6);

    // The widths fitted for the first sheet survive the rewrite.
    std::vector<HojaXlsx> hojas;
    ASSERT_TRUE(LectorXlsx::Lee(fichero, hojas, &error));
    // "Cliente Núñez 1" (15 characters) is the longest text in column 2 of the first sheet.
    EXPECT_GE(hojas[0].anchos[2], double(QStringLiteral("Cliente Núñez 1").size()));
}

TEST_F(LibroExcelFichero, UnFicheroQueNoEsUnLibroSeRechaza) {
    const QString texto = carpeta.fichero(QStringLiteral("texto.xlsx"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Text in CSV form under a workbook's extension.
    f.write("Fecha;Importe\r\n01/01/26;12,50\r\n");
    f.close();

    LibroExcel libro;
    libro.Nuevo(QStringLiteral("Hoja 001"));
    libro.PonCelda(1, 1, QStringLiteral("sigue"));
    // Both the non-workbook and the missing file must fail with an error that names the path.
    for (const QString& malo : {texto, carpeta.fichero(QStringLiteral("no-existe.xlsx"))}) {
        SCOPED_TRACE(malo.toStdString());
        QString error;
        EXPECT_FALSE(libro.Abre(malo, &error));
        EXPECT_TRUE(error.contains(malo)) << error.toStdString();
        // What was held stays.
        EXPECT_EQ(libro.Hojas(), QStringList{QStringLiteral("Hoja 001")});
        EXPECT_EQ(libro.Celda(QStringLiteral("Hoja 001"), 1, 1), QStringLiteral("sigue"));
    }
}

TEST_F(LibroExcelFichero, UnFalloAlGuardarDejaElLibroAnterior) {
    LibroExcel libro;
    libro.Nuevo(QStringLiteral("Hoja 001"));
    libro.PonCelda(1, 1, QStringLiteral("anterior"));
    ASSERT_TRUE(libro.Guarda(fichero));
    // Keeps the bytes of the saved workbook, or an empty array if it cannot be opened.
    const QByteArray antes = [&] {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // The sheet name contains a slash, which the workbook rejects when it is saved.
    libro.AnadeHoja(QStringLiteral("Mal/Nombre"));  // a name the workbook does not allow
    libro.PonCelda(1, 1, QStringLiteral("nuevo"));
    QString error;
    EXPECT_FALSE(libro.Guarda(fichero, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed save leaves the earlier file byte for byte, and no temporary file stays behind.
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("Temporal.xlsx")});

    // Saving into a folder that does not exist fails.
    EXPECT_FALSE(libro.Guarda(carpeta.fichero(QStringLiteral("no-hay/Temporal.xlsx")), &error));
    LibroExcel vacio;
    // A workbook with no sheets is not saved either.
    EXPECT_FALSE(vacio.Guarda(fichero, &error));
}

TEST_F(LibroExcelFichero, UnLectorDeFueraLeeLasCeldas) {
    if (!pruebas::HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl no está instalado";
    LibroExcel libro;
    libro.Nuevo(QStringLiteral("Hoja 001"));
    llenaHoja(libro, QStringLiteral("Listado"), 2);
    libro.AnadeHoja(QStringLiteral("Hoja 002"));
    // "'7" becomes the text "7" and "7" becomes the number 7; both are checked at the end.
    libro.PonFila(1, {QStringLiteral("'7"), QStringLiteral("7")});
    ASSERT_TRUE(libro.Guarda(fichero));

    const QString programa = QStringLiteral(
        "import json, sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "print(json.dumps({'hojas': wb.sheetnames, 'activa': wb.active.title,\n"
        "  'celdas': {ws.title: [[c.coordinate, c.value] for row in ws.iter_rows() for c in row\n"
        "                        if c.value is not None] for ws in wb}}))\n");
    const pruebas::Salida s = pruebas::Ejecuta(pruebas::Python3(), {QStringLiteral("-c"), programa, fichero});
    ASSERT_EQ(s.codigo, 0) << s.errores.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(s.texto.toUtf8()).object();
    EXPECT_EQ(r[QStringLiteral("hojas")].toArray(),
              (QJsonArray{QStringLiteral("Hoja 001"), QStringLiteral("Hoja 002")}));
    // The last sheet added is the one saved as active.
    EXPECT_EQ(r[QStringLiteral("activa")].toString(), QStringLiteral("Hoja 002"));

    std::map<QString, QJsonValue> celdas;
    for (const QJsonValue& c : r[QStringLiteral("celdas")].toObject()[QStringLiteral("Hoja 001")].toArray())
        celdas[c.toArray()[0].toString()] = c.toArray()[1];
    EXPECT_EQ(celdas[QStringLiteral("B1")], QJsonValue(QStringLiteral("Listado")));
    EXPECT_EQ(celdas[QStringLiteral("AB2")], QJsonValue(QStringLiteral("Col AB")));
    EXPECT_EQ(celdas[QStringLiteral("AB3")], QJsonValue(-17.5));
    // Row 4 holds f = 1, so its code is "00002", read as a string.
    EXPECT_EQ(celdas[QStringLiteral("A4")], QJsonValue(QStringLiteral("00002")));
    EXPECT_EQ(celdas[QStringLiteral("B4")], QJsonValue(QStringLiteral("Cliente Núñez 1")));
    EXPECT_EQ(celdas[QStringLiteral("C4")], QJsonValue(1.25));
    // 1 title + 28 column titles + 3 cells in each of 2 rows + AB3 = 36 cells.
    EXPECT_EQ(celdas.size(), 1u + 28u + 3u * 2u + 1u);

    const QJsonArray segunda = r[QStringLiteral("celdas")].toObject()[QStringLiteral("Hoja 002")].toArray();
    // The external reader sees A1 as a string and B1 as a number.
    EXPECT_EQ(segunda,
              (QJsonArray{QJsonArray{QStringLiteral("A1"), QStringLiteral("7")}, QJsonArray{QStringLiteral("B1"), 7}}));
}

}  // namespace
