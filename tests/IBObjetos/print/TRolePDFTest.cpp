// The PDF writer: page sizes and orientation in points, the file it writes, opening it or not.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// The width and height swap with orientation. Setting the same orientation twice swaps nothing,
// and going back to portrait restores 595.
TEST(TRolePDFTest, TamanosYOrientacion) {
    TRolePDF pdf;
    EXPECT_EQ(pdf.PageWidthPuntos(), 595);
    EXPECT_EQ(pdf.PageHeightPuntos(), 842);
    pdf.SetOrientation(ppoLandscape);
    EXPECT_EQ(pdf.PageWidthPuntos(), 842);
    EXPECT_EQ(pdf.PageHeightPuntos(), 595);
    pdf.SetOrientation(ppoLandscape);
    EXPECT_EQ(pdf.PageWidthPuntos(), 842);
    pdf.SetOrientation(ppoPortrait);
    EXPECT_EQ(pdf.PageWidthPuntos(), 595);

    // psCustom set after psLetter keeps Letter's 612 × 792 points, so a custom size starts from
    // the last size chosen.
    pdf.SetPageSize(psLetter);
    pdf.SetPageSize(psCustom);
    EXPECT_EQ(pdf.PageWidthPuntos(), 612);
    EXPECT_EQ(pdf.PageHeightPuntos(), 792);
    pdf.SetPageSize(psLegal);
    EXPECT_EQ(pdf.PageHeightPuntos(), 1008);
    // The canvas's units: 1/100 inch.
    pdf.SetPageSize(psA4);
    EXPECT_EQ(pdf.PageWidth(), 826);
    EXPECT_EQ(pdf.PageHeight(), 1169);
}

TEST(TRolePDFTest, EscribeLasPaginasYSoloAbreElFicheroCuandoSePide) {
    pruebas::CarpetaPrueba carpeta;
    // A fresh printer environment, so the file-opening hook set below starts from a known state.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    QStringList abiertos;
    // The hook records each path it is asked to open instead of launching anything, and reports
    // success.
    EntornoImp().AbreFichero = [&](const QString& f) {
        abiertos << f;
        return true;
    };
    // Both runs write a file, but only the one with AutoLaunch set may reach the hook.
    for (bool abrir : {false, true}) {
        SCOPED_TRACE(abrir);
        TRolePDF pdf;
        pdf.FileName = carpeta.fichero(abrir ? QStringLiteral("b.pdf") : QStringLiteral("a.pdf"));
        pdf.AutoLaunch = abrir;
        pdf.BeginDoc();
        pdf.Canvas().TextOut(50, 50, QStringLiteral("Hoja uno"));
        pdf.NewPage();
        pdf.Canvas().TextOut(50, 50, QStringLiteral("Hoja dos"));
        EXPECT_EQ(pdf.PageCount(), 2);
        ASSERT_TRUE(pdf.EndDoc()) << pdf.Error().toStdString();
        EXPECT_TRUE(QFile::exists(pdf.FileName));
        // The page count inside the file is checked only when the qpdf tool is installed.
        if (pruebas::Hay(QStringLiteral("qpdf"))) {
            EXPECT_EQ(pruebas::PaginasPdf(pdf.FileName), 2);
        }
    }
    // Exactly one path, b.pdf, was opened, so a.pdf, written without AutoLaunch, never was.
    EXPECT_EQ(abiertos, QStringList{carpeta.fichero(QStringLiteral("b.pdf"))});
    // Reset again so the capturing hook, which refers to locals of this test, does not outlive it.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
}

TEST(TRolePDFTest, UnFicheroImposibleDevuelveElErrorYNoSeAbre) {
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    int abiertos = 0;
    // The hook counts every call; since ++abiertos > 0 always holds, it would report success if it
    // were ever reached.
    EntornoImp().AbreFichero = [&](const QString&) { return ++abiertos > 0; };
    for (bool alAvanzar : {false, true}) {
        SCOPED_TRACE(alAvanzar);
        TRolePDF pdf;
        // A folder that does not exist, so writing fails in both painting modes.
        pdf.FileName = QStringLiteral("/no/existe/carpeta/x.pdf");
        pdf.AutoLaunch = true;
        pdf.PintaAlAvanzar = alAvanzar;
        pdf.BeginDoc();
        pdf.Canvas().TextOut(50, 50, QStringLiteral("Hoja uno"));
        pdf.NewPage();
        EXPECT_FALSE(pdf.EndDoc());
        EXPECT_FALSE(pdf.Error().isEmpty());
    }
    // A failed EndDoc opens nothing, even with AutoLaunch on.
    EXPECT_EQ(abiertos, 0);
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
}

// Pages painted while the run goes on give the file painting them all at the end gives; a
// document begun again, or never ended, leaves no file behind.
TEST(TRolePDFTest, PintandoAlAvanzarElFicheroEsElMismoYUnoAbandonadoNoQueda) {
    pruebas::CarpetaPrueba carpeta;
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    // Writes the same three pages, with changing font sizes, clipped text and a frame, in either
    // mode and returns the path.
    auto escribe = [&](const QString& nombre, bool alAvanzar) {
        TRolePDF pdf;
        pdf.FileName = carpeta.fichero(nombre);
        pdf.PintaAlAvanzar = alAvanzar;
        pdf.Title = QStringLiteral("Prueba");
        pdf.BeginDoc();
        for (int i = 1; i <= 3; ++i) {
            if (i > 1) pdf.NewPage();
            pdf.Canvas().Font.Size = 8 + i;
            pdf.Canvas().TextOut(50, 50, QStringLiteral("Hoja %1 añadida").arg(i));
            pdf.Canvas().TextRect(Rect(50, 100, 120, 118), 40, 100, QStringLiteral("recortado %1").arg(i));
            pdf.Canvas().Rectangle(50, 200, 300, 260);
        }
        EXPECT_TRUE(pdf.EndDoc()) << pdf.Error().toStdString();
        // After EndDoc the recorded document still holds its three pages in both modes.
        EXPECT_EQ(pdf.Documento().PageCount(), 3);
        return pdf.FileName;
    };
    const QString alFinal = escribe(QStringLiteral("final.pdf"), false);
    const QString avanzando = escribe(QStringLiteral("avanzando.pdf"), true);
    ASSERT_TRUE(QFile::exists(avanzando));
    // Equal byte sizes show that painting as the run goes on produces the same file as painting at
    // the end.
    EXPECT_EQ(QFileInfo(avanzando).size(), QFileInfo(alFinal).size());
    if (pruebas::Hay(QStringLiteral("pdftotext"))) {
        EXPECT_EQ(pruebas::PdfATexto(avanzando), pruebas::PdfATexto(alFinal));
        EXPECT_TRUE(pruebas::PdfATexto(avanzando).contains(QStringLiteral("Hoja 3 añadida")));
    }

    {
        TRolePDF pdf;
        pdf.FileName = carpeta.fichero(QStringLiteral("abandonado.pdf"));
        pdf.PintaAlAvanzar = true;
        pdf.BeginDoc();
        pdf.Canvas().TextOut(50, 50, QStringLiteral("Hoja uno"));
        pdf.NewPage();
        pdf.Canvas().TextOut(50, 50, QStringLiteral("Hoja dos"));
        // A second BeginDoc drops the two pages already painted. The block then ends without
        // EndDoc, so nothing is written for either document.
        pdf.BeginDoc();  // the first document is dropped
        pdf.Canvas().TextOut(50, 50, QStringLiteral("Otra"));
        pdf.NewPage();
    }
    EXPECT_FALSE(QFile::exists(carpeta.fichero(QStringLiteral("abandonado.pdf"))));
    // QDir::Hidden is included so that a leftover hidden or temporary file from the abandoned run
    // would also show up and fail the check.
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("avanzando.pdf"), QStringLiteral("final.pdf")}));
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
}

// A long document is painted in parts on several threads and joined: the same pages, in order,
// with the same texts and the document's title, as painting it all at the end; a failure to
// write it, or a document dropped half-way, leaves no file.
TEST(TRolePDFTest, UnDocumentoLargoSePintaPorPartesYSeJuntaEnOrden) {
    pruebas::CarpetaPrueba carpeta;
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    // The 150 pages are painted identically in both modes below.
    static constexpr int kPaginas = 150;  // two whole parts and a short one
    auto escribe = [&](const QString& fichero, bool alAvanzar) {
        TRolePDF pdf;
        pdf.FileName = fichero;
        pdf.PintaAlAvanzar = alAvanzar;
        pdf.Title = QStringLiteral("Listado largo");
        pdf.BeginDoc();
        for (int i = 1; i <= kPaginas; ++i) {
            if (i > 1) pdf.NewPage();
            pdf.Canvas().Font.Bold = i % 2 == 0;
            pdf.Canvas().TextOut(50, 50, QStringLiteral("Página %1 de número").arg(i));
            pdf.Canvas().TextRect(Rect(50, 100, 200, 118), 40, 100, QStringLiteral("caja %1").arg(i));
            pdf.Canvas().Rectangle(50, 200, 300, 260);
        }
        const bool hecho = pdf.EndDoc();
        // An empty string means success. Otherwise the error text is returned, so a failing
        // ASSERT_EQ prints the reason.
        return hecho ? QString() : pdf.Error();
    };
    const QString alFinal = carpeta.fichero(QStringLiteral("final.pdf"));
    const QString porPartes = carpeta.fichero(QStringLiteral("partes.pdf"));
    ASSERT_EQ(escribe(alFinal, false), QString());
    ASSERT_EQ(escribe(porPartes, true), QString());
    if (pruebas::Hay(QStringLiteral("qpdf"))) {
        EXPECT_EQ(pruebas::PaginasPdf(porPartes), kPaginas);
        QString informe;
        EXPECT_TRUE(pruebas::PdfCorrecto(porPartes, &informe)) << informe.toStdString();
    }
    if (pruebas::Hay(QStringLiteral("pdftotext"))) {
        const QString texto = pruebas::PdfATexto(porPartes);
        EXPECT_EQ(texto, pruebas::PdfATexto(alFinal));
        // pdftotext separates pages with form feeds, and text after the last one adds a trailing
        // item, hence ASSERT_GE rather than equality.
        const QStringList paginas = texto.split(u'\f');
        ASSERT_GE(paginas.size(), kPaginas);
        // Besides the first and last pages, the pairs 64/65 and 128/129 are checked. A page out of
        // order at either pair would put the wrong number on that page.
        for (int i : {1, 64, 65, 128, 129, kPaginas})
            EXPECT_TRUE(paginas[i - 1].contains(QStringLiteral("Página %1 de número").arg(i))) << i;
    }
    if (pruebas::Hay(QStringLiteral("pdfinfo"))) {
        const pruebas::Salida info = pruebas::Ejecuta(QStringLiteral("pdfinfo"), {porPartes});
        EXPECT_TRUE(info.texto.contains(QStringLiteral("Listado largo"))) << info.texto.toStdString();
    }

    // The parts mode also reports a write failure as error text instead of succeeding silently.
    EXPECT_NE(escribe(QStringLiteral("/no/existe/carpeta/largo.pdf"), true), QString());
    {
        TRolePDF pdf;
        pdf.FileName = carpeta.fichero(QStringLiteral("abandonado.pdf"));
        pdf.PintaAlAvanzar = true;
        pdf.BeginDoc();
        // Every page is followed by NewPage and EndDoc never comes, so the destructor must leave
        // no file behind.
        for (int i = 1; i <= kPaginas; ++i) {
            pdf.Canvas().TextOut(50, 50, QStringLiteral("Hoja %1").arg(i));
            pdf.NewPage();
        }
    }
    // Only the two completed files remain: neither the failed write nor the abandoned one left
    // anything, hidden files included.
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("final.pdf"), QStringLiteral("partes.pdf")}));
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
}

}  // namespace
