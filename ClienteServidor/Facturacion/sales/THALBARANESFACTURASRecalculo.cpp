// The sales screen's recalculation commands: un-posting, lines and totals again, the VAT-rate
// adjustments, the exempt document and the tariff change.
#include "ClienteServidor/Facturacion/sales/RecalculoVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

void THALBARANESFACTURAS::PreparaRecalculo() {
    auto* r = new RecalculoVentasPantalla(*this, Cabecera(), Lineas(), Comandos(), this);
    const auto accion = [this, r](const char* caption, void (RecalculoVentasPantalla::*handler)()) {
        AnadeAccion(QString::fromUtf8(caption), [caption, r, handler] {
            shell::EjecutaComando(lcVentas, caption, [r, handler] { (r->*handler)(); });
        });
    };
    accion("DesContabiliza Factura", &RecalculoVentasPantalla::DesContabilizaFacturaExecute);
    accion("Recalcula Lineas", &RecalculoVentasPantalla::RecalculaLineasExecute);
    accion("Recalcula Totales", &RecalculoVentasPantalla::RecalculaTotalesExecute);
    accion("Ajustar Iva 18-8", &RecalculoVentasPantalla::AjustarIva188Execute);
    accion("Ajustar Iva 21-10", &RecalculoVentasPantalla::AjustarIva2110Execute);
    accion("Poner Iva Exento al Documento", &RecalculoVentasPantalla::PonerIvaExentoalDocumentoExecute);
    // The menu lists the command under both spellings.
    accion("Cambiar Tárifa", &RecalculoVentasPantalla::CambiaTarifaExecute);
    accion("Cambiar Tarifa", &RecalculoVentasPantalla::CambiaTarifaExecute);
}
