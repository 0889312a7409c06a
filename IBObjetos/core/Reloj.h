// The working clock: every date and time of the system comes from here, so tests can fix it.
#pragma once

#include <QDate>
#include <QDateTime>

namespace core {

class Reloj {
public:
    static QDateTime ahora();
    static QDate hoy() { return ahora().date(); }
    // Fixes the clock at a moment (tests); an invalid moment goes back to the system clock.
    static void fija(const QDateTime& momento);
    static void libera() { fija(QDateTime()); }
};

}  // namespace core
