// A windowless-looking figure control: one of 69 figures drawn with a pen and a brush, or filled
// with a two-colour gradient in one of 26 patterns and outlined, then a caption (possibly rotated)
// or an owner drawing. The base of the placed objects of the table map. No data access.
//
// Coordinates follow the old drawing surface: a figure box (l,t)-(r,b) excludes its right and
// bottom edges; the working rectangle is computed with integer arithmetic from the pen width.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <vector>

#include "IBObjetos/ui/EventosUI.h"

enum TIBShapeEspecialType : quint8 {
    jstRectangle, jstSquare, jstRoundRect, jstRoundSquare, jstEllipse, jstCircle, jstValve,
    jstValveUp, jstHouse, jstTriangleRight, jstTriangleUp, jstTriangleLeft, jstTriangleDown,
    jstArrowRight, jstArrowUp, jstArrowLeft, jstArrowDown, jstDiamond, jstOctagon, jstHexagon,
    jstHexagonFlat, jstUBarUp, jstUBarLeft, jstUBarDown, jstUBarRight, jstChairLeft, jstChairRight,
    jstBowlLeft, jstBowlRight, jstBowlDown, jstBowlUp, jstIBar, jstHBar, jst4Point, jstWaggle,
    jstCloudLeft, jstCloudRight, jstDoubleOval, jstDoubleOvalV, jstTorus, jstFrame, jstFrameNarrow,
    jstLBarUpLeft, jstLBarUpRight, jstLBarLeft, jstLBarRight, jst2HoleHoriz, jst2HoleVert,
    jstCubeUpRight, jstCubeUpLeft, jstCubeDownRight, jstCubeDownLeft, jstCubeHalf, jstRoofRight,
    jstRoofLeft, jstRoofFront, jstRoofBack, jstPyramid, jstMoret, jstZ, jstN, jstMatta,
    jstPistacheTop, jstPistacheBottom, jstPistacheLeft, jstPistacheRight, jst1Hole, jst1HoleBig,
    jstflower
};
inline constexpr int NumFigurasShapeEspecial = jstflower + 1;

enum TjvFillDirection : quint8 {
    jgdUp, jgdDown, jgdLeft, jgdRight, jgdRectOut, jgdRectIn, jgdHorizCenter, jgdVertCenter,
    jgdCircOut, jgdCircIn, jgdNWSE, jgdNESW, jgdSENW, jgdSWNE, jgdUright, jgdULeft, jgdUUp,
    jgdUDown, jgdRCMix, jgdRCModulo, jgdQuatro, jgdDuo, jgdLNE, jgdLNW, jgdUpDown, jgdLeftRight
};
inline constexpr int NumDireccionesGradiente = jgdLeftRight + 1;

// Owner drawing after the figure; the sender is the control. Paint with PintorActual().
using TonUserDraw = TNotifyEvent;

// The figure's working rectangle (see RectanguloTrabajo).
struct TrabajoShapeEspecial {
    int X = 0, Y = 0, W = 0, H = 0, S = 0, R = 0, B = 0, CX = 0, CY = 0;
};

// One drawing primitive of a figure. Boxes are (l,t)-(r,b) with r and b excluded.
struct PrimitivaShapeEspecial {
    enum Tipo : quint8 { Poligono, Rectangulo, Elipse, RectanguloRedondo, Sector };
    Tipo tipo = Poligono;
    QPolygon puntos;          // Poligono
    QRect caja;               // the others: left, top, right (excluded), bottom (excluded) as a QRect(l,t,r-l,b-t)
    int esquina = 0;          // RectanguloRedondo: corner ellipse width and height
    int anguloInicio = 0;     // Sector: degrees counter-clockwise from three o'clock
    int anguloRecorrido = 0;  // Sector: degrees counter-clockwise
};

struct FiguraShapeEspecial {
    std::vector<PrimitivaShapeEspecial> dibujo;  // drawn in order with the pen (and brush)
    QRegion region;                              // the area the gradient fills
};

class TIBShapeEspecial : public QWidget {
    Q_OBJECT
public:
    explicit TIBShapeEspecial(QWidget* parent = nullptr);
    ~TIBShapeEspecial() override;

    TIBShapeEspecialType Shape() const { return shape_; }
    void PonShape(TIBShapeEspecialType valor);
    const QPen& Pen() const { return pen_; }
    void PonPen(const QPen& pen);  // copies the values; repaints later
    const QBrush& Brush() const { return brush_; }
    void PonBrush(const QBrush& brush);
    bool Gradient() const { return gradient_; }
    void PonGradient(bool valor);  // gradient settings repaint at once
    QColor GradientColor() const { return gradientColor_; }
    void PonGradientColor(const QColor& valor);
    TjvFillDirection FillDirection() const { return fillDirection_; }
    void PonFillDirection(TjvFillDirection valor);
    QString Caption() const { return caption_; }
    void PonCaption(const QString& valor);
    int CaptionX() const { return captionX_; }
    void PonCaptionX(int valor);
    int CaptionY() const { return captionY_; }
    void PonCaptionY(int valor);
    bool CaptionCentered() const { return captionCentered_; }
    void PonCaptionCentered(bool valor);
    int CaptionAngle() const { return captionAngle_; }
    void PonCaptionAngle(int valor);  // degrees, counter-clockwise
    bool byUser() const { return byUser_; }
    void PonbyUser(bool valor);

    TonUserDraw onUserDraw;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;  // position inside the control
    TMouseEvent OnMouseMove;  // button: the left one when it is held, else Qt::NoButton; see BotonesMovimiento
    TMouseEvent OnMouseUp;

    // Buttons held during the last mouse move (OnMouseMove gives only one).
    Qt::MouseButtons BotonesMovimiento() const { return botonesMovimiento_; }

    // Paints the whole control on a painter of its size (the paint event and tests use it).
    void Pinta(QPainter& p);
    // The painter of the paint in progress, for onUserDraw; null outside a paint.
    QPainter* PintorActual() const { return pintor_; }

    // The working rectangle of a control of this size for this figure and pen width.
    static TrabajoShapeEspecial RectanguloTrabajo(TIBShapeEspecialType figura, int ancho, int alto,
                                                  int anchoPluma);
    // The primitives and gradient region of a figure.
    static FiguraShapeEspecial Figura(TIBShapeEspecialType figura, const TrabajoShapeEspecial& t);
    // The gradient alone over a whole ancho x alto area (start colour = inicio at step 0).
    static void PintaGradiante(QPainter& p, TjvFillDirection direccion, const QColor& inicio,
                               const QColor& fin, int ancho, int alto);
    // Start and end colours of a pattern from the brush colour and GradientColor.
    static void ColoresGradiante(TjvFillDirection direccion, const QColor& brocha,
                                 const QColor& gradiente, QColor& inicio, QColor& fin);
    // Channel arithmetic of step i: start + MulDiv(i, end - start, divisor), kept to 0..255.
    static QColor ColorPaso(const QColor& inicio, const QColor& fin, int i, int divisor = 255);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    // The caption as the shape draws it: a white bitmap with the text, white left transparent.
    void PintaCaption(QPainter& p);

private:
    void PintaFigura(QPainter& p);
    void Invalida();    // repaint later
    void RepintaYa();   // repaint at once

    TIBShapeEspecialType shape_ = jstRectangle;
    QPen pen_;
    QBrush brush_;
    bool gradient_ = false;
    QColor gradientColor_{0, 0, 0};
    TjvFillDirection fillDirection_ = jgdUp;
    QString caption_;
    int captionX_ = 5;
    int captionY_ = 5;
    bool captionCentered_ = true;
    int captionAngle_ = 0;
    bool byUser_ = false;
    Qt::MouseButtons botonesMovimiento_;
    QPainter* pintor_ = nullptr;
};
