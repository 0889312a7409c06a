// What the accounting scripts share: the line that reads one company item of "Configuracion".
#pragma once

#include <QString>

namespace esquema::contabilidad {

// One PSQL line reading company item `item` (upper-cased name) into variable `variable`. The
// company row is the one of user "SYSDBA": a per-user row of the same item must not make the
// statement return two rows. With `cero`, a missing item reads as 0.
inline QString LeeItem(const char* item, const char* variable, bool cero = false) {
    return QStringLiteral("  select %1 from Configuracion where upper( CodigoItem ) = '%2'"
                          " and upper( Usuario ) = 'SYSDBA' into :%3;")
        .arg(cero ? QStringLiteral("Z( ValorItem )") : QStringLiteral("ValorItem"), QString::fromLatin1(item),
             QString::fromLatin1(variable));
}

}  // namespace esquema::contabilidad
