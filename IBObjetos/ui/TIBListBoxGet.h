// A plain list with the common keys: Enter and '+' move on, '-' moves back.
#pragma once

#include <QListWidget>

#include "IBObjetos/ui/EventosUI.h"

class TIBListBoxGet : public QListWidget {
    Q_OBJECT
public:
    explicit TIBListBoxGet(QWidget* parent = nullptr);

    // Published.
    TKeyPressEvent OnKeyPress;  // after the list's own key handling
    TNotifyEvent OnEnter;       // fired by the list when it gets the focus

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};
