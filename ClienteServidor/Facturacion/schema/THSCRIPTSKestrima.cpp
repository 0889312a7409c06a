#include "ClienteServidor/Facturacion/schema/THSCRIPTSKestrima.h"

void THSCRIPTSKestrima::VClinica(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSKestrima::VPaciente(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSKestrima::VDoctor(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSKestrima::VMaterial(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSKestrima::VProducto(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSKestrima::VEscandallo(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSKestrima::VAlbPendiente(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSKestrima::VControlLote(fb::Attachment&, const QString&, fb::Script&) {}
