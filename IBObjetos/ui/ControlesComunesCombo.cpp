/*
 * Gives the in-house combos their shared behaviour. Escape with the list open closes only the
 * list, and End or a key claimed by TeclaAbajo is dropped. Other keys go to OnKeyDown, then to
 * OnKeyPress, then to QComboBox. Enter and '+' move the focus on. showPopup puts the filter on the
 * list view, so both eventFilter and event reach EscapeCierraLista. ListaCodigos runs parallel to
 * the items. CreaEtiqueta builds the caption label, and Oculta leaves a blank label where the
 * caption stood.
 */
#include "IBObjetos/ui/ControlesComunesCombo.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>

#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/EtiquetaControl.h"

bool EscapeCierraLista(QComboBox* combo, QEvent* e) {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
    const QAbstractItemView* lista = combo->view();
    // With the list closed, Escape takes the normal path, so form shortcuts bound to it still
    // work.
    if (!lista || !lista->isVisible()) return false;
    // Accepting the ShortcutOverride stops any form shortcut from taking the key, and Qt then
    // delivers it as a KeyPress; only that KeyPress closes the list.
    e->accept();
    // The key closes the list wherever it arrives: at the list, or at the combo itself.
    if (e->type() == QEvent::KeyPress) combo->hidePopup();
    return true;
}

ComboGet::ComboGet(const Opciones& opciones, QWidget* parent) : QComboBox(parent), opciones_(opciones) {
    setEditable(opciones.editable);
    if (opciones.editable) {
        // No completion while typing and no item added by Enter.
        setCompleter(nullptr);
        setInsertPolicy(QComboBox::NoInsert);
    }
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

ComboGet::~ComboGet() {
    // Both labels live on the parent widget, not on the combo, so they would outlive it. A
    // QPointer yields null once its label is gone, and deleting null does nothing.
    delete etiqueta_;
    delete tapa_;
}

void ComboGet::Limpia() {
    clear();
    // Items and codes are cleared together so that CodigoSeleccionado never pairs a new item with
    // an old code.
    ListaCodigos.clear();
}

QString ComboGet::CodigoSeleccionado() const {
    const int i = currentIndex();
    // No selection (-1) or an index past the codes gives an empty string; for example, 3 items
    // with 2 codes at index 2 gives "".
    return i >= 0 && i < ListaCodigos.size() ? ListaCodigos.at(i) : QString();
}

bool ComboGet::TextoEtiqueta(QString& texto) const {
    texto = Etiqueta;
    return PintaEtiqueta;
}

void ComboGet::CreaEtiqueta() {
    // The old label goes first, so repeated calls never stack labels; the QPointer is then null if
    // no new label is made.
    delete etiqueta_;
    QString texto;
    if (!TextoEtiqueta(texto) || !parentWidget()) return;
    QLabel* l = CreaEtiquetaControl(this, texto, false);
    if (!l) return;
    // CreaEtiquetaControl makes the combo the label's buddy; clearing it stops the mnemonic from
    // moving the focus.
    if (!opciones_.etiquetaConFoco) l->setBuddy(nullptr);
    const int tamano = font().pointSize();
    // For example, a 12-point combo gets a 12-point caption, which is resized and put its new
    // width plus 4 px to the left of the combo, at top + 3.
    if (opciones_.etiquetaCrece && tamano > 10) {
        QFont f = l->font();
        f.setPointSize(tamano);
        l->setFont(f);
        l->adjustSize();
        l->move(geometry().left() - l->width() - 4, geometry().top() + 3);
    }
    etiqueta_ = l;
}

void ComboGet::Oculta() {
    if (etiqueta_ && parentWidget()) {
        delete tapa_;
        // The count of blanks is the caption's pixel width capped at 31: a 50 px caption gives 31
        // spaces, a 20 px one gives 20.
        const int ancho = etiqueta_->fontMetrics().horizontalAdvance(etiqueta_->text());
        auto* tapa = new QLabel(QString(qMin(ancho, 31), QChar(' ')), parentWidget());
        tapa->setFont(etiqueta_->font());
        tapa->setBuddy(this);
        tapa->adjustSize();
        tapa->move(etiqueta_->pos());
        tapa->show();
        tapa_ = tapa;
    }
    // On this hide the caption's follower hides the caption too, so only the blank label stays in
    // its place.
    hide();
}

// The base class claims no key.
bool ComboGet::TeclaAbajo(QKeyEvent*) { return false; }

bool ComboGet::event(QEvent* e) { return EscapeCierraLista(this, e) || QComboBox::event(e); }

bool ComboGet::eventFilter(QObject* objeto, QEvent* e) {
    // Only the list view's events are checked here; the combo's own pass through event().
    if (objeto == view() && EscapeCierraLista(this, e)) return true;
    return QComboBox::eventFilter(objeto, e);
}

void ComboGet::showPopup() {
    // The filter is installed again on every drop; Qt keeps a filter that is already installed
    // only once.
    view()->installEventFilter(this);
    QComboBox::showPopup();
}

void ComboGet::keyPressEvent(QKeyEvent* e) {
    // Key down.
    if (e->key() == Qt::Key_End || TeclaAbajo(e)) {
        e->accept();
        return;
    }
    if (OnKeyDown) {
        int key = e->key();
        OnKeyDown(this, key, e->modifiers());
        // A handler that set the key to 0 has swallowed it.
        if (key == 0) {
            e->accept();
            return;
        }
    }
    // Key press.
    QChar c = CaracterTecla(e);
    // Keys with no character, such as arrows, get QComboBox's own handling.
    if (c.isNull()) {
        QComboBox::keyPressEvent(e);
        return;
    }
    e->accept();
    if (c == QChar('\r') || c == QChar('+')) {
        MueveFoco(this, true);
        if (c == QChar('\r') && opciones_.repintaTrasIntro && window()) window()->repaint();
        QChar nada;
        // OnKeyPress still fires for Enter and '+', but with a null character, so the handler sees
        // no key.
        if (OnKeyPress) OnKeyPress(this, nada);
        return;
    }
    const QChar tecleada = c;
    if (OnKeyPress) OnKeyPress(this, c);
    // A fixed list would only search its items by the typed letters: the combos do without it.
    if (c.isNull() || !isEditable()) return;
    // If the handler replaced the character, a KeyPress with key code 0 and the new text reaches
    // the edit box. For example, 'a' turned into 'A' inserts "A".
    if (c == tecleada) {
        QComboBox::keyPressEvent(e);
    } else {
        QKeyEvent otra(QEvent::KeyPress, 0, e->modifiers(), QString(c));
        QComboBox::keyPressEvent(&otra);
    }
}

void ComboGet::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    // OnEnter fires after the base class has taken the focus.
    if (OnEnter) OnEnter(this);
}
