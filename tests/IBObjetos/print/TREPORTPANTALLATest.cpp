// The preview form: the page label, the page buttons, its keys, the page file of the buttons
// and what a run does with it at the end on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QToolButton>
#include <functional>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// Each test installs a message log and a printer list holding only "Laser Oficina", current index
// 0. The raw pointers are taken before ownership passes on. TearDown installs fresh empty ones.
class ReportPantalla : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<core::RegistroMensajes>();
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
        auto p = std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0);
        impresoras = p.get();
        EntornoImpresion::reinicia(std::move(p));
    }
    void TearDown() override {
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
    }

    // Draws one "Hoja n" per page; NewPage comes before every page but the first.
    static void Dibuja(TVistaPrevia& v, int paginas) {
        v.BeginDoc();
        for (int i = 1; i <= paginas; ++i) {
            if (i > 1) v.NewPage();
            v.Canvas().TextOut(100, 100, QStringLiteral("Hoja %1").arg(i));
        }
        v.EndDoc();
    }
    // The form is shown and made active with focus on the preview, so simulated keys reach it.
    static void Activa(TREPORTPANTALLA& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        f.QrPrever->setFocus();
    }

    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    ImpresorasPrueba* impresoras = nullptr;
};

TEST_F(ReportPantalla, LaEtiquetaDePaginaLlevaElPuntoDeMiles) {
    TREPORTPANTALLA f;
    EXPECT_EQ(f.windowTitle(), "Report Pantalla V 1.0");
    // With 1200 pages the mask adds a thousands point: "1 / 1.200".
    EXPECT_EQ(f.TextoPagina(), " / ");  // the mask "#,###" writes nothing for 0
    Dibuja(*f.QrPrever, 1200);
    EXPECT_EQ(f.TextoPagina(), "1 / 1.200");
    EXPECT_EQ(f.BPagina->text(), "1 / 1.200");
    f.SPUltimoClick();
    EXPECT_EQ(f.BPagina->text(), "1.200 / 1.200");
}

TEST_F(ReportPantalla, LosBotonesDePaginaNoSalenDelDocumento) {
    TREPORTPANTALLA f;
    Dibuja(*f.QrPrever, 3);
    struct Paso {
        QToolButton* boton;
        const char* etiqueta;
    };
    // Previous on page 1 and Next on page 3 leave the page unchanged.
    const Paso pasos[] = {{f.SPAnterior, "1 / 3"}, {f.SPSiguiente, "2 / 3"}, {f.SPUltimo, "3 / 3"},
                          {f.SPSiguiente, "3 / 3"}, {f.SPPrimero, "1 / 3"},  {f.SPAnterior, "1 / 3"}};
    for (const Paso& p : pasos) {
        QTest::mouseClick(p.boton, Qt::LeftButton);
        EXPECT_EQ(f.BPagina->text(), p.etiqueta) << p.boton->objectName().toStdString();
    }
    EXPECT_EQ(f.SPSiguiente->toolTip(), "Siguiente Hoja");
    EXPECT_EQ(f.SToFit->toolTip(), "Ajusta el listado a la pantalla");
    EXPECT_EQ(f.SImprimirPagina->toolTip(), "Imprimir página actual");
}

TEST_F(ReportPantalla, TeclasDeZoomDesplazamientoYEscape) {
    TREPORTPANTALLA f;
    f.resize(500, 400);
    Dibuja(*f.QrPrever, 2);
    Activa(f);
    TVistaPrevia& v = *f.QrPrever;
    const int zoom = v.Zoom();
    // A keypad plus adds 25 to the zoom; a keypad minus takes 25 off.
    QTest::keyClick(&v, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(v.Zoom(), zoom + 25);
    QTest::keyClick(&v, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(&v, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(v.Zoom(), zoom - 25);
    QTest::keyClick(&v, Qt::Key_Plus);  // the main keyboard's plus is not the keypad's
    EXPECT_EQ(v.Zoom(), zoom - 25);

    struct Caso {
        Qt::Key tecla;
        int dx;
        int dy;
    };
    // Both scroll bars start at 100, so the left and up keys have room to move back.
    v.horizontalScrollBar()->setValue(100);
    v.verticalScrollBar()->setValue(100);
    // Keypad 6, 4, 2 and 8 scroll 25 units right, left, down and up.
    for (const Caso c : {Caso{Qt::Key_6, 25, 0}, Caso{Qt::Key_4, -25, 0}, Caso{Qt::Key_2, 0, 25},
                         Caso{Qt::Key_8, 0, -25}}) {
        const QPoint antes(v.horizontalScrollBar()->value(), v.verticalScrollBar()->value());
        QTest::keyClick(&v, c.tecla, Qt::KeypadModifier);
        EXPECT_EQ(QPoint(v.horizontalScrollBar()->value(), v.verticalScrollBar()->value()),
                  antes + QPoint(c.dx, c.dy))
            << c.tecla;
    }
    // Escape closes the form as rejected.
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(ReportPantalla, ElBotonDePaginaCierraConCancelar) {
    TREPORTPANTALLA f;
    Dibuja(*f.QrPrever, 2);
    // Shown modally, as on screen; the user presses the page label.
    EntornoImp().MuestraVentana = [&f](QDialog& d) {
        // exec blocks, so the click is queued with a zero timer and runs inside the dialog's own
        // event loop.
        QTimer::singleShot(0, &d, [&f] { QTest::mouseClick(f.BPagina, Qt::LeftButton); });
        d.exec();
    };
    f.MuestraResultado();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ReportPantalla, AlFinalDeLaEjecucionSeMuestraMaximizadaConMenosZoom) {
    struct Caso {
        int zoom;
        int queda;
    };
    // A zoom of 170 is brought down to 45, and 100 down to the minimum. Either way the form shows
    // maximised at page 1.
    for (const Caso c : {Caso{170, 45}, Caso{100, TVistaPrevia::ZoomMinimo}}) {
        TREPORTPANTALLA f;
        Dibuja(*f.QrPrever, 2);
        f.QrPrever->SetZoom(c.zoom);
        QDialog* mostrada = nullptr;
        EntornoImp().MuestraVentana = [&](QDialog& d) { mostrada = &d; };
        f.MuestraResultado();
        EXPECT_EQ(mostrada, &f);
        EXPECT_EQ(f.QrPrever->Zoom(), c.queda);
        EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(f.BPagina->text(), "1 / 2");
    }
}

TEST_F(ReportPantalla, ImprimeYGuardaDesdeLosBotones) {
    TREPORTPANTALLA f;
    Dibuja(*f.QrPrever, 3);
    // Moves to page 2, so printing the current page sends only "Hoja 2".
    f.SPSiguienteClick();
    QTest::mouseClick(f.SImprimirPagina, Qt::LeftButton);
    QTest::mouseClick(f.SImprimir, Qt::LeftButton);
    ASSERT_EQ(impresoras->Trabajos.size(), 2u);
    EXPECT_EQ(impresoras->Trabajos[0].textos, QStringList{"Hoja 2"});
    EXPECT_EQ(impresoras->Trabajos[1].paginas, 3);

    QTest::mouseClick(f.SGuardar, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(EntornoImpresion::FicheroPaginas()));
    TREPORTPANTALLA otra;
    Dibuja(*otra.QrPrever, 1);
    // Opening the saved page file replaces the form's single page with the three saved ones.
    QTest::mouseClick(otra.SAbrir, Qt::LeftButton);
    EXPECT_EQ(otra.BPagina->text(), "1 / 3");
    EXPECT_EQ(otra.QrPrever->Documento().Pagina(2).Textos(), QStringList{"Hoja 3"});
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(ReportPantalla, UnaImpresionFallidaSeAvisa) {
    // No printers and no current one, so both print buttons fail and each reports an error.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(QStringList{}, -1));
    TREPORTPANTALLA f;
    Dibuja(*f.QrPrever, 2);
    QTest::mouseClick(f.SImprimir, Qt::LeftButton);
    QTest::mouseClick(f.SImprimirPagina, Qt::LeftButton);
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("Error al Imprimir ...\n"));
}

// What counts as the pages having gone out from the preview, which the print marks follow:
// a print or a PDF that worked; not looking, a failed print or a cancelled PDF name.
TEST_F(ReportPantalla, ImpresoSoloSiSalieronLasHojas) {
    // Each case picks a working or failing printer and an action, then checks Impreso, the PDF on
    // disk and which files were opened.
    const struct {
        const char* nombre;
        bool impresoraRota;
        std::function<void(TREPORTPANTALLA&)> accion;
        bool impreso;
    } casos[] = {
        {"solo mirada", false, [](TREPORTPANTALLA&) {}, false},
        {"impresa", false, [](TREPORTPANTALLA& f) { QTest::mouseClick(f.SImprimir, Qt::LeftButton); }, true},
        {"una hoja", false, [](TREPORTPANTALLA& f) { QTest::mouseClick(f.SImprimirPagina, Qt::LeftButton); }, true},
        {"impresora que falla", true, [](TREPORTPANTALLA& f) { QTest::mouseClick(f.SImprimir, Qt::LeftButton); },
         false},
        {"pdf", false, [](TREPORTPANTALLA& f) { QTest::mouseClick(f.SPdf, Qt::LeftButton); }, true},
        {"pdf sin nombre", false,
         [](TREPORTPANTALLA& f) {
             // Replaces the loop's handler with one that cancels the name prompt, so no PDF is
             // written.
             EntornoImp().PideTexto = [](const QString&, const QString&, QString&) { return false; };
             QTest::mouseClick(f.SPdf, Qt::LeftButton);
         },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(
            c.impresoraRota ? QStringList{} : QStringList{"Laser Oficina"}, c.impresoraRota ? -1 : 0));
        QStringList abiertos;
        // Records the files asked to be opened instead of opening them.
        EntornoImp().AbreFichero = [&](const QString& f) {
            abiertos << f;
            return true;
        };
        EntornoImp().PideTexto = [](const QString& titulo, const QString& pregunta, QString& valor) {
            EXPECT_EQ(titulo, "En el Directorio Mis Documentos");
            EXPECT_EQ(pregunta, "Nombre Fichero Pdf");
            valor = "Vista";
            return true;
        };
        // Removes a PDF left by an earlier case, so the existence check reflects only this one.
        QFile::remove(TIBFunciones::MisDocumentos() + "/Vista.pdf");
        TREPORTPANTALLA f;
        Dibuja(*f.QrPrever, 2);
        c.accion(f);
        EXPECT_EQ(f.Impreso(), c.impreso);
        // A PDF is expected only in the PDF cases where the pages went out.
        const bool pdf = QString(c.nombre).startsWith("pdf") && c.impreso;
        EXPECT_EQ(QFile::exists(TIBFunciones::MisDocumentos() + "/Vista.pdf"), pdf);
        EXPECT_EQ(abiertos, pdf ? QStringList{TIBFunciones::MisDocumentos() + "/Vista.pdf"} : QStringList{});
    }
}

TEST_F(ReportPantalla, Captura) {
    TREPORTPANTALLA f;
    Dibuja(*f.QrPrever, 2);
    f.resize(900, 600);
    EXPECT_EQ(f.SPdf->text(), "Pdf");
    EXPECT_EQ(f.SPdf->toolTip(), "Guardar en Pdf");
    // The capture's return value must not be empty.
    EXPECT_FALSE(pruebas::Captura(f, "VistaPreviaConPdf").isEmpty());
}

}  // namespace
