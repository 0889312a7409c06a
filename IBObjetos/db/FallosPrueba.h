// A test facility: a statement made to fail as the engine would, so that a test can prove what a
// screen, a service or a run does when a read or a write fails. A test arms it with a piece of SQL
// text; the executions of statements whose text holds that piece (case aside) then throw an
// fb::Error, as a lost connection would. A commit is checked as the text "COMMIT" (a retaining one
// as "COMMIT RETAINING"), so arming "commit" makes commits fail. The program never arms it;
// unarmed it costs one relaxed atomic load per execution.
#pragma once

#include <QString>
#include <atomic>

namespace fb {

class FallosPrueba {
public:
    // From now on, after `saltando` matching executions that run normally, the next `veces` ones
    // throw (veces < 0: all of them). Arming again replaces what was armed.
    static void arma(const QString& fragmento, int veces = -1, int saltando = 0);
    static void desarma();
    // The executions that have thrown since the last arma().
    static int disparados();

    // Called by fb::Statement before it runs its text: throws when an armed piece matches.
    static void compruebaSentencia(const QString& sql) {
        if (armado_.load(std::memory_order_relaxed)) compruebaArmado(sql);
    }

private:
    static void compruebaArmado(const QString& sql);
    static std::atomic<bool> armado_;
};

// Arms for a scope and disarms on leaving it, so that a failing test leaves nothing armed behind.
class FalloPruebaArmado {
public:
    explicit FalloPruebaArmado(const QString& fragmento, int veces = -1, int saltando = 0) {
        FallosPrueba::arma(fragmento, veces, saltando);
    }
    ~FalloPruebaArmado() { FallosPrueba::desarma(); }
    FalloPruebaArmado(const FalloPruebaArmado&) = delete;
    FalloPruebaArmado& operator=(const FalloPruebaArmado&) = delete;
};

}  // namespace fb
