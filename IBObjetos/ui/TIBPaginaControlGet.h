// The page control of the tabbed forms: it can drop the thick frame round its pages (the forms'
// pages sit on the form without a 3-D border) and steps through its tabs by key code.
#pragma once

#include <QTabWidget>

#include "IBObjetos/ui/EventosUI.h"

class TIBPaginaControlGet : public QTabWidget {
    Q_OBJECT
public:
    explicit TIBPaginaControlGet(QWidget* parent = nullptr);

    // Published.
    TKeyPressEvent OnKeyPress;  // after the control's own key handling
    TNotifyEvent OnEnter;       // fired by the control when it (its tab row) gets the focus
    bool ThickFrame() const { return grueso_; }
    void PonThickFrame(bool grueso);

    // Loading from a form leaves the pages thin-framed, whatever the form stored.
    void Loaded();

    // Page Up (33, or Qt's key) selects the previous page unless the first is active; Page Down
    // (34, or Qt's key) the next unless the last is. Forms call it from their key handlers.
    void CambiaPagina(int tecla);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool grueso_ = true;
};
