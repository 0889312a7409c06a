// What the grid has painted on screen after a value is set by code (a handler, a rule, a run):
// the cell shows the new value without anything else forcing a repaint, and so does an open editor.
#include <QImage>
#include <QScreen>
#include <QWindow>

#include "tests/IBObjetos/ui/TIBGridGetPrueba.h"

namespace {

class TIBGridGetRepintado : public TIBGridGetPrueba {
protected:
    // The cell as the window's backing store holds it, against the cell drawn afresh now.
    bool CeldaAlDia(int fila, const char* columna) {
        for (int n = 0; n < 3; ++n) QApplication::processEvents();
        const QRect celda = grid->visualRect(grid->model()->index(fila, grid->IndiceColumna(columna)));
        const QPoint origen = grid->viewport()->mapTo(&w, celda.topLeft());
        const QImage pantalla = w.windowHandle()->screen()->grabWindow(w.winId()).toImage();
        const qreal escala = pantalla.devicePixelRatio();
        const QImage pintada = pantalla.copy(QRect(origen * escala, celda.size() * escala));
        const QImage fresca = grid->viewport()->grab(celda).toImage();
        return pintada.convertToFormat(QImage::Format_RGB32) == fresca.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(TIBGridGetRepintado, UnValorPuestoPorCodigoSeVeSinRepintarAMano) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const struct {
        const char* caso;
        std::function<void()> cambia;
    } casos[] = {
        {"campo de la fila en edición", [this] { d->fieldByName("Articulo").setString("CAMBIADO1"); }},
        {"con los controles desactivados",
         [this] {
             d->disableControls();
             d->fieldByName("Articulo").setString("CAMBIADO2");
             d->enableControls();
         }},
        {"desde el cambio de otro campo",
         [this] {
             d->fieldByName("Cantidad").onChange = [](fb::Field& f) {
                 f.dataSet()->fieldByName("Articulo").setString("CAMBIADO3");
             };
             d->fieldByName("Cantidad").setFloat(7);
             d->fieldByName("Cantidad").onChange = nullptr;
         }},
        {"grabada la fila",
         [this] {
             d->fieldByName("Articulo").setString("CAMBIADO4");
             d->post();
         }},
    };
    d->first();
    grid->SetSelectedIndex(grid->IndiceColumna("Cliente"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (d->state() == fb::DataSetState::Browse) d->edit();
        ASSERT_TRUE(CeldaAlDia(0, "Articulo"));
        c.cambia();
        EXPECT_EQ(grid->model()->index(0, grid->IndiceColumna("Articulo")).data().toString().trimmed(),
                  Actual("Articulo").trimmed());
        EXPECT_TRUE(CeldaAlDia(0, "Articulo"));
    }
    // The open editor of the cell takes the value put by code.
    d->edit();
    grid->SetSelectedIndex(grid->IndiceColumna("Articulo"));
    QApplication::processEvents();
    if (grid->EditorCelda()) {
        d->fieldByName("Articulo").setString("CAMBIADO5");
        QApplication::processEvents();
        EXPECT_EQ(grid->TextoEditor().trimmed(), "CAMBIADO5");
    }
    d->cancel();
}

}  // namespace
