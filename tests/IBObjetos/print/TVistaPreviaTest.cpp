// The preview component: pages recorded by a run, page moves, zoom and the sheet on screen,
// printing through the application's printer, and its page file (whole files only).
#include <gtest/gtest.h>

#include <QFile>
#include <QScrollBar>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// Each test gets its own message registry and a two-printer system whose current printer is
// "Pantalla PDF".
class VistaPrevia : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<core::RegistroMensajes>();
        // A raw pointer is kept before ownership moves to the service, so tests can read the
        // messages it records.
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
        auto p = std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina", "Pantalla PDF"}, 1);
        impresoras = p.get();
        EntornoImpresion::reinicia(std::move(p));
    }
    void TearDown() override {
        // Defaults are restored so that no later test reaches the registry or printers of this
        // fixture.
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
    }

    // A run of `paginas` pages, each with its number and a framed box.
    static void Dibuja(TVistaPrevia& v, int paginas) {
        v.BeginDoc();
        for (int i = 1; i <= paginas; ++i) {
            // NewPage only comes between pages, so the run ends with exactly `paginas` pages.
            if (i > 1) v.NewPage();
            TLienzo& c = v.Canvas();
            c.Rectangle(80, 80, 700, 300);  // filled white: drawn before the text
            c.Font.Size = 14;
            c.TextOut(100, 100, QStringLiteral("Página %1").arg(i));
        }
        v.EndDoc();
    }

    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    ImpresorasPrueba* impresoras = nullptr;
};

TEST_F(VistaPrevia, UnaEjecucionDejaSusPaginasYMuestraLaPrimera) {
    TVistaPrevia v;
    // Before any run there is no page, so the current page is 0. A finished run moves it to 1.
    EXPECT_EQ(v.PaginaActual(), 0);
    Dibuja(v, 3);
    EXPECT_EQ(v.PageCount(), 3);
    EXPECT_EQ(v.PaginaActual(), 1);
    // Pagina takes a 0-based index, so Pagina(2) is the third page, holding "Página 3".
    EXPECT_EQ(v.Documento().Pagina(2).Textos(), QStringList{"Página 3"});
    EXPECT_EQ(v.Documento().Pagina(0).Tamano, QSize(827, 1169));

    // A second run starts again, landscape this time.
    v.Orientation = opLandScape;
    // The new run replaces the three earlier pages, and its page size is swapped to 1169 × 827.
    Dibuja(v, 1);
    EXPECT_EQ(v.PageCount(), 1);
    EXPECT_EQ(v.PageWidth(), 1169);
    EXPECT_EQ(v.PageHeight(), 827);
    EXPECT_EQ(v.Documento().Pagina(0).Tamano, QSize(1169, 827));
}

TEST_F(VistaPrevia, LosMovimientosDePaginaSeQuedanEnElDocumento) {
    TVistaPrevia vacia;
    // Asking for page 1 of an empty preview leaves the current page at 0.
    vacia.IrAPagina(1);
    EXPECT_EQ(vacia.PaginaActual(), 0);  // with no pages nothing moves

    TVistaPrevia v;
    Dibuja(v, 3);
    int avisos = 0;
    QObject::connect(&v, &TVistaPrevia::PaginaCambiada, [&] { ++avisos; });
    // Requests are clamped to 1..3: 4 and 99 give 3, while 0 and -5 give 1.
    const std::pair<int, int> casos[] = {{2, 2}, {4, 3}, {99, 3}, {0, 1}, {-5, 1}, {3, 3}};
    for (const auto& [pedida, queda] : casos) {
        v.IrAPagina(pedida);
        EXPECT_EQ(v.PaginaActual(), queda) << pedida;
    }
    // Six signals for six requests, including 99 after 4, where the page stays at 3.
    EXPECT_EQ(avisos, 6);  // every move refreshes the page label, also one that stays
}

TEST_F(VistaPrevia, ElZoomAjustaLaHojaYSeCentraSobreGris) {
    TVistaPrevia v;
    v.resize(400, 500);
    Dibuja(v, 1);
    v.show();

    v.SetZoom(1);
    // Zoom requests beyond the range are clamped to its bounds.
    EXPECT_EQ(v.Zoom(), TVistaPrevia::ZoomMinimo);
    v.SetZoom(5000);
    EXPECT_EQ(v.Zoom(), TVistaPrevia::ZoomMaximo);

    v.ZoomAjustado();
    const QRect vista = v.viewport()->rect();
    const QRect hoja = v.RectanguloHoja();
    EXPECT_TRUE(vista.contains(hoja)) << hoja.x() << "," << hoja.y() << " " << hoja.width() << "x"
                                      << hoja.height();
    // The page's height is the limit here: the sheet fills it but for the margins (the zoom is
    // a whole percent, so a pixel or four may be left).
    EXPECT_LE(hoja.height(), vista.height() - 2 * TVistaPrevia::Margen);
    // Six pixels of slack, because the whole-percent zoom rounds the fitted sheet down.
    EXPECT_GE(hoja.height(), vista.height() - 2 * TVistaPrevia::Margen - 6);
    EXPECT_NEAR(hoja.center().x(), vista.center().x(), 1);
    // A fitted sheet needs no vertical scrolling.
    EXPECT_EQ(v.verticalScrollBar()->maximum(), 0);

    const QImage imagen = v.viewport()->grab().toImage();
    EXPECT_EQ(imagen.pixelColor(hoja.center()), QColor(Qt::white));
    // Pixel (2, 2) lies in the margin outside the sheet, which is painted gray.
    EXPECT_EQ(imagen.pixelColor(2, 2), QColor(128, 128, 128));
    // The page's drawing lands on the sheet: ink within the box drawn at 80..300 units, none
    // below it.
    auto tinta = [&](int arriba, int abajo) {
        // Pixels per page unit, taken from the sheet's height on screen over the page's 1169
        // units.
        const double escala = hoja.height() / 1169.0;
        int n = 0;
        for (int y = hoja.top() + int(arriba * escala); y < hoja.top() + int(abajo * escala); ++y)
            for (int x = hoja.left(); x < hoja.right(); ++x) n += imagen.pixelColor(x, y).value() < 128;
        return n;
    };
    EXPECT_GT(tinta(80, 300), 20);
    // Nothing is drawn from 320 units down, so that band must stay blank.
    EXPECT_EQ(tinta(320, 1100), 0);

    // Larger than the view: scroll bars, and scrolling moves the sheet.
    v.SetZoom(200);
    // The scroll range must exceed 25 so that the move below is not clamped.
    ASSERT_GT(v.horizontalScrollBar()->maximum(), 25);
    const QRect antes = v.RectanguloHoja();
    v.Desplaza(25, 25);
    EXPECT_EQ(v.RectanguloHoja().topLeft(), antes.topLeft() - QPoint(25, 25));
}

TEST_F(VistaPrevia, ImprimeTodasOUnaPaginaEnLaImpresoraActual) {
    TVistaPrevia v;
    v.Titulo = "Listado";
    Dibuja(v, 3);
    // Print sends every page, and PrintPagina takes a 1-based page number.
    ASSERT_TRUE(v.Print());
    ASSERT_TRUE(v.PrintPagina(2));
    // Page numbers 4 and 0 are outside 1..3. They return false and queue no job, so only two jobs
    // reach the printer.
    EXPECT_FALSE(v.PrintPagina(4));
    EXPECT_FALSE(v.PrintPagina(0));
    ASSERT_EQ(impresoras->Trabajos.size(), 2u);
    // Jobs go to the system's current printer, index 1 here.
    EXPECT_EQ(impresoras->Trabajos[0].impresora, "Pantalla PDF");
    EXPECT_EQ(impresoras->Trabajos[0].paginas, 3);
    EXPECT_EQ(impresoras->Trabajos[0].textos, QStringList({"Página 1", "Página 2", "Página 3"}));
    EXPECT_EQ(impresoras->Trabajos[1].textos, QStringList{"Página 2"});
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(VistaPrevia, SinImpresoraNoImprimeYDiceElMotivo) {
    // No printers and no current one.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(QStringList{}, -1));
    TVistaPrevia v;
    Dibuja(v, 1);
    EXPECT_FALSE(v.Print());
    // The reason is kept in UltimoError instead of being shown to the user.
    EXPECT_FALSE(v.UltimoError().isEmpty());
    EXPECT_TRUE(mensajes->mensajes.empty());  // the engine or the form tells the user
}

TEST_F(VistaPrevia, GuardaYRecuperaLasPaginas) {
    const QString fichero = carpeta.fichero("Dalmuro.prn");
    TVistaPrevia origen;
    origen.Titulo = "Ventas";
    Dibuja(origen, 2);
    ASSERT_TRUE(origen.SavePages(fichero));

    TVistaPrevia destino;
    // The target holds five pages at page 4 before loading.
    Dibuja(destino, 5);
    destino.IrAPagina(4);
    ASSERT_TRUE(destino.LoadPages(fichero));
    // Loading replaces the pages, goes back to page 1 and takes the saved title.
    EXPECT_EQ(destino.PageCount(), 2);
    EXPECT_EQ(destino.PaginaActual(), 1);
    EXPECT_EQ(destino.Titulo, "Ventas");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(destino.Documento().Pagina(i).Textos(), origen.Documento().Pagina(i).Textos());
        // Only the number of strokes per page is compared, not their contents.
        EXPECT_EQ(destino.Documento().Pagina(i).Trazos.size(), origen.Documento().Pagina(i).Trazos.size());
    }
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(VistaPrevia, UnFicheroDanadoNoSustituyeLasPaginas) {
    const QString bueno = carpeta.fichero("bueno.prn");
    {
        // The preview that saved the file is gone before the file is read back.
        TVistaPrevia v;
        Dibuja(v, 4);
        ASSERT_TRUE(v.SavePages(bueno));
    }
    QFile f(bueno);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray entero = f.readAll();
    f.close();

    // Three damaged forms: bytes that are not a saved listing, the first two thirds of a good
    // file, and an empty file.
    const std::pair<const char*, QByteArray> casos[] = {
        {"basura", QByteArray("esto no es un listado")},
        {"cortado", entero.left(entero.size() * 2 / 3)},
        {"vacio", QByteArray()},
    };
    for (const auto& [nombre, contenido] : casos) {
        SCOPED_TRACE(nombre);
        const QString fichero = carpeta.fichero(QString::fromLatin1(nombre) + ".prn");
        QFile g(fichero);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(contenido);
        g.close();

        // Messages are cleared per case, so each failure must add exactly one.
        mensajes->limpia();
        TVistaPrevia v;
        Dibuja(v, 2);
        v.IrAPagina(2);
        // A failed load leaves the earlier two pages in place, and the current page stays at 2.
        EXPECT_FALSE(v.LoadPages(fichero));
        EXPECT_EQ(v.PageCount(), 2);
        EXPECT_EQ(v.PaginaActual(), 2);
        EXPECT_EQ(v.Documento().Pagina(1).Textos(), QStringList{"Página 2"});
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("Error al Recuperar el Listado"));
    }
    mensajes->limpia();
    TVistaPrevia v;
    // A missing file fails with one message.
    EXPECT_FALSE(v.LoadPages(carpeta.fichero("no-existe.prn")));
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    // Saving into a missing folder fails too and adds a second message.
    EXPECT_FALSE(v.SavePages(carpeta.fichero("no-hay-carpeta/x.prn")));
    EXPECT_EQ(mensajes->mensajes.size(), 2u);
}

}  // namespace
