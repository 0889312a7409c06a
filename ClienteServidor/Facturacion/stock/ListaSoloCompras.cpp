/*
 * Turns the text fields of the purchases-only lot listing into typed ranges and runs the listing.
 * The kAviso notice is always shown first, before any check. Supplier codes become integers, and
 * article and lot bounds are trimmed. Dates are completed with the current period, and an invalid
 * one stops with a warning before anything is listed.
 */
#include "ClienteServidor/Facturacion/stock/ListaSoloCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadoLotesSoloCompras.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"

void ListaSoloCompras(const CamposSoloCompras& c, const std::function<bool(IBQReportGet&)>& EligeSalida) {
    core::mensaje(core::TipoMensaje::Aviso, ListadoLotesSoloCompras::kAviso);
    ListadoLotesSoloCompras::Rangos r;
    r.ProveedorD = FuncionesTexto::TextoToEntero(c.ProveedorD);
    r.ProveedorH = FuncionesTexto::TextoToEntero(c.ProveedorH);
    r.ArticuloD = c.ArticuloD.trimmed();
    r.ArticuloH = c.ArticuloH.trimmed();
    r.LoteD = c.LoteD.trimmed();
    r.LoteH = c.LoteH.trimmed();
    // FechasCompras::DelPeriodo completes each typed date with TAp().Periodo. If either end comes
    // back invalid, nothing runs.
    r.FechaD = FechasCompras::DelPeriodo(c.FechaD, TAp().Periodo);
    r.FechaH = FechasCompras::DelPeriodo(c.FechaH, TAp().Periodo);
    if (!r.FechaD.isValid() || !r.FechaH.isValid()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Incorrecta ..."));
        return;
    }
    // The caption lines show the fields as typed, not the parsed ranges.
    const QStringList a{QStringLiteral("Fechas: "),      c.FechaD,     c.FechaH,
                        QStringLiteral("Proveedores: "), c.ProveedorD, c.ProveedorH};
    const QStringList b{QStringLiteral("Articulos: "), c.ArticuloD, c.ArticuloH,
                        QStringLiteral("Lote: "),      c.LoteD,     c.LoteH};
    // A std::exception from the listing is logged and shown here and is not passed on to the
    // caller.
    try {
        ListadoLotesSoloCompras::Lista(r, a, b, EligeSalida);
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcStock) << "Control de lotes solo compras:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}
