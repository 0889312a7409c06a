// The step that holds the inventory work tables, the lot control and the listing procedures.
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"

void THSCRIPTSFACTURACION::ScriptVarios(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::ObjetosInventarioTrabajo() + esquema::ObjetosControlLotes() +
                                     esquema::ObjetosListadosEtiquetas());
}
