/*
 * Keys that give a character are kept from the list and handed to the form's OnKeyPress. Enter and
 * '+' move the focus on and '-' moves it back, while other keys keep the list's own navigation.
 */
#include "IBObjetos/ui/TIBListBoxGet.h"

#include <QKeyEvent>

#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/EtiquetaControl.h"

TIBListBoxGet::TIBListBoxGet(QWidget* parent) : QListWidget(parent) {}

void TIBListBoxGet::keyPressEvent(QKeyEvent* e) {
    QChar c = CaracterTecla(e);
    if (c.isNull()) {
        QListWidget::keyPressEvent(e);  // arrows, pages, Home, End
        return;
    }
    e->accept();
    if (c == QChar('\r') || c == QChar('+') || c == QChar('-')) {
        MueveFoco(this, c != QChar('-'));
        // After a focus move the handler gets a null character.
        c = QChar();
    }
    // Typed letters search nothing: only the form's handler sees them.
    if (OnKeyPress) OnKeyPress(this, c);
}

void TIBListBoxGet::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    if (OnEnter) OnEnter(this);
}
