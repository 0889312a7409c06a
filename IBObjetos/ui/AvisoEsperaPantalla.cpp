/*
 * Counts nested waits, so only the outermost waiting call sets the wait cursor and puts a label
 * strip across the foot of the window in use. Only the done call that brings the count back to
 * zero removes them, and the destructor undoes whatever is still shown.
 */
#include "IBObjetos/ui/AvisoEsperaPantalla.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QWidget>

namespace {

// The window the user is working in: the active one, else the one with the focus, else the last
// visible top-level window.
QWidget* VentanaEnUso() {
    if (QWidget* w = QApplication::activeWindow()) return w;
    if (QWidget* f = QApplication::focusWidget()) return f->window();
    QWidget* ultima = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized()) ultima = w;
    return ultima;
}

}  // namespace

QLabel* AvisoEsperaPantalla::franja() const { return franja_.data(); }

AvisoEsperaPantalla::~AvisoEsperaPantalla() {
    if (cursor_) QGuiApplication::restoreOverrideCursor();
    // The QPointer is null if the window has already taken the strip with it, and deleting null
    // does nothing.
    delete franja_.data();
}

void AvisoEsperaPantalla::waiting(const QString& text) {
    // Only the first of nested waits acts; later calls only raise the count that done() brings
    // down.
    if (esperas_++ > 0) return;
    // Without a QApplication there is no cursor or window to change, so only the count moves.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    cursor_ = true;
    QWidget* ventana = VentanaEnUso();
    if (!ventana) return;
    auto* franja = new QLabel(text, ventana);
    franja->setObjectName(QStringLiteral("AvisoEspera"));
    franja->setAlignment(Qt::AlignCenter);
    franja->setAutoFillBackground(true);
    franja->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4c2; color: #000000; border-top: 1px solid "
                       "#c8a000; font-weight: bold; padding: 4px; }"));
    const int alto = franja->sizeHint().height();
    // Full window width at the bottom edge, as high as the label's preferred height.
    franja->setGeometry(0, ventana->height() - alto, ventana->width(), alto);
    franja->show();
    franja->raise();
    franja->repaint();
    franja_ = franja;
}

void AvisoEsperaPantalla::done() {
    // An unmatched done() at count 0 does nothing; otherwise only the call that reaches 0 clears.
    if (esperas_ == 0 || --esperas_ > 0) return;
    delete franja_.data();
    if (cursor_) QGuiApplication::restoreOverrideCursor();
    cursor_ = false;
}
