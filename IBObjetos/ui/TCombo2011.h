// The later twin of the code-list combo for the newer forms: a fixed list (not editable) with its
// code list, whose Ctrl+PageDown / Ctrl+PageUp turn the pages of the tab sheet it lies on.
#pragma once

#include "IBObjetos/ui/ControlesComunesCombo.h"

class TCombo2011 : public ComboGet {
    Q_OBJECT
public:
    explicit TCombo2011(QWidget* parent = nullptr);

    // Once the form has filled the items: one empty code per item, then the caption label.
    void Loaded();

protected:
    bool TeclaAbajo(QKeyEvent* e) override;
};
