/*
 * Holds an optional fixed moment; while it is invalid, as it is at start, every reading comes from
 * the system clock.
 */
#include "IBObjetos/core/Reloj.h"

namespace core {

namespace {
QDateTime& fijado() {
    static QDateTime momento;
    return momento;
}
}  // namespace

QDateTime Reloj::ahora() {
    // The fixed moment lives in a function-local static, so fija and ahora share it with no other
    // setup.
    return fijado().isValid() ? fijado() : QDateTime::currentDateTime();
}

void Reloj::fija(const QDateTime& momento) { fijado() = momento; }

}  // namespace core
