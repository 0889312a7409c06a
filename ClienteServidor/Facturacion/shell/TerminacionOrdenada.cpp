#include "ClienteServidor/Facturacion/shell/TerminacionOrdenada.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <set>

#include "ClienteServidor/Facturacion/shell/RegistroShell.h"

int TerminacionOrdenada::tubo_[2] = {-1, -1};

namespace {
constexpr int Senales[] = {SIGTERM, SIGINT};
}  // namespace

TerminacionOrdenada::TerminacionOrdenada(QObject* parent) : QObject(parent) {
    if (tubo_[0] >= 0) {
        qCWarning(lcShell, "La terminación ordenada ya está instalada");
        return;
    }
    if (::pipe2(tubo_, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcShell, "Sin terminación ordenada: no se pudo crear la tubería: %s", std::strerror(errno));
        tubo_[0] = tubo_[1] = -1;
        return;
    }
    notificador_ = new QSocketNotifier(tubo_[0], QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, &TerminacionOrdenada::lee);
    struct sigaction accion {};
    accion.sa_handler = &TerminacionOrdenada::alRecibir;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (int s : Senales) sigaction(s, &accion, nullptr);
}

TerminacionOrdenada::~TerminacionOrdenada() {
    if (!notificador_) return;
    // From here on a signal ends the process the usual way.
    for (int s : Senales) ::signal(s, SIG_DFL);
    delete notificador_;
    ::close(tubo_[0]);
    ::close(tubo_[1]);
    tubo_[0] = tubo_[1] = -1;
}

void TerminacionOrdenada::alRecibir(int senal) {
    static volatile sig_atomic_t recibida = 0;
    if (recibida) {
        // Asked again while closing: the user wants it gone now.
        ::signal(senal, SIG_DFL);
        ::raise(senal);
        return;
    }
    recibida = 1;
    const int guardado = errno;
    const char c = static_cast<char>(senal);
    [[maybe_unused]] const ssize_t escrito = ::write(tubo_[1], &c, 1);
    errno = guardado;
}

void TerminacionOrdenada::lee() {
    char c = 0;
    if (::read(tubo_[0], &c, 1) != 1) return;
    senal_ = c;
    qCInfo(lcShell, "Señal %d recibida: el programa se cierra", senal_);
    // Nothing is asked: closing the main window would ask to confirm, and a "No" kept the program
    // running until a second signal killed it undetached. Each box open gets the answer of Esc,
    // innermost first; then every loop ends, the main one with 0. The caller's end drops the
    // modules, which roll back what they had pending and detach.
    std::set<QWidget*> cerradas;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        // One that refuses to close (a progress window) is ended with its loop.
        if (!cerradas.insert(modal).second) break;
        modal->close();
    }
    QCoreApplication::exit(0);
}
