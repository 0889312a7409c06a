/*
 * Each routine hands one document to the program's RecalculoDocumentoVentas, which walks its lines
 * or totals; the callbacks read and write one line's fields by name, and return true for a line
 * they changed.
 */
#include "ClienteServidor/Facturacion/sales/RecalculoVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecalculoDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "IBObjetos/db/DataSet.h"

namespace ventas {

void RecalculaPreciosDivisa(double Documento, double Cambio) {
    // No rate to divide by: every price stays.
    if (Cambio == 0) return;
    RecalculoDocumentoVentas::DelPrograma().CambiaLineas(Documento, [Cambio](fb::DataSet& ds) {
        TLineaVentas l;
        l.PrecioDivisa = ds.fieldByName(QStringLiteral("PrecioDivisa")).asFloat();
        // A line with no currency price keeps the price it has, so it is reported unchanged.
        if (l.PrecioDivisa == 0) return false;
        l.Precio = ds.fieldByName(QStringLiteral("Precio")).asFloat();
        // Precio from PrecioDivisa and Cambio: a currency price of 10 at a rate of 1.25 gives 8.
        ReglasPreciosVentas::CalculaPrecioDivisa(l, Cambio);
        ds.fieldByName(QStringLiteral("Precio")).setFloat(l.Precio);
        return true;
    });
}

void RecalculaLineas(double Documento, const std::function<void(TLineaVentas&)>& carga) {
    RecalculoDocumentoVentas::DelPrograma().CambiaLineas(Documento, [&carga](fb::DataSet& ds) {
        // The whole line goes to plain values and back, so `carga` works without the dataset; a
        // null `carga` still rewrites the line.
        TLineaVentas l = TLineaVentas::DeConjunto(ds);
        if (carga) carga(l);
        l.AlConjunto(ds);
        return true;
    });
}

void AjustaIva(double Documento, double Reducido, double General) {
    RecalculoDocumentoVentas::DelPrograma().AjustaIva(Documento, Reducido, General);
}

void PonIvaExento(double Documento) {
    RecalculoDocumentoVentas::DelPrograma().CambiaLineas(Documento, [](fb::DataSet& ds) {
        ds.fieldByName(QStringLiteral("Iva")).setFloat(0);
        ds.fieldByName(QStringLiteral("TipoIva")).setString(QStringLiteral("0"));
        return true;
    });
}

void RecalculaTotales(double Documento) {
    const TRegistroAp& ap = TAp();
    // The company's five VAT rates, used for classes that have no lines.
    RecalculoDocumentoVentas::DelPrograma().RecalculaTotales(Documento, {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5});
}

}  // namespace ventas
