// The business layer's reads run in read-only transactions: the engine commits them without
// writing anything, and they see what others have committed meanwhile.
#pragma once

#include <QStringList>

namespace negocio {

inline const QStringList kSoloLectura{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                      QStringLiteral("nowait"), QStringLiteral("read")};

}  // namespace negocio
