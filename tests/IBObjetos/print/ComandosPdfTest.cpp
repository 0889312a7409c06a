// The PDF command file: the bytes two listing runs leave in it, texts that hold the separator,
// coordinates left of the page, and its replay into one PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "IBObjetos/print/ComandosPdf.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Returns marker text rather than empty bytes when the file cannot be opened, so a failed read
// fails the byte comparison instead of matching an empty expectation.
QByteArray lee(const QString& fichero) {
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se lee>");
}

// True only if the file opens and the write returns the full size.
bool escribe(const QString& fichero, const QByteArray& datos) {
    QFile f(fichero);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

// Each test gets its own folder from CarpetaPrueba and a fresh fake printer system, so command
// files and PDFs from one test never meet another.
class ComandosPdfTest : public ::testing::Test {
protected:
    void SetUp() override { EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>()); }
    pruebas::CarpetaPrueba carpeta;
    QString comandos = carpeta.fichero(QStringLiteral("PdfAtomizado.Txt"));
    QString pdf = carpeta.fichero(QStringLiteral("Junto.pdf"));
};

// Each listing is framed by a line "1" from Empieza and a line "2" from Termina; NuevaPagina
// writes "3". Each text writes a "4" line with the text, the rectangle's four numbers and then x
// and y. The first run leaves five lines; the second run reopens the file and appends to them
// rather than replacing them.
TEST_F(ComandosPdfTest, DosListadosAmplianElFichero) {
    {
        ComandosPdf uno;
        ASSERT_TRUE(uno.Abre(comandos));  // no file yet: it starts empty
        uno.Empieza();
        uno.Texto(QStringLiteral("Año 2026: 1.234,56 €"), Rect(10, 20, 300, 35), 12, 20);
        uno.NuevaPagina();
        // Only x and y are stored as 16-bit unsigned values, so -5 is saved as 65536 - 5 = 65531
        // and -1 as 65535. The rectangle's -40 stays signed.
        uno.Texto(QString(), Rect(-40, 0, 5, 14), -5, -1);  // left of the page, and empty
        uno.Termina();
        ASSERT_TRUE(uno.Guarda());
    }
    ComandosPdf dos;
    QString error;
    ASSERT_TRUE(dos.Abre(comandos, &error)) << error.toStdString();
    EXPECT_EQ(dos.Lineas().size(), 5);
    // In memory a line keeps its Unicode text. Only the saved bytes use the Windows code page,
    // where ñ is 0xF1 and € is 0x80.
    EXPECT_EQ(dos.Lineas().at(1), QStringLiteral("4|Año 2026: 1.234,56 €|10|20|300|35|12|20"));
    dos.Empieza();
    // The separator inside the text is saved as "\p", so the saved line still splits into exactly
    // eight fields.
    dos.Texto(QStringLiteral("Total | Saldo"), Rect(0, 0, 100, 14), 0, 65535);
    dos.Termina();
    ASSERT_TRUE(dos.Guarda(&error)) << error.toStdString();

    // Windows code page, CR LF, x and y as 16-bit unsigned values.
    EXPECT_EQ(lee(comandos), QByteArray("1\r\n"
                                        "4|A\xF1o 2026: 1.234,56 \x80|10|20|300|35|12|20\r\n"
                                        "3\r\n"
                                        "4||-40|0|5|14|65531|65535\r\n"
                                        "2\r\n"
                                        "1\r\n"
                                        "4|Total \\p Saldo|0|0|100|14|0|65535\r\n"
                                        "2\r\n"));
}

// For each sample, the encoded field holds no separator, CR or LF and decodes back to the
// original. This includes backslashes, a trailing backslash, an empty text and non-ASCII
// characters. A Texto line built from the sample splits into eight fields, with the numbers
// unchanged after the text.
TEST_F(ComandosPdfTest, ElSeparadorDentroDeUnTextoNoPartelaLinea) {
    const char* textos[] = {"a|b", "|||", "C:\\Datos\\p", "\\", "fin \\", "dos\r\nlineas", "", "ñ|€"};
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        const QString campo = ComandosPdf::CodificaTexto(texto);
        EXPECT_FALSE(campo.contains(u'|') || campo.contains(u'\r') || campo.contains(u'\n'));
        EXPECT_EQ(ComandosPdf::DecodificaTexto(campo), texto);

        ComandosPdf c;
        c.Texto(texto, Rect(1, 2, 3, 4), 5, 6);
        const QStringList campos = c.Lineas().at(0).split(u'|');
        ASSERT_EQ(campos.size(), 8);
        EXPECT_EQ(ComandosPdf::DecodificaTexto(campos.at(1)), texto);
        EXPECT_EQ(campos.mid(2), (QStringList{"1", "2", "3", "4", "5", "6"}));
    }
    // Written bare by an older writer: a lone backslash is itself.
    EXPECT_EQ(ComandosPdf::DecodificaTexto(QStringLiteral("\\q\\")), QStringLiteral("q\\"));
}

// The first listing adds two pages and the second adds one, so the replay must give exactly three
// pages. The second listing's two texts land on the third page in the order written, and its "\p"
// comes back as "|".
TEST_F(ComandosPdfTest, DosListadosSeReconstruyenEnUnPdf) {
    if (!pruebas::Hay(QStringLiteral("pdftotext")) || !pruebas::Hay(QStringLiteral("qpdf")))
        GTEST_SKIP() << "faltan pdftotext o qpdf";
    ComandosPdf c;
    ASSERT_TRUE(c.Abre(comandos));
    c.Empieza();
    c.Texto(QStringLiteral("LISTADO DE CLIENTES"), Rect(100, 50, 700, 70), 100, 50);
    c.NuevaPagina();
    c.Texto(QStringLiteral("Clientes hoja dos"), Rect(100, 50, 700, 70), 100, 50);
    c.Termina();
    c.Empieza();
    c.Texto(QStringLiteral("DIARIO | Asientos"), Rect(100, 50, 700, 70), 100, 50);
    c.Texto(QStringLiteral("Cargo Señor"), Rect(100, 80, 700, 100), 100, 80);
    c.Termina();
    ASSERT_TRUE(c.Guarda());

    QString error;
    ASSERT_TRUE(ComandosPdf::Reconstruye(comandos, pdf, &error)) << error.toStdString();
    QString informe;
    EXPECT_TRUE(pruebas::PdfCorrecto(pdf, &informe)) << informe.toStdString();
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 3);
    // pdftotext ends every page with a form feed.
    const QStringList paginas = pruebas::PdfATexto(pdf).split(u'\f');
    // Splitting on the form feed after the last page leaves one more piece, so only a lower bound
    // on the piece count is checked.
    ASSERT_GE(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("LISTADO DE CLIENTES"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Clientes hoja dos")));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("DIARIO")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("DIARIO | Asientos"))) << paginas[2].toStdString();
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("Cargo Señor")));
    EXPECT_LT(paginas[2].indexOf(QStringLiteral("DIARIO")), paginas[2].indexOf(QStringLiteral("Cargo")));
}

// Reconstruye refuses in each of these cases: the last listing has no closing 2, a line follows
// the final 2, the file is empty, or the file is missing. Each refusal gives an error text and
// leaves no PDF behind.
TEST_F(ComandosPdfTest, SinFinalONoLegibleNoSeEscribeNada) {
    struct Caso {
        const char* nombre;
        QByteArray contenido;  // null: no file
    };
    const Caso casos[] = {
        {"sin 2 final", "1\r\n4|Uno|0|0|100|20|0|0\r\n2\r\n1\r\n4|Dos|0|0|100|20|0|0\r\n"},
        {"2 y algo detras", "1\r\n2\r\n3\r\n"},
        {"vacio", QByteArray("")},
        {"no existe", QByteArray()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removed on every round so that the previous case's file cannot remain; a null contenido
        // then means no file at all.
        QFile::remove(comandos);
        if (!c.contenido.isNull()) {
            ASSERT_TRUE(escribe(comandos, c.contenido));
        }
        QString error;
        EXPECT_FALSE(ComandosPdf::Reconstruye(comandos, pdf, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // A file that cannot be read says why, to the listing that extends it too (a folder in its
    // place cannot be read, whoever runs the test).
    QFile::remove(comandos);
    // A directory at the command file's path makes the open fail. Both Abre and Reconstruye must
    // report it, and Abre's message must name the path.
    ASSERT_TRUE(QDir().mkpath(comandos));
    ComandosPdf c;
    QString error;
    EXPECT_FALSE(c.Abre(comandos, &error));
    EXPECT_TRUE(error.contains(comandos)) << error.toStdString();
    EXPECT_FALSE(ComandosPdf::Reconstruye(comandos, pdf, &error));
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
