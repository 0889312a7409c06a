// The database exceptions raised by the procedures that reopen invoices. The clean-up pass drops
// them before each recompilation, so a plain "create" serves.
#include <QString>

#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/db/Script.h"

namespace esquema {

void ScriptExcepciones(fb::Attachment& /*db*/, const QString& /*passwordAdministrador*/, fb::Script& script) {
    // No ";" inside these statements, so they end with whatever terminator is in force: "^" after
    // the main script step has switched it, and still right if it has not.
    const QString fin = script.terminator();
    script.clear();
    script.add(QStringLiteral("create Exception EFacturaVNoAbre 'Imposible Abrir Factura ...'") + fin);
    script.add(QStringLiteral("create Exception EFacturaCNoAbre 'Imposible Abrir Factura ...'") + fin);
    script.add(QStringLiteral("create Exception EControl 'Control de Excepcion ...'") + fin);
    script.execute();
}

}  // namespace esquema
