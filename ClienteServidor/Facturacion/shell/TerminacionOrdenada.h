// SIGTERM and SIGINT (a desktop logout, Ctrl+C in a terminal) end the program as closing its
// window does: the main loop ends, the data modules commit or roll back their pending work as at
// a normal close, and the database is detached. The handler only writes to a pipe; the main loop
// reads it and quits. A second signal while closing ends the process at once.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminacionOrdenada : public QObject {
    Q_OBJECT
public:
    // Installs the handlers for the object's life. The embedded engine must be loaded first: it
    // installs its own for both signals, which drop the connection and leave the program running.
    explicit TerminacionOrdenada(QObject* parent = nullptr);
    ~TerminacionOrdenada() override;

    bool instalada() const { return notificador_ != nullptr; }
    // The last signal received, 0 when none.
    int senal() const { return senal_; }
    // Called right before the main loop. Until then a signal (a box of the start open) ends the
    // loops running and leaves the end to the start's caller, who reads senal().
    void BuclePrincipal() { buclePrincipal_ = true; }

private:
    static void alRecibir(int senal);
    void lee();

    QSocketNotifier* notificador_ = nullptr;
    int senal_ = 0;
    bool buclePrincipal_ = false;
    // The pipe the handler writes to: a handler may only use what async-signal-safe calls reach.
    static int tubo_[2];
};
