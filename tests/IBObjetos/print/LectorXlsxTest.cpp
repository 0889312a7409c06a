// The workbook reader: workbooks written by other programs (an outside writer, and a small one
// written by hand with the forms such writers use), cell references, and parts that are missing.
#include <gtest/gtest.h>

#include <zlib.h>
#include <QFile>

#include "IBObjetos/print/LectorXlsx.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// A zip of the parts given (name, content), stored without compression: the smallest package
// a writer may produce (the workbooks of the other tests are deflated).
bool escribeZip(const QString& fichero, const std::vector<std::pair<QString, QByteArray>>& partes) {
    // Appends a 16-bit value little-endian, low byte first: 0x0800 becomes 0x00, then 0x08.
    auto u16 = [](QByteArray& b, quint16 v) {
        b += char(v & 0xFF);
        b += char(v >> 8);
    };
    // Builds a 32-bit value from two u16 calls, low half first, so the whole value ends up
    // little-endian.
    auto u32 = [&](QByteArray& b, quint32 v) {
        u16(b, quint16(v & 0xFFFF));
        u16(b, quint16(v >> 16));
    };
    QByteArray zip, directorio;
    for (const auto& [nombre, contenido] : partes) {
        const QByteArray n = nombre.toUtf8();
        // zlib CRC-32 is started from 0 over the raw content. Because entries are stored, those
        // same bytes are what the reader checks.
        const auto crc =
            quint32(crc32(0L, reinterpret_cast<const Bytef*>(contenido.constData()), uInt(contenido.size())));
        // This entry's offset is kept for its central directory record, which must point back to
        // the local header.
        const auto local = quint32(zip.size());
        // Local header: version 2.0, UTF-8 name, stored, no date, crc, both sizes, name.
        u32(zip, 0x04034b50);
        // 20 is the version needed to extract.
        u16(zip, 20);
        // Flag bit 11 (0x800) marks the name as UTF-8.
        u16(zip, 0x800);
        // Method 0 means the entry is stored without compression.
        u16(zip, 0);
        // Modification time and date are both left at zero.
        u32(zip, 0);
        u32(zip, crc);
        // With no compression, the compressed and uncompressed sizes are the same number.
        u32(zip, quint32(contenido.size()));
        u32(zip, quint32(contenido.size()));
        u16(zip, quint16(n.size()));
        // No extra field, so the name is followed directly by the content.
        u16(zip, 0);
        zip += n + contenido;
        // Its central directory entry: the same, then no comment or attributes, and where it is.
        u32(directorio, 0x02014b50);
        // 20 is used both as the version made by and as the version needed.
        u16(directorio, 20);
        u16(directorio, 20);
        u16(directorio, 0x800);
        u16(directorio, 0);
        u32(directorio, 0);
        u32(directorio, crc);
        u32(directorio, quint32(contenido.size()));
        u32(directorio, quint32(contenido.size()));
        u16(directorio, quint16(n.size()));
        // Extra field length, comment length, starting disk and internal attributes are all zero.
        u16(directorio, 0);
        u16(directorio, 0);
        u16(directorio, 0);
        u16(directorio, 0);
        // External attributes are zero.
        u32(directorio, 0);
        // The offset of the local header saved earlier.
        u32(directorio, local);
        directorio += n;
    }
    // The directory begins right after the last local entry; the end record needs this offset.
    const auto inicio = quint32(zip.size());
    zip += directorio;
    // End record: one disk, the entries, the directory's size and place, no comment.
    u32(zip, 0x06054b50);
    // Disk number and the disk that holds the directory are both 0.
    u16(zip, 0);
    u16(zip, 0);
    // The entry count on this disk and the total entry count are the same, since there is only one
    // disk.
    u16(zip, quint16(partes.size()));
    u16(zip, quint16(partes.size()));
    u32(zip, quint32(directorio.size()));
    u32(zip, inicio);
    u16(zip, 0);
    QFile f(fichero);
    // Succeeds only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(zip) == zip.size();
}

// The relationship uses the id "rId7" and an absolute target outside the usual folder. The reader
// must follow workbook.xml.rels from the r:id rather than assume a fixed part name.
const QByteArray Relaciones =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/hojas/datos.xml"/>
</Relationships>)";

// The sheet name contains a space, and its sheetId (3) differs from its r:id. The name is what the
// reader must report.
const QByteArray Libro =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Ventas 2026" sheetId="3" r:id="rId7"/></sheets></workbook>)";

TEST(LectorXlsxTest, LeeLasFormasDeOtrosProgramas) {
    // Shared strings with rich-text runs and a phonetic run, texts inline, booleans, formulas
    // with their last value, cells and rows without references, a part named from the root.
    const QByteArray compartidas =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><t xml:space="preserve"> Señor </t></si>
<si><r><rPr><b/></rPr><t>Neg</t></r><r><t>rita</t></r><rPh><t>fonetica</t></rPh></si>
</sst>)";
    const QByteArray hoja =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<cols><col min="2" max="3" width="21.5" customWidth="1"/><col min="4" max="16384" width="9"/></cols>
<sheetData>
<row r="2"><c r="A2" t="s"><v>0</v></c><c r="C2" t="s"><v>1</v></c></row>
<row><c t="inlineStr"><is><t>en linea</t></is></c><c t="b"><v>1</v></c><c><v>1.5E3</v></c></row>
<row r="7"><c r="AB7" t="str"><f>CONCAT("a","b")</f><v>ab</v></c><c r="AC7"><f>1/3</f><v>0.33333333333333331</v></c><c r="AD7" s="1"/></row>
</sheetData></worksheet>)";
    pruebas::CarpetaPrueba carpeta;
    const QString fichero = carpeta.fichero(QStringLiteral("otro.xlsx"));
    ASSERT_TRUE(escribeZip(fichero, {{QStringLiteral("xl/workbook.xml"), Libro},
                                     {QStringLiteral("xl/_rels/workbook.xml.rels"), Relaciones},
                                     {QStringLiteral("xl/sharedStrings.xml"), compartidas},
                                     {QStringLiteral("xl/hojas/datos.xml"), hoja}}));
    std::vector<HojaXlsx> hojas;
    QString error;
    ASSERT_TRUE(LectorXlsx::Lee(fichero, hojas, &error)) << error.toStdString();
    ASSERT_EQ(hojas.size(), 1u);
    const HojaXlsx& h = hojas[0];
    EXPECT_EQ(h.nombre, QStringLiteral("Ventas 2026"));
    auto texto = [&](int f, int c) {
        const auto fila = h.celdas.find(f);
        if (fila == h.celdas.end() || !fila->second.count(c)) return QStringLiteral("<nada>");
        return fila->second.at(c).texto;
    };
    // xml:space="preserve" keeps the leading and trailing blanks of the shared string.
    EXPECT_EQ(texto(2, 1), QStringLiteral(" Señor "));
    // The rich-text runs are joined, and the phonetic run is left out: "Neg" + "rita" without
    // "fonetica".
    EXPECT_EQ(texto(2, 3), QStringLiteral("Negrita"));
    // The row without r follows row 2, so it becomes row 3. Its cells without r take columns 1, 2
    // and 3 in turn.
    EXPECT_EQ(texto(3, 1), QStringLiteral("en linea"));
    // A boolean 1 is shown as "VERDADERO".
    EXPECT_EQ(texto(3, 2), QStringLiteral("VERDADERO"));
    // The exponent form 1.5E3 is read as the number 1500 and printed without an exponent.
    EXPECT_EQ(texto(3, 3), QStringLiteral("1500"));
    EXPECT_TRUE(h.celdas.at(3).at(3).numero);
    EXPECT_EQ(h.celdas.at(3).at(3).valor, 1500.0);
    // The formula cell yields its cached value. AB is 1×26 + 2 = 28.
    EXPECT_EQ(texto(7, 28), QStringLiteral("ab"));
    // The cached 0.33333333333333331 is printed with 15 significant digits.
    EXPECT_EQ(texto(7, 29), QStringLiteral("0.333333333333333"));
    // AD7 has only a style and no value, so no cell is made for it.
    EXPECT_EQ(texto(7, 30), QStringLiteral("<nada>"));  // formatted but empty
    // The range min 2 to max 3 gives both columns 21.5. The range from 4 to 16384 leaves no entry.
    EXPECT_EQ(h.anchos, (std::map<int, double>{{2, 21.5}, {3, 21.5}}));
}

TEST(LectorXlsxTest, LasPartesQueFaltanOEstanMalSeDicen) {
    pruebas::CarpetaPrueba carpeta;
    const QByteArray hojaMala =
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>4</v></c></row></sheetData></worksheet>)";
    struct Caso {
        const char* nombre;
        std::vector<std::pair<QString, QByteArray>> partes;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"sin libro", {{QStringLiteral("xl/_rels/workbook.xml.rels"), Relaciones}}, "xl/workbook.xml"},
        {"sin hoja",
         {{QStringLiteral("xl/workbook.xml"), Libro}, {QStringLiteral("xl/_rels/workbook.xml.rels"), Relaciones}},
         "xl/hojas/datos.xml"},
        {"texto inexistente",
         {{QStringLiteral("xl/workbook.xml"), Libro},
          {QStringLiteral("xl/_rels/workbook.xml.rels"), Relaciones},
          {QStringLiteral("xl/hojas/datos.xml"), hojaMala}},
         "A1"},
        {"xml roto",
         {{QStringLiteral("xl/workbook.xml"), Libro.left(Libro.size() - 12)},
          {QStringLiteral("xl/_rels/workbook.xml.rels"), Relaciones}},
         "workbook"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString fichero = carpeta.fichero(QString::fromLatin1(c.nombre) + QStringLiteral(".xlsx"));
        ASSERT_TRUE(escribeZip(fichero, c.partes));
        // The vector holds one sheet before the call so a failed read can be seen not to touch it.
        std::vector<HojaXlsx> hojas(1);
        QString error;
        EXPECT_FALSE(LectorXlsx::Lee(fichero, hojas, &error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.motivo))) << error.toStdString();
        EXPECT_EQ(hojas.size(), 1u);  // untouched
    }
}

TEST(LectorXlsxTest, LeeUnLibroDeUnEscritorDeFuera) {
    // This test needs an external writer, so it is skipped when python3-openpyxl is absent.
    if (!pruebas::HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl no está instalado";
    pruebas::CarpetaPrueba carpeta;
    const QString fichero = carpeta.fichero(QStringLiteral("fuera.xlsx"));
    const QString programa = QStringLiteral(
        "import sys, openpyxl\n"
        "wb = openpyxl.Workbook()\n"
        "ws = wb.active; ws.title = 'Uno'\n"
        "ws.append(['Código', 'Importe'])\n"
        "ws.append(['0007', 1234.5])\n"
        "ws['AA10'] = -2\n"
        "ws.column_dimensions['A'].width = 30\n"
        "wb.create_sheet('Dos')['B2'] = 'Ñandú'\n"
        "wb.save(sys.argv[1])\n");
    // The script runs with -c and receives the output path as sys.argv[1].
    const pruebas::Salida s = pruebas::Ejecuta(pruebas::Python3(), {QStringLiteral("-c"), programa, fichero});
    ASSERT_EQ(s.codigo, 0) << s.errores.toStdString();

    std::vector<HojaXlsx> hojas;
    QString error;
    ASSERT_TRUE(LectorXlsx::Lee(fichero, hojas, &error)) << error.toStdString();
    ASSERT_EQ(hojas.size(), 2u);
    EXPECT_EQ(hojas[0].nombre, QStringLiteral("Uno"));
    EXPECT_EQ(hojas[0].celdas[1][1].texto, QStringLiteral("Código"));
    // "0007" is written as a Python string, so it stays text with its zeros.
    EXPECT_EQ(hojas[0].celdas[2][1].texto, QStringLiteral("0007"));
    EXPECT_FALSE(hojas[0].celdas[2][1].numero);
    EXPECT_EQ(hojas[0].celdas[2][2].valor, 1234.5);
    // AA10 is row 10, column 27, and the integer -2 prints without decimals.
    EXPECT_EQ(hojas[0].celdas[10][27].texto, QStringLiteral("-2"));
    // Column A's width is set through column_dimensions and is reported under column 1.
    EXPECT_EQ(hojas[0].anchos[1], 30.0);
    EXPECT_EQ(hojas[1].nombre, QStringLiteral("Dos"));
    EXPECT_EQ(hojas[1].celdas[2][2].texto, QStringLiteral("Ñandú"));
}

TEST(LectorXlsxTest, ReferenciasDeCelda) {
    struct Caso {
        const char* ref;
        bool valida;
        int fila, columna;
    };
    const Caso casos[] = {
        {"A1", true, 1, 1},  {"Z9", true, 9, 26}, {"AA10", true, 10, 27}, {"xfd1048576", true, 1048576, 16384},
        {"A0", false, 0, 0}, {"1A", false, 0, 0}, {"AB", false, 0, 0},    {"XFE1", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Caso& c : casos) {
        // The outputs start at zero and are compared only for valid references.
        int f = 0, k = 0;
        EXPECT_EQ(LectorXlsx::Referencia(QString::fromLatin1(c.ref), f, k), c.valida) << c.ref;
        if (c.valida) {
            EXPECT_EQ(std::make_pair(f, k), std::make_pair(c.fila, c.columna)) << c.ref;
        }
    }
}

}  // namespace
