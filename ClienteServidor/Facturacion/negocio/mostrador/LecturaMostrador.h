// The counter's reads run in read-only transactions: the engine commits them without writing
// anything.
#pragma once

#include <QStringList>

namespace mostrador {

inline const QStringList kLectura{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                  QStringLiteral("nowait"), QStringLiteral("read")};

}  // namespace mostrador
