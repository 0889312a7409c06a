// The hourglass for the length of the work only: the messages that follow get the normal cursor.
// Without a GUI application (console tools, tests on QCoreApplication) it does nothing.
#pragma once

#include <QCursor>
#include <QGuiApplication>

class CursorEspera {
public:
    CursorEspera() : activo_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (activo_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~CursorEspera() {
        if (activo_) QGuiApplication::restoreOverrideCursor();
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool activo_;
};
