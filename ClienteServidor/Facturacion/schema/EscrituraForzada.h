// Forced writes off while a run rebuilds the schema. With them on, every one of the hundreds of DDL
// commits of a creation, adjustment or recompilation waits for the disk several times, and that is
// most of the run's time. Only for runs that start from a new file or a fresh backup, where a crash
// half-way means starting again anyway.
#pragma once

#include <QString>
#include <QStringList>

namespace esquema {

class SinEscrituraForzada {
public:
    // Notes the database's mode and turns forced writes off through an attachment of its own with
    // the given parameters (the administrator's). Where that is refused the run just goes slower:
    // the reason is logged and termina() has nothing to put back.
    SinEscrituraForzada(const QString& baseDatos, const QStringList& params);
    // Puts the mode back quietly (logging a failure) when termina() was not reached.
    ~SinEscrituraForzada();
    SinEscrituraForzada(const SinEscrituraForzada&) = delete;
    SinEscrituraForzada& operator=(const SinEscrituraForzada&) = delete;

    // Puts the mode back as it was and, for a file of this machine, has the system write out what
    // the run left in its cache. Throws fb::Error.
    void termina();

    bool desactivada() const { return desactivada_; }

private:
    QString baseDatos_;
    QStringList params_;
    bool forzada_ = true;
    bool desactivada_ = false;
};

// Whether the database writes every page through to the disk (MON$FORCED_WRITES). Throws fb::Error.
bool EscrituraForzada(const QString& baseDatos, const QStringList& params);
// Sets the mode, kept in the database file. Throws fb::Error.
void FijaEscrituraForzada(const QString& baseDatos, const QStringList& params, bool forzada);

}  // namespace esquema
