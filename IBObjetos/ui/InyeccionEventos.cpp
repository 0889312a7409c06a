#include "IBObjetos/ui/InyeccionEventos.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace {

using Tecla = FuncionesFicheros::Tecla;

std::pair<int, QString> teclaQt(Tecla tecla) {
    switch (tecla) {
    case Tecla::Intro: return {Qt::Key_Return, QStringLiteral("\r")};
    case Tecla::Tabulador: return {Qt::Key_Tab, QStringLiteral("\t")};
    case Tecla::Escape: return {Qt::Key_Escape, QStringLiteral("\x1b")};
    case Tecla::Espacio: return {Qt::Key_Space, QStringLiteral(" ")};
    case Tecla::Arriba: return {Qt::Key_Up, {}};
    case Tecla::Abajo: return {Qt::Key_Down, {}};
    case Tecla::Derecha: return {Qt::Key_Right, {}};
    case Tecla::Inicio: return {Qt::Key_Home, {}};
    case Tecla::Fin: return {Qt::Key_End, {}};
    case Tecla::Insert: return {Qt::Key_Insert, {}};
    case Tecla::Suprimir: return {Qt::Key_Delete, {}};
    }
    return {Qt::Key_unknown, {}};
}

// Injected input waits in the queue as typed input does, so a handler that asks for Enter
// finishes its own work before the key arrives.
template <typename F>
void alVolver(F&& accion) {
    QMetaObject::invokeMethod(qApp, std::forward<F>(accion), Qt::QueuedConnection);
}

// A click gives the focus as the pointer does: to the first widget up from the one clicked
// that takes the focus by clicks.
void enfocaPorClick(QWidget* pulsado) {
    for (QWidget* w = pulsado; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow()) return;
    }
}

// QWidget's own move to the next control in tab order (what Tab does), which also honours a
// form's override of it; reached through a derived class because it is protected.
struct AccesoFoco : QWidget {
    using QWidget::focusNextPrevChild;
};

}  // namespace

void InyeccionEventos::instala() {
    FuncionesFicheros::instalaInterfaz(std::make_unique<InyeccionEventos>());
}

void InyeccionEventos::pulsa(Tecla tecla) {
    alVolver([tecla] {
        QWidget* destino = QApplication::focusWidget();
        if (!destino) destino = QApplication::activeWindow();
        if (!destino) return;  // no window of the program has the keyboard: the key is lost
        const auto [codigo, texto] = teclaQt(tecla);
        QKeyEvent evento(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
        QApplication::sendEvent(destino, &evento);
    });
}

void InyeccionEventos::siguienteControl(QObject* formulario) {
    QPointer<QWidget> forma = qobject_cast<QWidget*>(formulario);
    if (!forma) return;
    alVolver([forma] {
        if (!forma) return;
        bool (QWidget::*siguiente)(bool) = &AccesoFoco::focusNextPrevChild;
        (forma.data()->*siguiente)(true);
    });
}

int InyeccionEventos::ratonClick(int x, int y) {
    const QPoint punto = (x == 0 && y == 0) ? QCursor::pos() : QPoint(x, y);
    QPointer<QWidget> destino = QApplication::widgetAt(punto);
    if (!destino) return 0;
    alVolver([destino, punto] {
        if (!destino) return;
        const QPoint antes = QCursor::pos();
        // Handlers that read the pointer find it on the click.
        QCursor::setPos(punto);
        enfocaPorClick(destino);
        const QPointF local = destino->mapFromGlobal(QPointF(punto));
        QMouseEvent abajo(QEvent::MouseButtonPress, local, QPointF(punto), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(destino, &abajo);
        if (destino) {
            QMouseEvent arriba(QEvent::MouseButtonRelease, local, QPointF(punto), Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(destino, &arriba);
        }
        QCursor::setPos(antes);
    });
    return 2;
}

void InyeccionEventos::congela(QObject* ventana) {
    descongela();
    auto* w = qobject_cast<QWidget*>(ventana);
    // A window whose drawing someone else stopped is left for them to release.
    if (!w || !w->updatesEnabled()) return;
    w->setUpdatesEnabled(false);
    congelada_ = w;
}

void InyeccionEventos::descongela() {
    if (congelada_) congelada_->setUpdatesEnabled(true);
    congelada_ = nullptr;
}

void InyeccionEventos::aviso() { QApplication::beep(); }
