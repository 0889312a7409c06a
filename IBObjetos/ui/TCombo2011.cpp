/*
 * Sets up the later code-list combo to repaint after Enter, and sends Ctrl+PageDown or Ctrl+PageUp
 * to the page turning of its tab sheet.
 */
#include "IBObjetos/ui/TCombo2011.h"

#include <QKeyEvent>

#include "IBObjetos/ui/ControlesComunes.h"

TCombo2011::TCombo2011(QWidget* parent) : ComboGet([] {
    ComboGet::Opciones o;
    o.repintaTrasIntro = true;
    return o;
}(), parent) {}

void TCombo2011::Loaded() {
    // The code list is sized from count(), so this must run after the items have been added.
    ListaCodigos = QStringList(count(), QString());
    CreaEtiqueta();
}

bool TCombo2011::TeclaAbajo(QKeyEvent* e) {
    if ((e->modifiers() & Qt::ControlModifier)
        && (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp))
        return PasaPaginaHoja(this, e->key() == Qt::Key_PageDown);
    return false;
}
