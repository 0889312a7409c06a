/*
 * Gathers the process helpers into one module bound to the shared ModulosDatos. The constructor
 * hands each base its part of the application and of DMFactu, and it sets AbreDireccionWeb before
 * any caller can use it. Procedimientos lists the stored-procedure members, and Ejecuta passes
 * each run to the procedure itself. On destruction, the TProcesos object is handed to
 * DeshacePendientes.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

#include <QProcess>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PendientesModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/TransactionGuard.h"

// CorreoProcesos receives *this before this object is fully built, so it may keep the reference
// but must not use it until construction ends. TProcesos gets a pointer to DMFactu's DataFactu,
// which must outlive this module.
TDMProcesos::TDMProcesos(ModulosDatos& aplicacion)
    : ImpresoraProcesos(aplicacion),
      ContadoProcesos(aplicacion.DMFactu().FContado),
      UtilidadesProcesos(aplicacion),
      GraficosProcesos(aplicacion.DMFactu().FGraficos, aplicacion.Ap()),
      CorreoProcesos(aplicacion, *this),
      CierreProcesos(aplicacion),
      IvaProcesos(aplicacion),
      VolcadosProcesos(aplicacion),
      TProcesos(&aplicacion.DMFactu().DataFactu),
      aplicacion_(aplicacion) {
    // Without a desktop library the browser is reached the way the desktop opens any address.
    AbreDireccionWeb = [](const QString& direccion) {
        // startDetached returns at once without waiting for the browser. Its result is not
        // checked, so a failed launch shows nothing to the user.
        QProcess::startDetached(QStringLiteral("xdg-open"), {direccion});
    };
}

// Returns pointers to this object's own members, valid only while it lives. Each call builds a
// fresh vector in the order written.
std::vector<TProcedimiento*> TDMProcesos::Procedimientos() {
    return {&SPNuevaLineaVentas,
            &SPNuevaLineaCompras,
            &SPNuevaCabeceraCompras,
            &SPNuevaCabeceraVentas,
            &SPListadaFacturaCabVentas,
            &SPListadoAlbaranCabVentas,
            &SPListadaFacturaCabCompras,
            &SPListadoAlbaranCabCompras,
            &SPNuevoSucesosTesoreria,
            &SPNuevoPreciosMensajeria,
            &SPNuevoKilosMensajeria,
            &SPNuevoTarifasFamilia,
            &SPNuevoPreciosEspeciales,
            &SPNuevoReferenciasClientes,
            &SPNuevoPeriodicos,
            &SPNuevoTraspases,
            &SPNuevoRegulaStocks,
            &SPActualizaRecibosVentas,
            &SPCierraDocumentosVentas,
            &SPNuevoDisenosDocumentos,
            &SPInventarioSimple,
            &SPInventarioSimpleBorra,
            &SPInventarioFechas,
            &SPPonListadoRecibosVentas,
            &SPEstadisticaCosteNivel,
            &SPEstadisticaNivelBorra,
            &SPCalculaLineaVentas,
            &SPNuevoEscandallos,
            &SPFacturaTickets,
            &SPNuevoAzulejo,
            &SPAbreDocumentoVenta,
            &SPActualizaVentasTesoreria,
            &SPActualizaRecibosCompras,
            &SPActualizaComprasTesoreria,
            &SPCierraDocumentosCompras,
            &SPAbreDocumentoCompra,
            &SPMarcaContabilizadaVentas,
            &SPMarcaContabilizadaCompras,
            &SPCobrarDocumentoMostrador,
            &SPNuevoVehiculo,
            &SPActualizaPreciosTarifas,
            &SPActualizaFormasPagoCompras,
            &SpActualizaFormasPagoVentas,
            &SPActualizaDesdeAlmacen,
            &SPNuevoTicket,
            &SPNuevoMultiCodigo,
            &SPNuevoGraficos,
            &SPGeneraTarifas,
            &SPActualizaTantoFamilia,
            &SPPrListado,
            &SPNuevoNumeroPieza,
            &SPNuevoCaducidad,
            &SPNuevoLote,
            &SPTotalesAgrupados};
}

// No transaction is opened or committed here. The procedure's own Ejecuta receives the optional
// assignment.
void TDMProcesos::Ejecuta(TProcedimiento& Procedimiento, const std::function<void(TProcedimiento&)>& Asigna) {
    Procedimiento.Ejecuta(Asigna);
}

// The cleanup runs in this destructor's body, before the base destructors, so TProcesos still
// exists when it is passed on.
TDMProcesos::~TDMProcesos() { DataModuleDestroy(); }

void TDMProcesos::DataModuleDestroy() {
    // Every run commits its own work; what is still open when the module goes is rolled back.
    DeshacePendientes("DMProcesos", {}, {&TProcesos});
}
