// Joining the recorded listings: the command file replayed into one PDF in the documents folder,
// the name of the file, and the files that give no PDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/ComandosPdf.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/THAGRUPAPDF.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Each test gets a temporary folder, a new message register, the test printers and an AbreFichero
// that only records the path it is given and returns true, so a generated PDF is never opened for
// real.
class THAGRUPAPDFTest : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = std::make_unique<pruebas::CarpetaPrueba>();
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        EntornoImp().AbreFichero = [this](const QString& f) {
            abiertos << f;
            return true;
        };
    }
    // Puts back the default print environment and a new register, then removes the temporary
    // folder last.
    void TearDown() override {
        EntornoImpresion::reinicia();
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
        carpeta.reset();
    }

    // One listing recorded as the listing component records it, appended to the file.
    static void Graba(const QStringList& textos, bool termina = true) {
        // ASSERT_TRUE here returns only from Graba and not from the calling test: a failure is
        // still reported, but the test goes on.
        ComandosPdf c;
        ASSERT_TRUE(c.Abre(EntornoImpresion::FicheroComandosPdf()));
        c.Empieza();
        // The lines go 18 units apart from y = 100, each in a box 18 high.
        int y = 100;
        for (const QString& t : textos) {
            c.Texto(t, Rect(50, y, 600, y + 18), 50, y);
            y += 18;
        }
        // Without Termina the listing is left open in the command file, which is how the cases
        // below make an unfinished listing.
        if (termina) c.Termina();
        ASSERT_TRUE(c.Guarda());
    }
    // The name is joined straight onto the documents path, with no separator added.
    static QString EnDocumentos(const QString& nombre) { return core::Carpetas::documentos() + nombre; }

    std::unique_ptr<pruebas::CarpetaPrueba> carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    QStringList abiertos;
};

// Two finished listings must give one PDF of two pages, opened once, with the form hidden and no
// message to the user.
TEST_F(THAGRUPAPDFTest, DosListadosGrabadosDanUnPdfDeDosPaginas) {
    if (!pruebas::Hay("qpdf") || !pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin qpdf o poppler-utils";
    Graba({"Libro Diario", "Asiento 1"});
    Graba({"Inventarios y Balances", "Activo"});
    THAGRUPAPDF f;
    EXPECT_EQ(f.windowTitle(), "Reconstituye PFD");
    f.NombrePDF = "Diario2024";
    ASSERT_TRUE(f.GeneraPDF());
    const QString pdf = EnDocumentos("Diario2024.pdf");
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(QFileInfo(abiertos[0]), QFileInfo(pdf));
    EXPECT_FALSE(f.isVisible());
    QString informe;
    ASSERT_TRUE(pruebas::PdfCorrecto(pdf, &informe)) << informe.toStdString();
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 2) << "the middle \"2\" is passed over; the second \"1\" starts a page";
    // pdftotext separates pages with a form feed, so each part is the text of one page.
    const QStringList paginas = pruebas::PdfATexto(pdf).split('\f');
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("Libro Diario") && paginas[0].contains("Asiento 1"));
    EXPECT_TRUE(paginas[1].contains("Inventarios y Balances") && !paginas[1].contains("Libro Diario"));
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

// With NombrePDF never set, GeneraPDF fills in "NombrePDF" and writes the file under that name.
TEST_F(THAGRUPAPDFTest, SinNombreEsNombrePDF) {
    Graba({"Listado"});
    THAGRUPAPDF f;
    ASSERT_TRUE(f.GeneraPDF());
    EXPECT_EQ(f.NombrePDF, "NombrePDF");
    EXPECT_TRUE(QFileInfo::exists(EnDocumentos("NombrePDF.pdf")));
}

// None of these command files may give a PDF or open anything. Only a missing file shows a
// message; an empty file, an unfinished listing, or a finished one followed by an unfinished one
// fail silently.
TEST_F(THAGRUPAPDFTest, FicherosQueNoDanPdf) {
    const struct {
        const char* caso;
        std::function<void()> prepara;
        bool avisa;  // a message box tells the user
    } casos[] = {
        {"vacio",
         [] {
             // The file is opened for writing and closed at the end of the scope, which leaves it
             // empty; the ASSERT returns only from this lambda.
             QFile f(EntornoImpresion::FicheroComandosPdf());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false},
        {"sin fichero", [] { QFile::remove(EntornoImpresion::FicheroComandosPdf()); }, true},
        {"sin terminar", [] { Graba({"Listado"}, false); }, false},
        {"terminado y otro a medias",
         [] {
             Graba({"Uno"});
             Graba({"Dos"}, false);
         },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from no command file, no earlier output and an empty register, because
        // Graba appends to the same file.
        QFile::remove(EntornoImpresion::FicheroComandosPdf());
        QFile::remove(EnDocumentos("Nada.pdf"));
        mensajes->limpia();
        c.prepara();
        THAGRUPAPDF f;
        f.NombrePDF = "Nada";
        EXPECT_FALSE(f.GeneraPDF());
        EXPECT_FALSE(QFileInfo::exists(EnDocumentos("Nada.pdf")));
        EXPECT_TRUE(abiertos.isEmpty());
        EXPECT_EQ(mensajes->textos().size(), c.avisa ? 1 : 0) << mensajes->textos().join("; ").toStdString();
    }
}

// Two real listings printed as official books (the temporary PDF, recorded), then joined.
TEST_F(THAGRUPAPDFTest, ListadosDelComponenteGrabadosYJuntados) {
    if (!pruebas::Hay("qpdf") || !pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin qpdf o poppler-utils";
    QFile::remove(EntornoImpresion::FicheroComandosPdf());
    for (const char* titulo : {"Libro Diario", "Inventarios y Balances"}) {
        IBQReportGet listado;
        listado.TituloListado = titulo;
        listado.Empresa = "Empresa Prueba";
        listado.ImprimePDFTemporal();
    }
    EXPECT_TRUE(abiertos.isEmpty());
    THAGRUPAPDF f;
    f.NombrePDF = "Libros";
    ASSERT_TRUE(f.GeneraPDF());
    const QString pdf = EnDocumentos("Libros.pdf");
    ASSERT_TRUE(pruebas::PdfCorrecto(pdf));
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 2);
    const QStringList paginas = pruebas::PdfATexto(pdf).split('\f');
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("Libro Diario"));
    EXPECT_TRUE(paginas[1].contains("Inventarios y Balances"));
    EXPECT_TRUE(paginas[1].contains("Empresa Prueba"));
}

}  // namespace
