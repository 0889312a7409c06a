// The designer's drawable shape: lines, squares, rectangles, rounded rectangles, ellipses and
// circles, filled with a colour, a two-colour gradient or a picture, and transparent outside the
// figure. A light widget: it paints no background of its own, so what lies behind it shows.
// The geometry of a paint (inner rectangle, figure, gradient bands) is exposed as plain values.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <vector>

class QPainter;

enum TIBShapeType : quint8 {
    stHLine,
    stVLine,
    stHorizontalLine1,
    stHorizontalLine2,
    stSquare,
    stEllipse,
    stCircle,
    stibRectangle,
    stIbRoundRect,
};

enum TIBShapeFill : quint8 {
    fsNone,
    fsHGradient,
    fsVGradient,
    fsImageTile,
    fsImageCenter,
    fsImageStretch,
    fsSolid,
};

// A rectangle as the drawing calls take it: right and bottom lie just outside the figure.
struct TRectangulo {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Ancho() const { return Right - Left; }
    int Alto() const { return Bottom - Top; }
    bool operator==(const TRectangulo&) const = default;
};

// One band of a gradient fill: from Desde up to (not including) Hasta along the gradient.
struct TBandaGradiente {
    int Desde = 0;
    int Hasta = 0;
    QColor Color;
};

// The application-wide cursor of the designer's drags. Markers and handles read their drag state
// from it, as the designer's forms set it back when a drag ends elsewhere.
class CursorPantalla {
public:
    static Qt::CursorShape Actual();         // Qt::ArrowCursor when none is set
    static void Pon(Qt::CursorShape forma);  // Qt::ArrowCursor takes it away
};

class TIBShape : public QWidget {
    Q_OBJECT
public:
    explicit TIBShape(QWidget* parent = nullptr);
    ~TIBShape() override;

    // Every setter repaints when the value changes.
    TIBShapeType ShapeType() const { return shapeType_; }
    void PonShapeType(TIBShapeType valor);
    TIBShapeFill FillStyle() const { return fillStyle_; }
    void PonFillStyle(TIBShapeFill valor);
    QColor FillColor() const { return fillColor_; }
    void PonFillColor(const QColor& valor);
    QColor FillColor2() const { return fillColor2_; }
    void PonFillColor2(const QColor& valor);
    int LineWidth() const { return lineWidth_; }
    void PonLineWidth(int valor);
    QColor LineColor() const { return lineColor_; }
    void PonLineColor(const QColor& valor);
    const QImage& Image() const { return image_; }
    void PonImage(const QImage& valor);  // kept as a copy
    // A plain field: it takes effect on the next paint.
    Qt::PenStyle PenStyle = Qt::SolidLine;

    // Geometry of a paint at the current size.
    TRectangulo RectanguloInterior() const;
    static TRectangulo RectanguloInterior(int ancho, int alto, int lineWidth);
    // Where the figure is drawn: the inner rectangle, or the centred square of a square or circle.
    TRectangulo RectanguloFigura() const;
    // The bands of a gradient fill (empty for other fills), in the order they are painted.
    std::vector<TBandaGradiente> BandasGradiente() const;
    // Whether the paint goes through the fill bitmap and, for round figures, the mask.
    bool RellenoConMascara() const;

signals:
    void AlPulsarRaton(Qt::MouseButton boton, int x, int y);
    void AlSoltarRaton(Qt::MouseButton boton, int x, int y);
    void AlMoverRaton(int x, int y);
    void AlClick();
    void AlDobleClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // Paints the shape; subclasses paint on top of it with the same painter.
    void PintaForma(QPainter& p);
    // Changes the figure without a repaint, for subclasses that choose it while painting.
    void CambiaShapeType(TIBShapeType valor) { shapeType_ = valor; }

private:
    void PintaSimple(QPainter& p);
    void PintaRelleno(QPainter& p);
    void DibujaFigura(QPainter& p, TIBShapeType tipo, const TRectangulo& r) const;

    TIBShapeType shapeType_ = stibRectangle;
    TIBShapeFill fillStyle_ = fsSolid;
    QColor fillColor_{Qt::white};
    QColor fillColor2_{Qt::white};
    int lineWidth_ = 1;
    QColor lineColor_{Qt::black};
    QImage image_;
    QImage mascara_;  // made on the first masked paint, reused while the size holds
    bool pulsado_ = false;
};
