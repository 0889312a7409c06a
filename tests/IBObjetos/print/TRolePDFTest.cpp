// The PDF writer: page sizes and orientation in points, the file it writes, opening it or not.
#include <gtest/gtest.h>

#include <QFile>

#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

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
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    QStringList abiertos;
    EntornoImp().AbreFichero = [&](const QString& f) {
        abiertos << f;
        return true;
    };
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
        if (pruebas::Hay(QStringLiteral("qpdf"))) {
            EXPECT_EQ(pruebas::PaginasPdf(pdf.FileName), 2);
        }
    }
    EXPECT_EQ(abiertos, QStringList{carpeta.fichero(QStringLiteral("b.pdf"))});
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
}

TEST(TRolePDFTest, UnFicheroImposibleDevuelveElErrorYNoSeAbre) {
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    int abiertos = 0;
    EntornoImp().AbreFichero = [&](const QString&) { return ++abiertos > 0; };
    TRolePDF pdf;
    pdf.FileName = QStringLiteral("/no/existe/carpeta/x.pdf");
    pdf.AutoLaunch = true;
    pdf.BeginDoc();
    EXPECT_FALSE(pdf.EndDoc());
    EXPECT_FALSE(pdf.Error().isEmpty());
    EXPECT_EQ(abiertos, 0);
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
}

}  // namespace
