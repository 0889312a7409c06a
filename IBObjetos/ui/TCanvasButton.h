// The large flat button of the touch screens (article photos, families, tables): a solid colour
// or a two-colour gradient, an optional picture and a one-line caption, framed in white. Left and
// right clicks are reported apart, so a right touch can open a second action. It has no pressed,
// hot or disabled look.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "IBObjetos/ui/EventosUI.h"

enum TDireccionG : quint8 { dHorizontal, dVertical };
enum TCaptionLayout : quint8 { ClCenter, ClTop, ClLeft, ClRight, ClBottom };
enum TPictureLayout : quint8 { PLCenterTop, PLCenterBottom, PLCenterLeft, PLCenterRight, PLCenter };

// Gradient settings. Changing them through the button's Gradient() does not repaint it; giving a
// whole set with PonGradient does.
class TDatosGradiante {
public:
    QColor BeginColor{0, 0, 255};
    QColor EndColor{0, 0, 0};
    TDireccionG Direction = dVertical;
    int ColorCount = 255;

    void Assign(const TDatosGradiante& otro);
};

// Sender and position in button coordinates.
using TMouseMoveXYEvent = std::function<void(QObject* sender, int x, int y)>;

class TCanvasButton : public QWidget {
    Q_OBJECT
public:
    explicit TCanvasButton(QWidget* parent = nullptr);

    // Published; every setter of the look repaints.
    QColor Color() const { return color_; }
    void PonColor(const QColor& color);
    const QImage& Picture() const { return picture_; }
    void PonPicture(const QImage& picture);  // an empty picture keeps the current one
    QString Caption() const { return caption_; }
    void PonCaption(const QString& caption);
    QFont Font() const { return font_; }
    void PonFont(const QFont& font);
    QColor FontColor() const { return fontColor_; }
    void PonFontColor(const QColor& color);
    bool ShowPicture() const { return showPicture_; }
    void PonShowPicture(bool valor);
    bool ShowCaption() const { return showCaption_; }
    void PonShowCaption(bool valor);
    TCaptionLayout CaptionLayout() const { return captionLayout_; }
    void PonCaptionLayout(TCaptionLayout valor);
    TPictureLayout PictureLayout() const { return pictureLayout_; }
    void PonPictureLayout(TPictureLayout valor);
    bool Stretch() const { return stretch_; }
    void PonStretch(bool valor);
    bool PaintGradient() const { return paintGradient_; }
    void PonPaintGradient(bool valor);
    TDatosGradiante& Gradient() { return gradient_; }
    const TDatosGradiante& Gradient() const { return gradient_; }
    void PonGradient(const TDatosGradiante& gradiente);

    TNotifyEvent OnClick;            // left button released
    TNotifyEvent OnLeftMouseUp;      // left button released, after OnClick
    TNotifyEvent OnRightMouseClick;  // right button released
    TNotifyEvent OnRightMouseUp;     // right button released, after OnRightMouseClick
    TNotifyEvent OnDblClick;         // left double-click
    TMouseMoveXYEvent OnMouseMove;
    TNotifyEvent OnPaint;            // after the button painted itself

    // Paints the whole button on a painter of its size (the paint event and tests use it).
    void Pinta(QPainter& p);
    // The gradient alone: bands from 2/N of the length on, the last one past the edge; fewer than
    // two colours paint nothing.
    static void PintaGradiante(QPainter& p, const TDatosGradiante& g, int ancho, int alto);
    // Windows' MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
    static int MulDiv(int a, int b, int c);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QColor color_{0, 0, 160};
    QImage picture_;
    QString caption_;
    QFont font_;
    QColor fontColor_{Qt::white};
    bool showPicture_ = false;
    bool showCaption_ = true;
    TCaptionLayout captionLayout_ = ClCenter;
    TPictureLayout pictureLayout_ = PLCenterTop;
    bool stretch_ = true;
    bool paintGradient_ = false;
    TDatosGradiante gradient_;
};
