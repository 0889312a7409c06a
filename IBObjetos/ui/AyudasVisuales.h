// The utility component's helpers that need widgets: a hint window shown under a control and the
// filled picture of the image routine. They live here because the non-visual utilities stay on
// QtCore.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QImage;

// The hint window: the text on the tooltip colours, word-wrapped, 3 pixels in from the sides and
// 1 from top and bottom.
class VentanaPista : public QWidget {
public:
    VentanaPista(QWidget* control, const QString& texto);
    QString texto() const { return texto_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString texto_;
};

class AyudasVisuales {
public:
    // Shows a hint window with the text 6 pixels under the control's bottom edge, word-wrapped
    // within the screen width, 6 pixels wider and 2 higher than the text. The window belongs to
    // the control (it goes with it); keep it in a QPointer and hand it to QuitaHint.
    static VentanaPista* PintaHint(QWidget* control, const QString& texto);
    // Hides and frees the hint window and clears the reference.
    static void QuitaHint(QPointer<VentanaPista>& pista);
    // A key a numeric field refused: a beep, and for a character that is no figure the hint
    // TextoSoloCifras() under the field for a moment, so that the key is not lost without a sign.
    static void AvisaTeclaRechazada(QWidget* campo, QChar tecla);
    static QString TextoSoloCifras();
    // The source goes to 24-bit colour; the destination becomes an image of the source's size
    // filled with red 125, green 0, blue 0.
    static void NegativeBitmap(QImage& origen, QImage& destino);
};
