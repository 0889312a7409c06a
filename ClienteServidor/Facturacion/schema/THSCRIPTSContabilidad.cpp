/*
 * Generator creation is handed to esquema::CreaGeneradoresContabilidad; the script goes unused.
 */
#include "ClienteServidor/Facturacion/schema/THSCRIPTSContabilidad.h"

#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"

void THSCRIPTSContabilidad::CreaGeneradores(fb::Attachment& db, fb::Script&) { esquema::CreaGeneradoresContabilidad(db); }

