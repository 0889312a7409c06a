// SIGTERM and SIGINT (a desktop logout, Ctrl+C in a terminal) end the program without asking:
// the boxes open are answered as with Esc, every message loop ends, the program's exit code is 0,
// and the data modules roll back their pending work and detach. The handler only writes to a
// pipe; the main loop reads it. A second signal while closing ends the process at once.
//
// Why the detach matters: in the shared embedded engine a process killed undetached leaves its
// locks in the lock table of the shared lock folder, and another copy that meets one of them waits
// the engine's DeadlockTimeout (firebird.conf, 10 s by default) before the engine finds the owner
// dead and frees them: the 9.5 s a second copy froze at its next action. Nothing of ours waits
// there; after a clean detach its next action takes milliseconds.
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

private:
    static void alRecibir(int senal);
    void lee();

    QSocketNotifier* notificador_ = nullptr;
    int senal_ = 0;
    // The pipe the handler writes to: a handler may only use what async-signal-safe calls reach.
    static int tubo_[2];
};
