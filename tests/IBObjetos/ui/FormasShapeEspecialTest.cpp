// The shape control: its working rectangle, a few figures and gradients rendered to PNG and
// checked by an outside reader (python3-pil) against the pixel rules, the bowl halves, the
// caption's transparent white, owner drawing and repaints only on a real change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>

#include "IBObjetos/ui/TIBShapeEspecial.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// A mid grey that is none of the black, white, red, blue or green used by the cases, so unpainted
// pixels can be recognised; the reader's FONDO has the same value.
const QColor kFondo(128, 128, 128);

// The control's own painting over a grey background.
QImage pinta(TIBShapeEspecial& s) {
    // The image has the control's size, so image coordinates are the control's own coordinates.
    QImage img(s.size(), QImage::Format_ARGB32);
    img.fill(kFondo);
    QPainter p(&img);
    s.Pinta(p);
    return img;
}

// One render for the external reader. gradiente selects a red brush fading to blue; otherwise a
// plain green brush is used. The reader expects exactly these colours.
struct CasoFigura {
    const char* nombre;
    TIBShapeEspecialType figura;
    int ancho, alto;
    bool gradiente;
    TjvFillDirection direccion;
};

}  // namespace

// In the table, pen widths 0 and 1 both give the full control, and wider pens inset the rectangle.
// A circle, square or round square is a square of the shorter side, centred. For example, a circle
// in 100 x 60 gives X = (100 - 60) / 2 = 20, W = 60, R = 20 + 60 - 1 = 79 and CY = 0 + 60 / 2 =
// 30; those are the outline columns the reader checks.
TEST(FormasShapeEspecial, RectanguloDeTrabajo) {
    struct Caso {
        TIBShapeEspecialType figura;
        int ancho, alto, pluma;
        int X, Y, W, H;
    };
    const Caso casos[] = {
        {jstRectangle, 65, 65, 0, 0, 0, 65, 65},   // width 0 gives what width 1 gives
        {jstRectangle, 65, 65, 1, 0, 0, 65, 65},
        {jstRectangle, 80, 50, 3, 1, 1, 78, 48},   // two less than the control
        {jstCircle, 100, 60, 1, 20, 0, 60, 60},    // centred square
        {jstSquare, 60, 100, 1, 0, 20, 60, 60},
        {jstRoundSquare, 101, 60, 2, 21, 1, 59, 59},
    };
    for (const Caso& c : casos) {
        const TrabajoShapeEspecial t = TIBShapeEspecial::RectanguloTrabajo(c.figura, c.ancho, c.alto, c.pluma);
        EXPECT_EQ(QRect(t.X, t.Y, t.W, t.H), QRect(c.X, c.Y, c.W, c.H)) << int(c.figura) << " pluma " << c.pluma;
        EXPECT_EQ(t.R, t.X + t.W - 1);
        EXPECT_EQ(t.CY, t.Y + t.H / 2);
    }
}

// Figure indices run from 0 to NumFigurasShapeEspecial - 1. Each must give a non-empty drawing and
// a region lying inside the 90 x 70 control.
TEST(FormasShapeEspecial, CadaFiguraTieneAreaDentroDelControl) {
    const TrabajoShapeEspecial t = TIBShapeEspecial::RectanguloTrabajo(jstRectangle, 90, 70, 1);
    for (int k = 0; k < NumFigurasShapeEspecial; ++k) {
        const FiguraShapeEspecial f = TIBShapeEspecial::Figura(TIBShapeEspecialType(k), t);
        EXPECT_FALSE(f.dibujo.empty()) << k;
        EXPECT_FALSE(f.region.isEmpty()) << k;
        EXPECT_TRUE(QRect(0, 0, 90, 70).contains(f.region.boundingRect())) << k;
    }
    // Every pattern paints something, over the whole area for the plain ones.
    for (int d = 0; d < NumDireccionesGradiente; ++d) {
        QImage img(40, 30, QImage::Format_ARGB32);
        img.fill(kFondo);
        QPainter p(&img);
        TIBShapeEspecial::PintaGradiante(p, TjvFillDirection(d), Qt::red, Qt::blue, 40, 30);
        p.end();
        // Only the centre pixel (20, 15) is checked; any colour other than the background passes.
        EXPECT_NE(img.pixelColor(20, 15), kFondo) << d;
    }
}

// The cases are saved as PNG files in a temporary folder, and a separate Python program checks
// chosen pixels. The test is skipped when Python cannot import PIL, which includes Python itself
// being absent, since either gives a non-zero exit code.
TEST(FormasShapeEspecial, FigurasYGradientesSegunLector) {
    if (pruebas::Ejecuta(pruebas::Python3(), {QStringLiteral("-c"), QStringLiteral("import PIL")}).codigo != 0)
        GTEST_SKIP() << "python3-pil no está instalado";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CasoFigura casos[] = {
        {"circulo", jstCircle, 100, 60, false, jgdUp},
        {"flecha", jstArrowRight, 130, 65, true, jgdUp},
        {"izquierda", jstRectangle, 256, 40, true, jgdLeft},
        {"derecha", jstRectangle, 256, 40, true, jgdRight},
        {"centro", jstRectangle, 101, 30, true, jgdHorizCenter},
        {"cuenco_abajo", jstBowlDown, 80, 60, false, jgdUp},
        {"cuenco_arriba", jstBowlUp, 80, 60, false, jgdUp},
        {"cuenco_abajo_grad", jstBowlDown, 80, 60, true, jgdUp},
        {"cuenco_arriba_grad", jstBowlUp, 80, 60, true, jgdUp},
        {"toro", jstTorus, 80, 80, true, jgdUp},
        {"diagonal", jstRectangle, 100, 100, true, jgdNWSE},
    };
    for (const CasoFigura& c : casos) {
        TIBShapeEspecial s;
        s.resize(c.ancho, c.alto);
        s.PonShape(c.figura);
        // The gradient colour is set on every case but only matters where gradiente is true.
        s.PonBrush(QBrush(c.gradiente ? QColor(255, 0, 0) : QColor(0, 160, 0)));
        s.PonGradientColor(QColor(0, 0, 255));
        s.PonFillDirection(c.direccion);
        s.PonGradient(c.gradiente);
        // ASSERT stops the test here, because the reader would only fail later on a missing file.
        ASSERT_TRUE(pinta(s).save(dir.filePath(QString::fromLatin1(c.nombre) + ".png")));
    }

    // The rules written again from the description of the control, not from its code.
    const QString programa = QStringLiteral(R"PY(
import sys
from PIL import Image
d = sys.argv[1]
FONDO, NEGRO, ROJO, AZUL, VERDE = (128,128,128), (0,0,0), (255,0,0), (0,0,255), (0,160,0)
fallos = []
def muldiv(a, b, c):
    n = a * b
    q = (2 * abs(n) + abs(c)) // (2 * abs(c))
    return -q if (n < 0) != (c < 0) else q
def paso(ini, fin, i, div=255):
    return tuple((ini[k] + muldiv(i, fin[k] - ini[k], div)) & 255 for k in range(3))
def fila(y, alto):
    return next(i for i in range(256) if muldiv(i, alto, 256) <= y < muldiv(i + 1, alto, 256))
imgs = {}
def px(n, x, y):
    if n not in imgs: imgs[n] = Image.open(d + '/' + n + '.png').convert('RGB')
    return imgs[n].getpixel((x, y))
def espera(n, x, y, *colores):
    c = px(n, x, y)
    if c not in colores: fallos.append('%s (%d,%d) = %s, se esperaba %s' % (n, x, y, c, colores))
# A circle of diameter 60 centred in 100 x 60: X = 20, outline on 20 and 79.
espera('circulo', 20, 30, NEGRO); espera('circulo', 19, 30, FONDO)
espera('circulo', 79, 30, NEGRO); espera('circulo', 80, 30, FONDO)
espera('circulo', 50, 0, NEGRO); espera('circulo', 50, 59, NEGRO)
espera('circulo', 50, 30, VERDE); espera('circulo', 22, 3, FONDO)
# Arrow 130 x 65: shaft rows CY-H/16 = 28 to 36 up to R-W/4 = 97; gradient by rows, red to blue.
espera('flecha', 40, 28, NEGRO); espera('flecha', 40, 36, NEGRO); espera('flecha', 0, 32, NEGRO)
espera('flecha', 40, 10, FONDO); espera('flecha', 40, 50, FONDO)
for y in (30, 33): espera('flecha', 40, y, paso(ROJO, AZUL, fila(y, 65)))
espera('flecha', 110, 20, paso(ROJO, AZUL, fila(20, 65)))
# Left: 256 columns from the brush colour; right: from GradientColor.
for x in (1, 100, 200, 254):
    espera('izquierda', x, 20, paso(ROJO, AZUL, x))
    espera('derecha', x, 20, paso(AZUL, ROJO, x))
# Centre: n = 50 one-pixel columns from both edges to the middle.
for x in (1, 25, 50):
    espera('centro', x, 15, paso(ROJO, AZUL, x, 50))
    espera('centro', 100 - x, 15, paso(ROJO, AZUL, x, 50))
# Bowls: Down shows the lower half, Up the upper, with the brush and with the gradient.
espera('cuenco_abajo', 40, 50, VERDE); espera('cuenco_abajo', 40, 10, FONDO)
espera('cuenco_arriba', 40, 10, VERDE); espera('cuenco_arriba', 40, 50, FONDO)
espera('cuenco_abajo_grad', 40, 50, paso(ROJO, AZUL, fila(50, 60))); espera('cuenco_abajo_grad', 40, 10, FONDO)
espera('cuenco_arriba_grad', 40, 10, paso(ROJO, AZUL, fila(10, 60))); espera('cuenco_arriba_grad', 40, 50, FONDO)
# Torus: the ring carries the gradient, the hole shows what is beneath.
espera('toro', 40, 40, FONDO); espera('toro', 8, 40, paso(ROJO, AZUL, fila(40, 80)))
# Diagonal from the top-left corner: band j runs between the 45-degree lines x + y = Trunc(j s)
# and Trunc((j + 1) s), s = 200 / 255; the pixel centre (sum x + y + 1) lies in one or two of them.
s = 200 / 255
for (x, y) in ((50, 50), (20, 70), (90, 80), (3, 4)):
    bandas = [j for j in range(255) if int(j * s) <= x + y + 1 <= int((j + 1) * s)]
    espera('diagonal', x, y, *[paso(ROJO, AZUL, j) for j in bandas])
print('\n'.join(fallos))
sys.exit(1 if fallos else 0)
)PY");
    // With -c, the folder becomes sys.argv[1]. The script's muldiv rounds halves away from zero,
    // and paso gives step i of 255 between two colours. fila finds which of 256 bands row y falls
    // in, since the height is split into 256 equal bands. Every failing pixel is printed and the
    // script exits with 1.
    const pruebas::Salida s = pruebas::Ejecuta(pruebas::Python3(), {QStringLiteral("-c"), programa, dir.path()});
    // stdout holds the list of failing pixels; stderr holds any Python error.
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString() << s.errores.toStdString();
}

// The colour pairs are checked with white as the first colour and black as the second. For Down,
// Right, RectOut and CircOut the pattern starts at the second colour. For the other listed
// patterns it starts at the first.
TEST(FormasShapeEspecial, ColoresDeInicioYFinPorPatron) {
    QColor ini, fin;
    for (TjvFillDirection d : {jgdDown, jgdRight, jgdRectOut, jgdCircOut}) {
        TIBShapeEspecial::ColoresGradiante(d, Qt::white, Qt::black, ini, fin);
        EXPECT_EQ(ini, QColor(Qt::black)) << int(d);
        EXPECT_EQ(fin, QColor(Qt::white)) << int(d);
    }
    for (TjvFillDirection d : {jgdUp, jgdLeft, jgdRectIn, jgdCircIn, jgdQuatro}) {
        TIBShapeEspecial::ColoresGradiante(d, Qt::white, Qt::black, ini, fin);
        EXPECT_EQ(ini, QColor(Qt::white)) << int(d);
    }
    // Step 0 is the start, step 255 the end; halves of MulDiv round away from zero.
    EXPECT_EQ(TIBShapeEspecial::ColorPaso(QColor(10, 200, 0), QColor(20, 100, 255), 0), QColor(10, 200, 0));
    EXPECT_EQ(TIBShapeEspecial::ColorPaso(QColor(10, 200, 0), QColor(20, 100, 255), 255), QColor(20, 100, 255));
    // Traced: 0 + 128 * 255 / 255 = 128; 128 * 1 / 255 ≈ 0.502 rounds to 1; 128 * 2 / 255 ≈ 1.004
    // rounds to 1.
    EXPECT_EQ(TIBShapeEspecial::ColorPaso(QColor(0, 0, 0), QColor(255, 1, 2), 128), QColor(128, 1, 1));

    // jgdDown on a plain rectangle: the top row takes GradientColor.
    TIBShapeEspecial s;
    // A height of 256 gives one row per gradient band. NoPen keeps the outline from covering rows
    // 0 and 255.
    s.resize(60, 256);
    s.PonPen(QPen(Qt::NoPen));
    s.PonBrush(QBrush(QColor(255, 255, 0)));
    s.PonGradientColor(QColor(0, 0, 255));
    s.PonFillDirection(jgdDown);
    s.PonGradient(true);
    const QImage img = pinta(s);
    EXPECT_EQ(img.pixelColor(30, 0), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(30, 255), QColor(255, 255, 0));
}

// A fixed 14-pixel font keeps the caption's extent the same from run to run. The reference image
// has no caption, so any caption pixel shows up as a difference.
TEST(FormasShapeEspecial, CaptionBlancoAnchoYDibujoPropio) {
    TIBShapeEspecial s;
    s.resize(120, 60);
    s.PonBrush(QBrush(QColor(0, 160, 0)));
    QFont f = s.font();
    f.setPixelSize(14);
    s.setFont(f);
    const QImage sinCaption = pinta(s);

    // A black caption shows; the same caption in pure white does not.
    s.PonCaption(QStringLiteral("Mesa"));
    EXPECT_NE(pinta(s), sinCaption);
    QPalette blanco = s.palette();
    blanco.setColor(QPalette::WindowText, Qt::white);
    s.setPalette(blanco);
    // With WindowText set to pure white the caption leaves the image identical to the one without
    // a caption. The application palette is restored right after, so the later checks use a normal
    // text colour.
    EXPECT_EQ(pinta(s), sinCaption);
    s.setPalette(QApplication::palette());

    // Wider than R: written from x = 5 even when centred.
    s.PonCaption(QStringLiteral("Una mesa con un nombre muy largo"));
    const QImage ancho = pinta(s);
    // Columns are scanned left to right, skipping two rows at the top and bottom. break leaves
    // only the row loop; the outer condition primera < 0 then ends the column loop.
    int primera = -1;
    for (int x = 0; x < ancho.width() && primera < 0; ++x)
        for (int y = 2; y < ancho.height() - 2; ++y)
            if (ancho.pixelColor(x, y) != sinCaption.pixelColor(x, y)) {
                primera = x;
                break;
            }
    EXPECT_GE(primera, 5);
    EXPECT_LE(primera, 7);

    // byUser: no caption; the owner drawing runs with the control as sender, when there is one.
    s.PonbyUser(true);
    EXPECT_EQ(pinta(s), sinCaption);
    QObject* emisor = nullptr;
    // The handler paints through PintorActual(), the painter in use during Pinta, so its red
    // square lands in the same image.
    s.onUserDraw = [&](QObject* sender) {
        emisor = sender;
        static_cast<TIBShapeEspecial*>(sender)->PintorActual()->fillRect(0, 0, 4, 4, Qt::red);
    };
    const QImage propio = pinta(s);
    EXPECT_EQ(emisor, &s);
    EXPECT_EQ(propio.pixelColor(1, 1), QColor(Qt::red));
}

namespace {

// Counts paintEvent calls so the next test can tell whether a setter asked for a repaint.
class ShapeContado : public TIBShapeEspecial {
public:
    int pintados = 0;

protected:
    void paintEvent(QPaintEvent* e) override {
        ++pintados;
        TIBShapeEspecial::paintEvent(e);
    }
};

}  // namespace

// For each property, setting the value it already has must not paint, even after events are
// processed. A different value must paint, and for Gradient and FillDirection it must paint inside
// the setter, before any event processing.
TEST(FormasShapeEspecial, SoloRepintaAlCambiar) {
    QWidget padre;
    padre.resize(200, 200);
    auto* s = new ShapeContado;
    s->setParent(&padre);
    padre.show();
    QApplication::processEvents();
    // The two rounds flush the paints from showing the window, so counting starts from a settled
    // state.
    QApplication::processEvents();

    struct Cambio {
        const char* nombre;
        std::function<void()> mismo, otro;
        bool alMomento;
    };
    // Each mismo must equal the state left by the cases before it: CaptionAngle 0, byUser false,
    // Gradient false and FillDirection jgdUp are assumed to be the control's starting values.
    // Reordering the rows can break this.
    const Cambio cambios[] = {
        {"Shape", [&] { s->PonShape(s->Shape()); }, [&] { s->PonShape(jstHexagon); }, false},
        {"Caption", [&] { s->PonCaption(s->Caption()); }, [&] { s->PonCaption("7"); }, false},
        {"CaptionAngle", [&] { s->PonCaptionAngle(0); }, [&] { s->PonCaptionAngle(90); }, false},
        {"byUser", [&] { s->PonbyUser(false); }, [&] { s->PonbyUser(true); }, false},
        {"Gradient", [&] { s->PonGradient(false); }, [&] { s->PonGradient(true); }, true},
        {"FillDirection", [&] { s->PonFillDirection(jgdUp); }, [&] { s->PonFillDirection(jgdCircIn); }, true},
    };
    for (const Cambio& c : cambios) {
        // Pending paints are flushed first so they are not counted against this property.
        QApplication::processEvents();
        const int antes = s->pintados;
        c.mismo();
        QApplication::processEvents();
        EXPECT_EQ(s->pintados, antes) << c.nombre;
        c.otro();
        if (c.alMomento) {
            EXPECT_GT(s->pintados, antes) << c.nombre << " se repinta en el acto";
        }
        QApplication::processEvents();
        EXPECT_GT(s->pintados, antes) << c.nombre;
    }
}

// Every figure plain and with a gradient, and every pattern on a rectangle, for a person to
// look at; the caption rotated on the last one.
TEST(FormasShapeEspecial, GaleriaParaMirar) {
    // The image has 12 columns of 70-pixel cells. Figure k goes in column k % 12 and row (k / 12)
    // * 2 + g, with plain and gradient versions one above the other. The patterns start at row 12.
    // This fits up to 72 figures and 36 patterns, and each control is inset 3 pixels inside its
    // cell.
    const int celda = 70;
    QImage img(celda * 12, celda * (6 * 2 + 3), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TIBShapeEspecial s;
    s.resize(celda - 6, celda - 6);
    s.PonBrush(QBrush(QColor(255, 220, 0)));
    s.PonGradientColor(QColor(0, 0, 200));
    for (int k = 0; k < NumFigurasShapeEspecial; ++k)
        for (int g = 0; g < 2; ++g) {
            s.PonShape(TIBShapeEspecialType(k));
            s.PonGradient(g == 1);
            s.PonFillDirection(jgdCircOut);
            p.save();
            p.translate((k % 12) * celda + 3, ((k / 12) * 2 + g) * celda + 3);
            s.Pinta(p);
            p.restore();
        }
    s.PonShape(jstRectangle);
    s.PonGradient(true);
    for (int d = 0; d < NumDireccionesGradiente; ++d) {
        s.PonFillDirection(TjvFillDirection(d));
        // Only the last pattern gets the caption, set to "Mesa 7" and rotated 45 degrees.
        if (d == NumDireccionesGradiente - 1) {
            s.PonCaption(QStringLiteral("Mesa 7"));
            s.PonCaptionAngle(45);
        }
        p.save();
        p.translate((d % 12) * celda + 3, (12 + d / 12) * celda + 3);
        s.Pinta(p);
        p.restore();
    }
    p.end();
    // The captures folder may not exist yet, so it is created before the save; saving the file is
    // the only thing this test checks.
    QDir().mkpath(pruebas::CarpetaCapturas());
    EXPECT_TRUE(img.save(QDir(pruebas::CarpetaCapturas()).filePath(QStringLiteral("formas_galeria.png"))));
}
