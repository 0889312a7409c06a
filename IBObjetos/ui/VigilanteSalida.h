// What a window holding typing does when the user leaves it by Escape or by its close button: with
// typing not saved it asks, as every window of the system asks (core::PreguntaSalida), save, drop
// or stay. A form hooks in with one object made in its constructor:
//
//     new VigilanteSalida(this, [this] { BOkClick(); return !isVisible(); });
//
// The save is the form's own command: true when it stored the typing (the form has then closed
// itself or may be closed); false keeps the window open with what was typed, the save having told
// the user why. Without a pendiente of its own, typing is any editable control of the window
// whose value differs from what it showed as the window was shown (a form that loads in its own
// show or activation calls Fotografia after the load).
//
// A form that handles Escape itself (a grid cancelling its line first, a page going back) calls
// PuedeSalir() where it would close, and closes only when that gives true.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

class VigilanteSalida : public QObject {
    Q_OBJECT
public:
    VigilanteSalida(QWidget* ventana, std::function<bool()> graba, std::function<bool()> pendiente = {});

    // Typing not saved: the form's pendiente, or else Cambiado().
    bool Pendiente() const;
    // An editable control of the window shows another value than at the last Fotografia.
    bool Cambiado() const;
    // The question when typing is pending; true: the window may go (nothing pending, dropped, or
    // saved by the form's save).
    bool PuedeSalir();
    // The window's editable controls as they stand count as nothing typed.
    void Fotografia();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QPointer<QWidget> ventana_;
    std::function<bool()> graba_;
    std::function<bool()> pendiente_;
    // Each editable control with the value it showed; controls made later (a grid's cell editor)
    // are not typing of the window's.
    std::vector<std::pair<QPointer<QWidget>, QString>> foto_;
    bool preguntando_ = false;
};
