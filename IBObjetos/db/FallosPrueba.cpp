/*
 * Keeps a single armed failure in a static record guarded by one mutex. arma() replaces the
 * record, and compruebaArmado() first uses up the skips and then the throws on each statement
 * whose text matches. The atomic flag mirrors whether anything is left to throw, so unarmed checks
 * never take the lock.
 */
#include "IBObjetos/db/FallosPrueba.h"

#include <ibase.h>
#include <iberror.h>

#include <mutex>

#include "IBObjetos/db/Error.h"

namespace fb {

namespace {

// The fragment, the throws left (a negative count never runs out), the matching executions still
// let through, and the throws made since arming.
struct Armado {
    QString fragmento;
    int veces = 0;
    int saltando = 0;
    int disparados = 0;
};

std::mutex& cerrojo() {
    static std::mutex m;
    return m;
}

Armado& armado() {
    static Armado a;
    return a;
}

}  // namespace

std::atomic<bool> FallosPrueba::armado_{false};

void FallosPrueba::arma(const QString& fragmento, int veces, int saltando) {
    std::lock_guard<std::mutex> l(cerrojo());
    armado() = Armado{fragmento, veces, saltando, 0};
    // The flag stays off for an empty fragment or zero throws, so compruebaSentencia() does not
    // even lock.
    armado_.store(!fragmento.isEmpty() && veces != 0, std::memory_order_relaxed);
}

void FallosPrueba::desarma() {
    std::lock_guard<std::mutex> l(cerrojo());
    armado_.store(false, std::memory_order_relaxed);
    armado().fragmento.clear();
}

int FallosPrueba::disparados() {
    std::lock_guard<std::mutex> l(cerrojo());
    return armado().disparados;
}

void FallosPrueba::compruebaArmado(const QString& sql) {
    std::lock_guard<std::mutex> l(cerrojo());
    Armado& a = armado();
    if (a.fragmento.isEmpty() || a.veces == 0 || !sql.contains(a.fragmento, Qt::CaseInsensitive)) return;
    // Only matching statements use up the skips; the others leave every count as it was.
    if (a.saltando > 0) {
        --a.saltando;
        return;
    }
    // Only a positive count runs out. With veces 2, the second throw brings it to 0 and clears the
    // flag, while a negative count keeps throwing until desarma().
    if (a.veces > 0 && --a.veces == 0) armado_.store(false, std::memory_order_relaxed);
    ++a.disparados;
    // What the client library reports when the server goes away under a statement.
    throw Error(QStringLiteral("Error de lectura/escritura en la conexión con la base de datos (fallo de prueba)"),
                -902, {isc_network_error});
}

}  // namespace fb
