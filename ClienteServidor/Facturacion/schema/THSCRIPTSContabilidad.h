// The accounting and treasury scripts: journal, extracts, depreciation, treasury and accesses,
// after the generators they draw from.
#pragma once

#include <QString>

class TIBCompilador;

namespace fb {
class Attachment;
class Script;
}  // namespace fb

class THSCRIPTSContabilidad {
public:
    explicit THSCRIPTSContabilidad(TIBCompilador* compilador) : IBCompilador(compilador) {}

    // The ten accounting generators, each only when missing.
    void CreaGeneradores(fb::Attachment& db, fb::Script& script);

    // One script each, run with "^" as terminator (the main script step leaves it in force).
    void ScriptApuntes(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptExtracto(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptAmortizacion(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptTesoreria(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptAccesos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);

private:
    TIBCompilador* IBCompilador;  // kept, not owned
};
