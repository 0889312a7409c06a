// The business scripts of the main step come with the areas they serve; the methods are here so
// that the driver runs the whole sequence and its progress texts already.
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"

#include "IBObjetos/db/Script.h"

// Returns the table of script steps that the driver walks. Each entry pairs the progress text for
// the step, the step's name as a string and a pointer to the method that fills and runs the
// script. All these methods take (fb::Attachment&, const QString&, fb::Script&), as the empty
// definitions below show, so one pointer type holds every step.
const std::vector<esquema::PasoScript>& THSCRIPTSFACTURACION::PasosScripts() {
    using T = THSCRIPTSFACTURACION;
    // As a function-local static, the table is built once, on the first call; the language guards
    // that initialisation against concurrent first calls and keeps the object until exit. The
    // vector's order is the sequence's order, so moving an entry changes when its objects are
    // created relative to the others. Progress texts are not unique, since two entries read
    // "Scripts Vista Articulos", so a step is told apart by its second field rather than by its
    // text.
    static const std::vector<esquema::PasoScript> pasos = {
        {"Scripts Cuentas ", "ScriptCuentas", &T::ScriptCuentas},
        {"Scripts Vista Cuentas", "ScriptVistaCuentas", &T::ScriptVistaCuentas},
        {"Scripts Vista Clientes", "ScriptVistaClientes", &T::ScriptVistaClientes},
        {"Scripts Vista Proveedores", "ScriptVistaProveedores", &T::ScriptVistaProveedores},
        {"Scripts Vista Banco", "ScriptVistaBanco", &T::ScriptVistaBanco},
        {"Scripts Vista Remuneraciones", "ScriptVistaRemuneraciones", &T::ScriptVistaRemuneraciones},
        {"Scripts Vista Gasto Ingreso", "ScriptVistaGastoIngreso", &T::ScriptVistaGastoIngreso},
        {"Scripts Representantes", "ScriptRepresentantes", &T::ScriptRepresentantes},
        {"Scripts Formas Pago", "ScriptFormasPago", &T::ScriptFormasPago},
        {"Scripts Stocks", "ScriptStocks", &T::ScriptStocks},
        {"Scripts Articulos", "ScriptArticulos", &T::ScriptArticulos},
        {"Scripts Escandallos", "ScriptEscandallos", &T::ScriptEscandallos},
        {"Scripts Multi Almacen", "ScriptMultiAlmacen", &T::ScriptMultiAlmacen},
        {"Scripts Multi Códigos", "ScriptMultiCodigos", &T::ScriptMultiCodigos},
        {"Scripts Ubicaciones", "ScriptUbicaciones", &T::ScriptUbicaciones},
        {"Scripts Gráficos", "ScriptGraficos", &T::ScriptGraficos},
        {"Scripts Cabeceras Ventas", "ScriptCabVentas", &T::ScriptCabVentas},
        {"Scripts Lineas Ventas", "ScriptLinVentas", &T::ScriptLinVentas},
        {"Scripts Tickets", "ScriptTickets", &T::ScriptTickets},
        {"Scripts Recibos Ventas", "ScriptRecibosVentas", &T::ScriptRecibosVentas},
        {"Scripts Totales Ventas", "ScriptTotVentas", &T::ScriptTotVentas},
        {"Scripts Cabeceras Ventas", "ScriptCabCompras", &T::ScriptCabCompras},
        {"Scripts Lineas Compras", "ScriptLinCompras", &T::ScriptLinCompras},
        {"Scripts Totales Compras", "ScriptTotCompras", &T::ScriptTotCompras},
        {"Scripts Recibos Compras", "ScriptRecibosCompras", &T::ScriptRecibosCompras},
        {"Scripts Precios Especiales", "ScriptPreciosEspeciales", &T::ScriptPreciosEspeciales},
        {"Scripts Tarifas Familia", "ScriptTarifasFamilia", &T::ScriptTarifasFamilia},
        {"Scripts ", "ScriptReferenciasClientes", &T::ScriptReferenciasClientes},
        {"Scripts Precios Mensajeria", "ScriptPreciosMensajeria", &T::ScriptPreciosMensajeria},
        {"Scripts Kilos Mensajeria", "ScriptKilosMensajeria", &T::ScriptKilosMensajeria},
        {"Scripts Periódicos", "ScriptPeriodicos", &T::ScriptPeriodicos},
        {"Scripts Traspases", "ScriptTraspases", &T::ScriptTraspases},
        {"Scripts Regula Stocks", "ScriptRegulaStocks", &T::ScriptRegulaStocks},
        {"Scripts Estadísticas", "ScriptEstadisticas", &T::ScriptEstadisticas},
        {"Scripts ReCalculos", "ScriptReCalculos", &T::ScriptReCalculos},
        {"Scripts Disenos Documentos", "ScriptDisenosDocumentos", &T::ScriptDisenosDocumentos},
        {"Scripts Inventario", "ScriptInventario", &T::ScriptInventario},
        {"Scripts Cabeceras Pedidos Ventas", "ScriptCabPedidosVentas", &T::ScriptCabPedidosVentas},
        {"Scripts Lineas Pedidos Ventas", "ScriptLinPedidosVentas", &T::ScriptLinPedidosVentas},
        {"Scripts Cabeceras Pedidos Compras", "ScriptCabPedidosCompras", &T::ScriptCabPedidosCompras},
        {"Scripts Lineas Pedidos Compras", "ScriptLinPedidosCompras", &T::ScriptLinPedidosCompras},
        {"Scripts Vehiculos", "ScriptVehiculos", &T::ScriptVehiculos},
        {"Scripts Recuperador", "ScriptRecuperador", &T::ScriptRecuperador},
        {"Scripts Varios", "ScriptVarios", &T::ScriptVarios},
        {"Scripts Pedidos Bajo Minimos", "ScriptPedidosBajoMinimos", &T::ScriptPedidosBajoMinimos},
        {"Scripts Autonomos", "ScriptAutonomos", &T::ScriptAutonomos},
        {"Scripts Vista Articulos", "ScriptVistaArticulos", &T::ScriptVistaArticulos},
        {"Scripts Vista Almacen", "ScriptVistaAlmacen", &T::ScriptVistaAlmacen},
        {"Scripts Vista Tesoreria", "ScriptVistaTesoreria", &T::ScriptVistaTesoreria},
        {"Scripts Vista Azulejo", "ScriptVistaAzulejo", &T::ScriptVistaAzulejo},
        {"Scripts Vista Disco", "ScriptVistaDisco", &T::ScriptVistaDisco},
        {"Scripts Vista Articulos", "ScriptVistaArticuloPedidoBajoMinimo", &T::ScriptVistaArticuloPedidoBajoMinimo},
        {"Scripts Agenda", "ScriptAgenda", &T::ScriptAgenda},
        {"Scripts Mensaje", "ScriptMensaje", &T::ScriptMensaje},
        {"Scripts Caja", "ScriptCaja", &T::ScriptCaja},
        {"Scripts Correo", "ScriptCorreo", &T::ScriptCorreo},
        {"Scripts Produccion", "ScriptProduccion", &T::ScriptProduccion},
        {"Scripts Calidad", "ScriptCalidad", &T::ScriptCalidad},
        {"Scripts Caducidad", "ScriptCaducidad", &T::ScriptCaducidad},
        {"Scripts Vista Agenda", "ScriptVistaAgenda", &T::ScriptVistaAgenda},
        {"Scripts Información", "ScriptInformacion", &T::ScriptInformacion},
    };
    // Every call hands back a reference to the same const table, which callers can read but cannot
    // change.
    return pasos;
}

// These steps have their place in the table, but their bodies issue nothing: the attachment, the
// password and the script are left as given, so their turn in the sequence runs no statement.
void THSCRIPTSFACTURACION::ScriptRepresentantes(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSFACTURACION::ScriptFormasPago(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSFACTURACION::ScriptEstadisticas(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSFACTURACION::ScriptPedidosBajoMinimos(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSFACTURACION::ScriptCaja(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSFACTURACION::ScriptProduccion(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSFACTURACION::ScriptCalidad(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSFACTURACION::ScriptCaducidad(fb::Attachment&, const QString&, fb::Script&) {}
void THSCRIPTSFACTURACION::ScriptInformacion(fb::Attachment&, const QString&, fb::Script&) {}
