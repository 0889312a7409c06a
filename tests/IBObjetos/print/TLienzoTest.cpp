// The page model: what the canvas records is what the PDF, the picture and the page file show.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QRandomGenerator>

#include "IBObjetos/print/PintadoPagina.h"
#include "IBObjetos/print/TLienzo.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Page 1 holds a text, a rectangle around it and a clipped text with accented letters. After
// NuevaPagina the canvas draws on page 2, where the last text is bold.
TDocumentoImpreso DocumentoDePrueba() {
    TDocumentoImpreso doc;
    doc.Titulo = QStringLiteral("Prueba");
    TLienzo& c = doc.Canvas();
    c.Font.Size = 12;
    // Without a brush the rectangle, drawn after the first text, is only an outline and does not
    // paint over it.
    c.Brush.Style = Qt::NoBrush;
    c.TextOut(100, 100, QStringLiteral("FACTURA NUMERO 17"));
    c.Rectangle(90, 90, 500, 140);
    c.TextRect(Rect(100, 200, 300, 230), 100, 200, QStringLiteral("Cliente Añadido Ñandú"));
    doc.NuevaPagina();
    c.TextOut(100, 100, QStringLiteral("SEGUNDA HOJA"));
    c.Font.Bold = true;
    c.TextOut(600, 1000, QStringLiteral("TOTAL 1.234,56"));
    return doc;
}

TEST(TLienzoTest, ElPdfMuestraLosTextosDeCadaPagina) {
    // The check relies on these two external tools and is skipped where they are not installed.
    if (!pruebas::Hay(QStringLiteral("pdftotext")) || !pruebas::Hay(QStringLiteral("qpdf")))
        GTEST_SKIP() << "faltan pdftotext o qpdf";
    pruebas::CarpetaPrueba carpeta;
    const QString pdf = carpeta.fichero(QStringLiteral("doc.pdf"));
    QString error;
    ASSERT_TRUE(DocumentoDePrueba().EscribePdf(pdf, &error)) << error.toStdString();

    QString informe;
    EXPECT_TRUE(pruebas::PdfCorrecto(pdf, &informe)) << informe.toStdString();
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 2);
    // pdftotext separates pages with a form feed, so each piece is one page's text.
    const QStringList paginas = pruebas::PdfATexto(pdf).split('\f');
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("FACTURA NUMERO 17")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Cliente Añadido Ñandú")));
    // Page 2's text must not appear on page 1.
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("SEGUNDA")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("SEGUNDA HOJA")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("TOTAL 1.234,56")));
}

// Writing into a folder that does not exist must fail, fill in the error and leave no file behind.
TEST(TLienzoTest, UnPdfQueNoSePuedeEscribirLoDiceYNoDejaNada) {
    pruebas::CarpetaPrueba carpeta;
    const QString pdf = carpeta.fichero(QStringLiteral("no/existe/doc.pdf"));
    QString error;
    EXPECT_FALSE(DocumentoDePrueba().EscribePdf(pdf, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(TLienzoTest, LaImagenDeLaPaginaPintaEnSuSitioALaEscalaPedida) {
    TDocumentoImpreso doc;
    TLienzo& c = doc.Canvas();
    c.Brush.Color = Qt::black;
    // No pen, so only the fill is painted and no border pixel sits at the edges.
    c.Pen.Style = Qt::NoPen;
    c.FillRect(Rect(100, 200, 150, 260));
    for (int ppp : {100, 200}) {
        SCOPED_TRACE(ppp);
        // At 100 dots per inch a page is 827 x 1169 pixels; at 200 it is 1654 x 2338.
        const QImage img = doc.Imagen(0, ppp);
        const double f = ppp / 100.0;
        EXPECT_EQ(img.size(), QSize(qRound(827 * f), qRound(1169 * f)));
        // Points inside the filled rectangle, to its left and below it, all scaled by the same
        // factor as the page.
        EXPECT_EQ(QColor(img.pixel(qRound(120 * f), qRound(230 * f))), QColor(Qt::black));
        EXPECT_EQ(QColor(img.pixel(qRound(90 * f), qRound(230 * f))), QColor(Qt::white));
        EXPECT_EQ(QColor(img.pixel(qRound(120 * f), qRound(270 * f))), QColor(Qt::white));
    }
}

TEST(TLienzoTest, LasMedidasDeTextoSonDeLaPaginaYProporcionalesEnCourier) {
    TLienzo c;
    c.Font.Size = 9;
    const int diez = c.TextWidth(QString(10, 'X'));
    // Twenty narrow letters as wide as ten wide ones only holds for a fixed-pitch font.
    EXPECT_EQ(c.TextWidth(QString(20, 'i')), 2 * diez);  // monospaced
    // 9 points at 100 units per inch: 12.5 units high, about 7.5 wide per character.
    EXPECT_NEAR(diez, 75, 4);
    EXPECT_NEAR(c.TextHeight(QStringLiteral("Q")), 14, 3);
    c.Font.Size = 18;
    // Doubling the size doubles the width, within 2 units.
    EXPECT_NEAR(c.TextWidth(QString(10, 'X')), 2 * diez, 2);
}

TEST(TLienzoTest, ElFicheroDePaginasVuelveIgualYUnoDanadoNoCambiaNada) {
    pruebas::CarpetaPrueba carpeta;
    const QString fichero = carpeta.fichero(QStringLiteral("Dalmuro.prn"));
    const TDocumentoImpreso original = DocumentoDePrueba();
    // Saves, loads into a fresh document, then checks texts, number of drawn items and rendered
    // images page by page.
    ASSERT_TRUE(original.Guarda(fichero));

    TDocumentoImpreso leido;
    ASSERT_TRUE(leido.Carga(fichero));
    ASSERT_EQ(leido.PageCount(), 2);
    EXPECT_EQ(leido.Titulo, QStringLiteral("Prueba"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(leido.Pagina(i).Textos(), original.Pagina(i).Textos());
        EXPECT_EQ(leido.Pagina(i).Trazos.size(), original.Pagina(i).Trazos.size());
        EXPECT_EQ(leido.Imagen(i), original.Imagen(i));
    }

    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cutting the file in half leaves a damaged page file.
    f.resize(f.size() / 2);
    f.close();
    QString error;
    EXPECT_FALSE(leido.Carga(fichero, &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed load leaves the two pages loaded earlier.
    EXPECT_EQ(leido.PageCount(), 2);  // what it held stays
    EXPECT_FALSE(leido.Carga(carpeta.fichero(QStringLiteral("no.prn"))));
}

TEST(TLienzoTest, LosTextosEntreDosAlturasSalenPorOrdenDeColumna) {
    TPagina p;
    TLienzo c(&p);
    c.TextOut(300, 100, QStringLiteral("C"));
    c.TextOut(10, 105, QStringLiteral("A"));
    c.TextOut(200, 150, QStringLiteral("fuera"));
    c.TextOut(100, 100, QStringLiteral("B"));
    // Keeps texts whose y falls from 100 to 120, ordered by x. "fuera" at y 150 is left out.
    EXPECT_EQ(p.TextosEntre(100, 120), (QStringList{"A", "B", "C"}));
    // Textos lists every text in drawing order.
    EXPECT_EQ(p.Textos(), (QStringList{"C", "A", "fuera", "B"}));
}

TEST(TLienzoTest, LaFuenteDeUnCampoDeDisenoPasaAlLienzo) {
    TFuenteCampo campo;
    campo.Name = QStringLiteral("Arial");
    campo.Size = 14;
    campo.Color = 0x0000FF;  // 0x00BBGGRR: red
    campo.Style = efNegrita | efSubRayado;
    const TFuenteLienzo f = TFuenteLienzo::DeCampo(campo);
    EXPECT_EQ(f.Name, QStringLiteral("Arial"));
    EXPECT_EQ(f.Size, 14);
    EXPECT_EQ(f.Color, QColor(255, 0, 0));
    EXPECT_TRUE(f.Bold);
    EXPECT_TRUE(f.Underline);
    EXPECT_FALSE(f.Italic);
}

// A figure (digits, points, commas, signs, blanks) is measured from its characters and pairs,
// not shaped: it must measure exactly what shaping the whole text gives, kerned pairs such as
// "11" included, in the fonts the listings and designs use.
TEST(TLienzoTest, UnaCifraMideLoQueMideElTextoEntero) {
    // 16 signs give 16 + 256 + 4096 texts of one to three characters. The 500 random ones have 4
    // to 19 characters.
    const QString signos = QStringLiteral("0123456789.,-+ %");
    QStringList textos;
    for (QChar a : signos) {
        textos << QString(a);
        for (QChar b : signos) {
            textos << QString(a) + b;
            for (QChar c : signos) textos << QString(a) + b + c;
        }
    }
    // A fixed seed makes every run test the same random texts.
    QRandomGenerator azar(17);
    for (int i = 0; i < 500; ++i) {
        QString t;
        const int largo = 4 + azar.bounded(16);
        for (int j = 0; j < largo; ++j) t += signos[azar.bounded(signos.size())];
        textos << t;
    }
    textos << QStringLiteral("1.111.111,11") << QStringLiteral("-11,11 %") << QStringLiteral("  0,00");

    // The device texts are measured on: the page's 100 points per inch, at ten times the size.
    QImage dispositivo(1, 1, QImage::Format_Mono);
    // Dots per metre are units per inch divided by 0.0254 metres per inch: 100 / 0.0254, about
    // 3937.
    dispositivo.setDotsPerMeterX(qRound(impresion::UnidadesPorPulgada / 0.0254));
    dispositivo.setDotsPerMeterY(qRound(impresion::UnidadesPorPulgada / 0.0254));
    TLienzo lienzo;
    for (const char* nombre : {"Arial", "Courier New", "Times New Roman", "DejaVu Sans"}) {
        for (double puntos : {7.0, 9.0, 10.0}) {
            for (bool negrita : {false, true}) {
                SCOPED_TRACE(std::string(nombre) + " " + std::to_string(puntos) + (negrita ? " negrita" : ""));
                lienzo.Font.Name = QString::fromLatin1(nombre);
                lienzo.Font.Size = puntos;
                lienzo.Font.Bold = negrita;
                // The expected width is the whole text's advance at ten times the point size,
                // divided by 10. The comparison is exact.
                const QFontMetricsF entero(FuenteQt(lienzo.Font, puntos * 10), &dispositivo);
                int distintos = 0;
                for (const QString& t : textos)
                    if (lienzo.TextWidthF(t) != entero.horizontalAdvance(t) / 10 && ++distintos <= 3)
                        ADD_FAILURE() << '"' << t.toStdString() << "\" " << lienzo.TextWidthF(t) << " en vez de "
                                      << entero.horizontalAdvance(t) / 10;
                EXPECT_EQ(distintos, 0);
            }
        }
    }
    // Other texts are shaped as before.
    lienzo.Font.Name = QStringLiteral("Arial");
    EXPECT_GT(lienzo.TextWidthF(QStringLiteral("Total 11")), lienzo.TextWidthF(QStringLiteral("11")));
}

}  // namespace
