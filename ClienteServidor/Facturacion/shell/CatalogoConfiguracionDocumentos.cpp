// Page "GeneralDocumentos": journal series and departments of the posting links, automatic
// orders and transfers, and the invoicing runs.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

std::vector<ItemConfiguracion> ItemsGeneralDocumentos() {
    // Group 3 for every row, and no marco call names a column, so every frame goes to whichever
    // column is shortest.
    FilasPagina f(QStringLiteral("TabGeneralDocumentos"), 3);
    f.marco(QStringLiteral(" Enlace Ventas "));
    f.texto("SerieAsientoCV", "Serie Asiento");
    f.texto("DepartamentoCV", "Departamento");
    f.marco(QStringLiteral(" Enlace Compras y Gastos "));
    f.texto("SerieAsientoCC", "Serie Asiento");
    f.texto("DepartamentoCC", "Departamento");
    f.marco(QStringLiteral(" Enlace Tesoreria "));
    f.texto("SerieAsientoEnlaceTE", "Serie Asiento");
    f.texto("DepartamentoEnlaceTE", "Departamento");
    f.marco(QStringLiteral(" Pedidos Automáticos "));
    f.texto("SeriePedidoAutomatico", "Serie Pedidos");
    f.marco(QStringLiteral(" Apuntes Norma43 "));
    f.texto("SerieApuntesNorma43", "Serie Apuntes");
    f.texto("DepartamentoApuntesNorma43", "Departamento");
    f.marco(QStringLiteral(" Traspases Automáticos "));
    f.texto("SerieTraspaseAutomatico", "Serie Traspases");
    // The receipt logo has no caption of its own on the page; a frame names it.
    f.marco(QStringLiteral(" Logo Recibo "));
    f.texto("LogoRecibo", "");
    f.marco(QStringLiteral(" Facturación Albaranes Ventas "));
    // A "Si"/"No" list with Directa encoding, so the chosen text itself is saved.
    f.lista("TipoFacturacionCV", "Tipo Facturación", {"Si", "No"});
    f.lista("ConfirmacionCV", "Confirmación", {"Sin Confirmación", "Factura a Factura", "Solo al Final"});
    f.texto("SerieFacturacionCV", "Serie Fac/Abo");
    // Its empty caption puts it beside SerieFacturacionCV on the "Serie Fac/Abo" row.
    f.texto("SerieAbonoCV", "");
    f.marco(QStringLiteral(" Facturación Albaranes Compras "));
    // Same caption as ConfirmacionCV, but its middle entry is "Entrada a Entrada", not "Factura a
    // Factura".
    f.lista("ConfirmacionCC", "Confirmación", {"Sin Confirmación", "Entrada a Entrada", "Solo al Final"});
    f.texto("SerieFacturacionCC", "Serie Facturación");
    f.marco(QStringLiteral(" Facturación Peridodica "));
    f.texto("SerieFacturaPeriodicaCV", "Serie Facturas");
    // A second series of the periodic run, for delivery notes next to the invoices above.
    f.texto("SerieAlbaranPeriodicaCV", "Serie Albaranes");
    return f.filas;
}

}  // namespace parametros
