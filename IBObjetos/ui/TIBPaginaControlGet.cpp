/*
 * Implements the page control: a filter on its own tab bar turns focus gain into OnEnter and key
 * presses into OnKeyPress calls, and PonThickFrame maps the frame setting onto Qt's document mode.
 */
#include "IBObjetos/ui/TIBPaginaControlGet.h"

#include <QKeyEvent>
#include <QTabBar>

#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/EtiquetaControl.h"

TIBPaginaControlGet::TIBPaginaControlGet(QWidget* parent) : QTabWidget(parent) {
    // The tab row is what takes the focus and the keys.
    tabBar()->installEventFilter(this);
}

void TIBPaginaControlGet::PonThickFrame(bool grueso) {
    // grueso_ starts true, so the first call with false turns document mode on.
    if (grueso == grueso_) return;
    grueso_ = grueso;
    // The document look is the tab widget without the frame round its pages.
    setDocumentMode(!grueso);
}

void TIBPaginaControlGet::Loaded() { PonThickFrame(false); }

void TIBPaginaControlGet::CambiaPagina(int tecla) {
    // Either code is accepted. At the first or last page the key does nothing.
    if ((tecla == 33 || tecla == Qt::Key_PageUp) && currentIndex() > 0)
        setCurrentIndex(currentIndex() - 1);
    else if ((tecla == 34 || tecla == Qt::Key_PageDown) && currentIndex() < count() - 1)
        setCurrentIndex(currentIndex() + 1);
}

bool TIBPaginaControlGet::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == tabBar()) {
        if (evento->type() == QEvent::FocusIn && OnEnter) {
            OnEnter(this);
        } else if (evento->type() == QEvent::KeyPress) {
            QChar c = CaracterTecla(static_cast<QKeyEvent*>(evento));
            if (c.isNull()) return QTabWidget::eventFilter(objeto, evento);  // arrows step the tabs
            // Enter and + move the focus on to the next control and are consumed: OnKeyPress then
            // gets a null character, and the tab bar never sees the key.
            if (c == QChar('\r') || c == QChar('+')) {
                MueveFoco(tabBar(), true);
                c = QChar();
            }
            if (OnKeyPress) OnKeyPress(this, c);
            // A key whose character ends up null stops here. Any other key goes on to the tab bar.
            if (c.isNull()) return true;
        }
    }
    return QTabWidget::eventFilter(objeto, evento);
}
