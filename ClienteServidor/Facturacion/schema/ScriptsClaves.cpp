// The script steps that create key procedures: those that create nothing else, and the key
// procedure half of the steps whose other objects come with the areas they serve.
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace esquema {

// The procedure takes no input and has no suspend. Each execution moves the generator forward by
// one and returns the new value; for example, a generator standing at 41 hands out Cod 42. The
// value goes into a double precision output, the type the client reads. The final empty QString is
// a blank line that keeps this statement apart from any lines appended after it.
QStringList LineasClave(const char* procedimiento, const char* generador) {
    // Both names are placed into the text exactly as given, so each must be a valid identifier,
    // and the generator must exist when the procedure is compiled.
    return {QStringLiteral("create or alter procedure %1").arg(QLatin1String(procedimiento)),
            QStringLiteral("returns( Cod double precision )"),
            QStringLiteral("as"),
            QStringLiteral("begin"),
            QStringLiteral("  Cod = Gen_Id( %1, 1 );").arg(QLatin1String(generador)),
            QStringLiteral("end ^"),
            QString()};
}

// The component's text is replaced rather than appended to, so every call runs only the lines it
// is given. All statements in the list run in one execute call.
void CorreLineas(fb::Script& script, const QStringList& lineas) {
    script.setScript(lineas);
    script.execute();
}

}  // namespace esquema

// Transfers, regularisations and orders (ScriptsTraspases.cpp, ScriptsPedidos.cpp).
namespace esquema {
// Declared here rather than through a header. Each returns finished script lines that a step
// appends to, or puts around, its key procedure.
QStringList ObjetosServidorTraspases();
QStringList ObjetosServidorPonStockCero();
QStringList ObjetosServidorRegulaStocks();
QStringList ObjetosServidorCabPedidosVentas();
QStringList ObjetosServidorLinPedidosVentas();
QStringList ObjetosServidorCabPedidosCompras();
QStringList ObjetosServidorLinPedidosCompras();
}  // namespace esquema

namespace {

// Hooks for the objects that share a step with a key procedure.
QStringList ObjetosTraspases() { return esquema::ObjetosServidorTraspases(); }
// ScriptRegulaStocks concatenates this list first, so its statements compile before
// PrNuevoRegulaStocks in the same run.
QStringList ObjetosPonStockCero() { return esquema::ObjetosServidorPonStockCero(); }  // before the key procedure
QStringList ObjetosRegulaStocks() { return esquema::ObjetosServidorRegulaStocks(); }
QStringList ObjetosCabPedidosVentas() { return esquema::ObjetosServidorCabPedidosVentas(); }
QStringList ObjetosLinPedidosVentas() { return esquema::ObjetosServidorLinPedidosVentas(); }
QStringList ObjetosCabPedidosCompras() { return esquema::ObjetosServidorCabPedidosCompras(); }
QStringList ObjetosLinPedidosCompras() { return esquema::ObjetosServidorLinPedidosCompras(); }

// resto defaults to an empty list, so a step that creates only a key procedure passes three
// arguments. When resto is given, its lines come after the key procedure in the same script run,
// and the key procedure is compiled first.
void Clave(fb::Script& script, const char* procedimiento, const char* generador, const QStringList& resto = {}) {
    // The two lists are joined before running, so the key procedure and its companion objects go
    // through a single setScript and execute.
    esquema::CorreLineas(script, esquema::LineasClave(procedimiento, generador) + resto);
}

}  // namespace

using esquema::LineasClave;

void THSCRIPTSFACTURACION::ScriptGraficos(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevoGraficos", "GeGraficos");
}

void THSCRIPTSFACTURACION::ScriptAgenda(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevoAgenda", "GeAgenda");
}

void THSCRIPTSFACTURACION::ScriptPreciosEspeciales(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevoPreciosEspeciales", "GePreciosEspeciales");
}

void THSCRIPTSFACTURACION::ScriptTarifasFamilia(fb::Attachment&, const QString&, fb::Script& script) {
    // The family tariff objects come from esquema::ObjetosTarifasFamilia, declared in
    // ScriptsListados.h, rather than from a local hook.
    Clave(script, "PrNuevoTarifasFamilia", "GeTarifasFamilia", esquema::ObjetosTarifasFamilia());
}

void THSCRIPTSFACTURACION::ScriptReferenciasClientes(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevoReferenciasClientes", "GeReferenciasClientes", esquema::ObjetosReferenciasClientes());
}

void THSCRIPTSFACTURACION::ScriptPreciosMensajeria(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevoPreciosMensajeria", "GePreciosMensajeria");
}

void THSCRIPTSFACTURACION::ScriptKilosMensajeria(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevoKilosMensajeria", "GeKilosMensajeria");
}

void THSCRIPTSFACTURACION::ScriptPeriodicos(fb::Attachment&, const QString&, fb::Script& script) {
    // The periodic documents' objects also come from the esquema namespace through
    // ScriptsListados.h.
    Clave(script, "PrNuevoPeriodicos", "GePeriodicos", esquema::ObjetosPeriodicos());
}

void THSCRIPTSFACTURACION::ScriptTraspases(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevoTraspases", "GeTraspases", ObjetosTraspases());
}

// Unlike the Clave steps, the order here is the PonStockCero objects, then the key procedure, then
// the RegulaStocks objects, all in one script run.
void THSCRIPTSFACTURACION::ScriptRegulaStocks(fb::Attachment&, const QString&, fb::Script& script) {
    // Clave cannot express this order because it only appends after the key procedure, so the
    // lines are concatenated by hand.
    esquema::CorreLineas(script,
                         ObjetosPonStockCero() + LineasClave("PrNuevoRegulaStocks", "GeRegulaStocks") + ObjetosRegulaStocks());
}

void THSCRIPTSFACTURACION::ScriptDisenosDocumentos(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevoDisenosDocumentos", "GeDisenosDocumentos");
}

// The order steps create procedures named PrNueva… while their generators are named Ge…; the
// client calls them by exactly these names.
void THSCRIPTSFACTURACION::ScriptCabPedidosVentas(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevaCabPedidosVentas", "GeCabPedidosVentas", ObjetosCabPedidosVentas());
}

void THSCRIPTSFACTURACION::ScriptLinPedidosVentas(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevaLinPedidosVentas", "GeLinPedidosVentas", ObjetosLinPedidosVentas());
}

void THSCRIPTSFACTURACION::ScriptCabPedidosCompras(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevaCabPedidosCompras", "GeCabPedidosCompras", ObjetosCabPedidosCompras());
}

void THSCRIPTSFACTURACION::ScriptLinPedidosCompras(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevaLinPedidosCompras", "GeLinPedidosCompras", ObjetosLinPedidosCompras());
}

void THSCRIPTSFACTURACION::ScriptVehiculos(fb::Attachment&, const QString&, fb::Script& script) {
    Clave(script, "PrNuevoVehiculo", "GeVehiculo");
}
