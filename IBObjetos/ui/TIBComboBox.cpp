/*
 * Runs an entry only on a deliberate choice. Enter in the closed combo runs it at once. A click or
 * Enter on the dropped list arrives through activated in Cambio, which runs it unless the last key
 * recorded was a navigation key. keyPressEvent records UltimaTecla, and showPopup resets it. The
 * popup's view is filtered so that its events pass through EscapeCierraLista. Running the entry
 * means emitting EntradaElegida with the shown text.
 */
#include "IBObjetos/ui/TIBComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/ControlesComunesCombo.h"
#include "IBObjetos/ui/EtiquetaControl.h"

TIBComboBox::TIBComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // A user's choice (a click on the list, or the keyboard) as opposed to the form's own.
    connect(this, &QComboBox::activated, this, &TIBComboBox::Cambio);
}

void TIBComboBox::showPopup() {
    // Reset so that a choice made in the list counts as the user's and runs, even after arrow keys
    // were pressed in the closed combo.
    UltimaTecla = 0;
    view()->installEventFilter(this);
    QComboBox::showPopup();
}

void TIBComboBox::Ejecuta() { emit EntradaElegida(currentText()); }

// Reached through activated. After Up or Down the index changed only to show the entry, so nothing
// runs. The other listed keys also return, so an entry Enter already ran is not run twice.
void TIBComboBox::Cambio(int) {
    switch (UltimaTecla) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down: return;
        default: Ejecuta();
    }
}

bool TIBComboBox::event(QEvent* e) { return EscapeCierraLista(this, e) || QComboBox::event(e); }

bool TIBComboBox::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == view() && EscapeCierraLista(this, e)) return true;
    return QComboBox::eventFilter(objeto, e);
}

void TIBComboBox::keyPressEvent(QKeyEvent* e) {
    const int tecla = e->key();
    // Every key is consumed. Only Up and Down reach QComboBox, so typing never searches the
    // entries, and '+' moves the focus forward.
    e->accept();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        UltimaTecla = tecla;
        Ejecuta();
        return;
    }
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
        UltimaTecla = tecla;
        QComboBox::keyPressEvent(e);
        return;
    }
    UltimaTecla = 0;
    if (CaracterTecla(e) == QChar('+')) MueveFoco(this, true);
}

void TIBComboBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QComboBox::mouseDoubleClickEvent(e);
    // The list drops down on a double click, which also resets UltimaTecla.
    showPopup();
}
