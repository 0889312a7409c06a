// The line grid keeps its current row marked when the focus is elsewhere on the form.
#include <QImage>

#include "tests/IBObjetos/ui/TIBGridGetPrueba.h"

namespace {

class GridFilaActual : public TIBGridGetPrueba {
protected:
    // The colour of a cell's background, away from its text.
    QColor Fondo(const QImage& imagen, int fila) const {
        const QRect r = grid->visualRect(grid->model()->index(fila, 0));
        return imagen.pixelColor(r.right() - 3, r.center().y());
    }
    QImage Pinta() const { return grid->viewport()->grab().toImage(); }
};

}  // namespace

TEST_F(GridFilaActual, SinElFocoLaFilaActualSigueMarcada) {
    despues->setFocus();
    ASSERT_FALSE(grid->hasFocus());
    QImage imagen = Pinta();
    const QColor libre = Fondo(imagen, 2);
    EXPECT_NE(Fondo(imagen, 0), libre);
    EXPECT_EQ(Fondo(imagen, 1), libre);

    // The mark follows the dataset, also when the form moves it.
    d->next();
    imagen = Pinta();
    EXPECT_EQ(Fondo(imagen, 0), libre);
    EXPECT_NE(Fondo(imagen, 1), libre);
    EXPECT_EQ(Fondo(imagen, 2), libre);

    // Unmarked rows keep the plain background; the mark is not the full selection colour, so a
    // grid with the focus still stands out.
    EXPECT_EQ(libre, grid->palette().color(QPalette::Base));
    EXPECT_NE(Fondo(imagen, 1), grid->palette().color(QPalette::Highlight));
}
