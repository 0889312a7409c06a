// One tab of the utilities window: the window shows only the tab its opener chose, hands it the
// keys it previews, and tells it when the window becomes active.
#pragma once

#include <QWidget>

class THVARIOSFACTURACION;

class PestanaVarios : public QWidget {
    Q_OBJECT
public:
    explicit PestanaVarios(THVARIOSFACTURACION& Forma);

    THVARIOSFACTURACION& Forma() const { return forma_; }

    // A key the window previews while this tab is shown; true when the tab took it. By default
    // Esc closes the window with Cancel.
    virtual bool Tecla(int Tecla, Qt::KeyboardModifiers Shift);
    // The window's search key (Ctrl+B) while this tab is shown, with the control that has the
    // focus; true when the tab searched there. By default the key goes on to the control.
    virtual bool Buscar(QWidget* Control);
    // The window became active with this tab shown.
    virtual void Activada() {}

private:
    THVARIOSFACTURACION& forma_;
};
