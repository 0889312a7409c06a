// PDF joining: the pages of every file in order, and inputs that cannot be joined leave the
// output as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/JuntaPdf.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Each test gets its own folder from CarpetaPrueba, and SetUp replaces the printing environment
// with a fresh ImpresorasPrueba before every test, so the PDFs that pdf() writes never go through
// a printer on the machine.
class JuntaPdfTest : public ::testing::Test {
protected:
    void SetUp() override { EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>()); }

    // A PDF with one page per text.
    QString pdf(const QString& nombre, const QStringList& paginas) {
        TRolePDF escritor;
        escritor.FileName = carpeta.fichero(nombre);
        escritor.BeginDoc();
        // NewPage only goes between texts, so n texts make n pages and the first text lands on the
        // page BeginDoc opened.
        for (int i = 0; i < paginas.size(); ++i) {
            if (i > 0) escritor.NewPage();
            escritor.Canvas().TextOut(100, 100, paginas.at(i));
        }
        // A failed EndDoc fails the test but the path is still returned, so the caller goes on
        // with whatever was written.
        EXPECT_TRUE(escritor.EndDoc()) << escritor.Error().toStdString();
        return escritor.FileName;
    }

    // carpeta is declared before salida, so it is built first and salida's initializer can already
    // ask it for a path.
    pruebas::CarpetaPrueba carpeta;
    QString salida = carpeta.fichero(QStringLiteral("Libros.pdf"));
};

TEST_F(JuntaPdfTest, LasPaginasDeTodosEnOrden) {
    if (!pruebas::Hay(QStringLiteral("qpdf")) || !pruebas::Hay(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "faltan qpdf o pdftotext";
    const QString diario = pdf(QStringLiteral("diario.pdf"), {QStringLiteral("Libro Diario")});
    const QString balances =
        pdf(QStringLiteral("balances.pdf"), {QStringLiteral("Inventario"), QStringLiteral("Balances")});
    QString error;
    ASSERT_TRUE(JuntaPdf::Junta({diario, balances}, salida, &error)) << error.toStdString();
    QString informe;
    EXPECT_TRUE(pruebas::PdfCorrecto(salida, &informe)) << informe.toStdString();
    EXPECT_EQ(pruebas::PaginasPdf(salida), 3);
    // pdftotext ends each page with a form feed, so the pieces follow the pages in order: 1 from
    // diario, then 2 from balances.
    const QStringList paginas = pruebas::PdfATexto(salida).split(u'\f');
    ASSERT_GE(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Libro Diario")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Inventario")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("Balances")));

    // Joined again over the same output (the same file twice as well).
    ASSERT_TRUE(JuntaPdf::Junta({balances, balances}, salida, &error)) << error.toStdString();
    // 2 + 2 = 4 and not 3 + 4: the earlier output is replaced rather than appended to, and a file
    // given twice adds its pages twice.
    EXPECT_EQ(pruebas::PaginasPdf(salida), 4);
}

TEST_F(JuntaPdfTest, UnaEntradaQueNoSeLeeNoTocaLaSalida) {
    const QString bueno = pdf(QStringLiteral("bueno.pdf"), {QStringLiteral("Bueno")});
    const QString roto = carpeta.fichero(QStringLiteral("roto.pdf"));
    {
        QFile f(roto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\nesto no es un pdf\n");
    }
    {
        QFile f(salida);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("el anterior");
    }
    struct Caso {
        const char* nombre;
        QStringList entradas;
        QString enElMotivo;
    };
    // falta.pdf is never created, so it stands for an input that does not exist.
    const QString falta = carpeta.fichero(QStringLiteral("falta.pdf"));
    const Caso casos[] = {
        {"falta una", {bueno, falta}, falta},
        {"una rota", {bueno, roto}, roto},
        {"ninguna", {}, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString error;
        EXPECT_FALSE(JuntaPdf::Junta(c.entradas, salida, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(c.enElMotivo)) << error.toStdString();
        QFile f(salida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Every failing case must leave the bytes written before the loop in place.
        EXPECT_EQ(f.readAll(), QByteArray("el anterior"));
    }
    // Nothing written aside is left behind.
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// Parts held in memory: a part that is not a PDF, or none, leaves the output as it was.
TEST_F(JuntaPdfTest, UnaParteQueNoSeLeeNoTocaLaSalida) {
    QFile bueno(pdf(QStringLiteral("bueno.pdf"), {QStringLiteral("Bueno")}));
    ASSERT_TRUE(bueno.open(QIODevice::ReadOnly));
    const QByteArray parte = bueno.readAll();
    {
        QFile f(salida);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("el anterior");
    }
    // A good part followed by a broken one, then no parts at all.
    const std::vector<QByteArray> casos[] = {{parte, QByteArray("%PDF-1.4\nesto no es un pdf\n")}, {}};
    for (const auto& partes : casos) {
        SCOPED_TRACE(partes.size());
        QString error;
        EXPECT_FALSE(JuntaPdf::JuntaPartes(partes, salida, &error));
        EXPECT_FALSE(error.isEmpty());
        QFile f(salida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("el anterior"));
    }
    // Only bueno.pdf and Libros.pdf; Hidden is listed too so a hidden file left beside the output
    // would also be counted.
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

}  // namespace
