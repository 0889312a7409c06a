#include "ClienteServidor/Facturacion/schema/THSCRIPTSContabilidad.h"

#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"

void THSCRIPTSContabilidad::CreaGeneradores(fb::Attachment& db, fb::Script&) { esquema::CreaGeneradoresContabilidad(db); }

void THSCRIPTSContabilidad::ScriptApuntes(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSContabilidad::ScriptExtracto(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSContabilidad::ScriptAmortizacion(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSContabilidad::ScriptTesoreria(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSContabilidad::ScriptAccesos(fb::Attachment&, const QString&, fb::Script&) {}
