// A field of the current row of an open statement as the periodic runs read it: null reads as
// an empty text or zero.
#pragma once

#include <QString>

#include "IBObjetos/db/Statement.h"

namespace campos {

inline QString Texto(const fb::Statement& s, const char* c) {
    const fb::Value& v = s.field(QString::fromLatin1(c));
    return v.isNull() ? QString() : v.asString().trimmed();
}

inline double Numero(const fb::Statement& s, const char* c) {
    const fb::Value& v = s.field(QString::fromLatin1(c));
    return v.isNull() ? 0 : v.asDouble();
}

}  // namespace campos
