// The sales, stock and production scripts, and the passes that go with them: the clean-up of
// the server objects before the tables are adjusted, the procedure sources, and the generators.
// A script method fills the script component's text and runs it once; a pass runs its own
// statements. The driver makes one object per step and drops it at once.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TIBCompilador;

namespace fb {
class Attachment;
class Script;
}  // namespace fb

class THSCRIPTSFACTURACION;

namespace esquema {

// One script method of the main script step and the progress text shown while it runs.
struct PasoScript {
    const char* texto;
    const char* nombre;
    void (THSCRIPTSFACTURACION::*metodo)(fb::Attachment&, const QString&, fb::Script&);
};

}  // namespace esquema

class THSCRIPTSFACTURACION {
public:
    explicit THSCRIPTSFACTURACION(TIBCompilador* compilador) : IBCompilador(compilador) {}

    // Clean-up passes, with DDL in dependency order (the engine refuses writes to its system
    // tables). BorradoA: foreign keys, triggers, procedures, views and functions (whatever
    // depends on nothing left goes first), primary keys, the indices that back no constraint.
    // BorradoB: whatever server objects are still there, then the exceptions. Tables, columns,
    // data and generators stay. Any refused statement stops the pass with FalloEsquema.
    void BorradoA(fb::Attachment& db);
    void BorradoB(fb::Attachment& db);
    // The engine keeps a procedure's source beside its compiled form and offers no DDL to blank
    // one; the sources stay, so this pass changes nothing.
    void LimpiaFuentes(fb::Attachment& db);
    // The 64 generators of the sales schema, each only when missing.
    void CreaGeneradores(fb::Attachment& db);
    static const QStringList& Generadores();

    // "set term ^;" and PrNumeroAlmacenes. Its text reads right only under ";", so it puts the
    // component's terminator back first; it leaves "^" in force for the scripts after it.
    void ScriptNumeroAlmacenes(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);

    // The main script step, in order, with the texts the progress window shows.
    static const std::vector<esquema::PasoScript>& PasosScripts();

    // The procedures, triggers and views of the main step come with the business scripts; until
    // then these methods run nothing.
    void ScriptCuentas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaCuentas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaClientes(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaProveedores(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaBanco(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaRemuneraciones(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaGastoIngreso(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptRepresentantes(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptFormasPago(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptStocks(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptArticulos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptEscandallos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptMultiAlmacen(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptMultiCodigos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptUbicaciones(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptGraficos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptCabVentas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptLinVentas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptTickets(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptRecibosVentas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptTotVentas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptCabCompras(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptLinCompras(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptTotCompras(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptRecibosCompras(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptPreciosEspeciales(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptTarifasFamilia(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptReferenciasClientes(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptPreciosMensajeria(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptKilosMensajeria(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptPeriodicos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptTraspases(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptRegulaStocks(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptEstadisticas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptReCalculos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptDisenosDocumentos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptInventario(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptCabPedidosVentas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptLinPedidosVentas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptCabPedidosCompras(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptLinPedidosCompras(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVehiculos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptRecuperador(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVarios(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptPedidosBajoMinimos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptAutonomos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaArticulos(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaAlmacen(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaTesoreria(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaAzulejo(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaDisco(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaArticuloPedidoBajoMinimo(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptAgenda(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptMensaje(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptCaja(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptCorreo(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptProduccion(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptCalidad(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptCaducidad(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptVistaAgenda(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);
    void ScriptInformacion(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);

private:
    TIBCompilador* IBCompilador;  // kept, not owned; no method reads it
};
