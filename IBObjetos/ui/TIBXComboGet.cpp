/*
 * Builds the editable combo on ComboGet with fixed options, adds its caption label once the form
 * has loaded, lists its item texts for the parameter store, and turns Ctrl+B into the AlBuscar
 * call.
 */
#include "IBObjetos/ui/TIBXComboGet.h"

#include <QKeyEvent>

namespace {
ComboGet::Opciones opciones() {
    ComboGet::Opciones o;
    o.editable = true;
    o.repintaTrasIntro = true;
    o.etiquetaConFoco = false;
    o.etiquetaCrece = true;
    return o;
}
}  // namespace

TIBXComboGet::TIBXComboGet(QWidget* parent) : ComboGet(opciones(), parent) {}

void TIBXComboGet::Loaded() { CreaEtiqueta(); }

QStringList TIBXComboGet::Items() const {
    QStringList l;
    l.reserve(count());
    // Texts in index order, so entry i of the list matches ItemIndex i.
    for (int i = 0; i < count(); ++i) l << itemText(i);
    return l;
}

bool TIBXComboGet::TeclaAbajo(QKeyEvent* e) {
    if (e->key() == Qt::Key_B && (e->modifiers() & Qt::ControlModifier)) {
        if (AlBuscar) AlBuscar(this);
        return true;  // the letter is not typed
    }
    return false;
}
