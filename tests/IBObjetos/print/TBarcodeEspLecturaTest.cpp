// Bar codes drawn on PDF pages read back by an outside reader: every symbology that zbarimg reads
// is drawn, the PDF rendered with pdftoppm and decoded with zbarimg to its text and check digits.
// zbarimg does not read industrial and matrix 2 of 5, MSI, PostNet, lone UPC add-ons nor UPC-E of
// number system 1; TBarcodeEspTest checks those against the standards' patterns.
#include <gtest/gtest.h>

#include "IBObjetos/print/TBarcodeEsp.h"
#include "IBObjetos/print/TLienzo.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

struct Lectura {
    TBarcodeType tipo;
    const char* texto;
    bool checksum;
    const char* leido;  // what zbarimg gives
};

const Lectura kLecturas[] = {
    {bcCode_2_5_interleaved, "1234567", false, "01234567"},  // an odd count gets a leading 0
    {bcCode39, "CODE-39", false, "CODE-39"},
    {bcCode39, "ABC", true, "ABCX"},           // modulo-43 character: 10 + 11 + 12 = X
    {bcCode39Extended, "Ab1", false, "A+B1"},  // the reader gives the full-ASCII pairs
    {bcCode128A, "ABC 123", false, "ABC 123"},
    {bcCode128B, "Hola 12", false, "Hola 12"},
    {bcCode128C, "12345", false, "012345"},
    {bcCode93, "CODE 93", false, "CODE 93"},
    {bcCode93Extended, "code93", false, "code93"},
    {bcCodeCodabar, "123456", false, "A123456B"},
    {bcCodeEAN8, "1234567", true, "12345670"},
    {bcCodeEAN13, "12345", true, "0000000123457"},
    {bcCodeEAN13, "4006381333931", false, "4006381333931"},
    {bcCodeUPC_A, "12345678901", true, "0012345678905"},  // read as its EAN-13
    {bcCodeUPC_E0, "1234560", true, "0012345000065"},     // expanded to 012345000065
    {bcCodeEAN128A, "01ABC", false, "01ABC"},
    {bcCodeEAN128B, "10lote-7", false, "10lote-7"},
    {bcCodeEAN128C, "0112345678901231", false, "0112345678901231"},
};
constexpr int kPorPagina = 7;  // three pages: rendering is what takes the time

TEST(TBarcodeEspLecturaTest, CadaSimbologiaSeLeeDelPdf) {
    if (!pruebas::Hay(QStringLiteral("pdftoppm")) || !pruebas::Hay(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "faltan pdftoppm o zbarimg";
    pruebas::CarpetaPrueba carpeta;
    TDocumentoImpreso doc;
    std::vector<QStringList> esperados;
    int n = 0;
    for (const Lectura& l : kLecturas) {
        if (n % kPorPagina == 0) {
            doc.NuevaPagina();
            esperados.emplace_back();
        }
        TBarcodeEsp b;
        b.Typ = l.tipo;
        b.Text = QString::fromLatin1(l.texto);
        b.Checksum = l.checksum;
        b.CheckSumMethod = csmModulo10;
        b.SetModul(3);
        b.Height = 120;
        b.Left = 100;
        b.Top = 40 + (n % kPorPagina) * 160;
        b.DibujaCodigo(doc.Canvas());
        esperados.back() << QString::fromLatin1(l.leido);
        ++n;
    }
    const QString pdf = carpeta.fichero(QStringLiteral("barras.pdf"));
    QString error;
    ASSERT_TRUE(doc.EscribePdf(pdf, &error)) << error.toStdString();
    const QStringList pngs = pruebas::PdfAPng(pdf, carpeta.ruta(), 300);
    ASSERT_EQ(pngs.size(), qsizetype(esperados.size()));
    for (size_t p = 0; p < esperados.size(); ++p) {
        const QStringList leidos = pruebas::LeeCodigos(pngs[qsizetype(p)]);
        for (const QString& e : esperados[p])
            EXPECT_TRUE(leidos.contains(e)) << "pagina " << p + 1 << ": falta " << e.toStdString() << " en "
                                            << leidos.join(QStringLiteral(" | ")).toStdString();
    }
}

}  // namespace
