// The shared body of the in-house combos (the code-list combo and its later twin, the data-aware
// combo and the lookup combo): Enter and '+' move on, End is dropped, no type-ahead, the caption
// label, and the list of codes kept in step with the items. Each combo sets its options and
// overrides the two hooks for what it adds.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include "IBObjetos/ui/EventosUI.h"

#include <QLabel>

// Escape with the combo's list dropped down belongs to the list: it closes the list only, and
// no shortcut of the form (such as the exit button's Escape) may take it first. Combos pass here
// the events of their list (filtered from showPopup on) and their own; true when the event was
// that key, and its handling ends there.
bool EscapeCierraLista(QComboBox* combo, QEvent* e);

class ComboGet : public QComboBox {
    Q_OBJECT
public:
    struct Opciones {
        bool editable = false;            // drop-down with an edit box (else a fixed list)
        bool repintaTrasIntro = false;    // the window repaints at once after Enter
        bool etiquetaConFoco = true;      // the caption's mnemonic focuses the combo
        bool etiquetaCrece = false;       // caption at the combo's font size when above 10
    };
    ComboGet(const Opciones& opciones, QWidget* parent);
    ~ComboGet() override;

    // Published.
    TKeyPressEvent OnKeyPress;  // after the combo's own key handling
    TKeyEvent OnKeyDown;        // fired when assigned; the key set to 0 drops it
    TNotifyEvent OnEnter;       // fired by the combo when it gets the focus
    QString Etiqueta;
    bool PintaEtiqueta = true;
    bool UltimoControl = false;  // stored only

    // Codes in step with the items: entry i is the code of item i.
    QStringList ListaCodigos;
    void Limpia();                     // clears the items and the codes
    QString CodigoSeleccionado() const;  // the code at the current index, empty when none

    // Makes (again) the caption label; forms call it after moving the combo.
    void CreaEtiqueta();
    // Hides the combo and leaves over its caption's place a label of blanks.
    void Oculta();
    QLabel* LabelEtiqueta() const { return etiqueta_; }

    // Drops the list down, watching it for Escape.
    void showPopup() override;

protected:
    // The caption text and whether there is a caption at all.
    virtual bool TextoEtiqueta(QString& texto) const;
    // Key-down additions of each combo, before the common handling; true drops the key.
    virtual bool TeclaAbajo(QKeyEvent* e);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    Opciones opciones_;
    QPointer<QLabel> etiqueta_;
    QPointer<QLabel> tapa_;  // the blank label left by Oculta
};
