// The laboratory views: clinics, patients, doctors, materials, products, their compositions and
// pending delivery notes. One view per run.
#pragma once

#include <QString>

class TIBCompilador;

namespace fb {
class Attachment;
class Script;
}  // namespace fb

class THSCRIPTSKestrima {
public:
    explicit THSCRIPTSKestrima(TIBCompilador* compilador) : IBCompilador(compilador) {}

    // One view each, run as a statement of its own.
    void VClinica(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void VPaciente(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void VDoctor(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void VMaterial(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void VProducto(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void VEscandallo(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void VAlbPendiente(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void VControlLote(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);

private:
    TIBCompilador* IBCompilador;  // kept, not owned
};
