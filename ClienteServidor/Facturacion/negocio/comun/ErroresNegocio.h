// What a service throws besides the access layer's own fb::Error. A refusal: the run was refused
// before it wrote anything (a bad date, a missing field, no such document) and the user puts it
// right. A failed run: it wrote nothing and carries, besides the system's message for the user, the
// database's own reason for the log. Both are fb::Error with the message to show, so a command that
// does not tell them apart catches fb::Error once and shows message().
#pragma once

#include <QString>

#include "IBObjetos/db/Error.h"

namespace negocio {

class Rechazo : public fb::Error {
public:
    using fb::Error::Error;
};

class FalloRun : public fb::Error {
public:
    explicit FalloRun(const QString& Mensaje, const QString& Motivo = QString())
        : fb::Error(Mensaje), motivo_(Motivo) {}
    // The database's reason behind the message; empty when the message is the reason.
    const QString& Motivo() const { return motivo_; }

private:
    QString motivo_;
};

}  // namespace negocio
