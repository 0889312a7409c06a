// Line amounts of purchase lines.
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "IBObjetos/core/TIBFunciones.h"

namespace {

// Every amount below is rounded at each step, not only at the end, so later steps work from
// rounded values.
double R(double valor, int decimales) { return TIBFunciones::Redondea(valor, decimales); }

}  // namespace

void LineasFactu::ImportesLineaCompras(TLineaImportes& l, const TAjustesLinea& a) {
    // Purchases never turn 0 units into one: a line with no units stays at 0.
    l.TotalUnidades = UnidadesLinea(l.Unidades, l.Cantidades, a, false);
    const double tu = l.TotalUnidades;
    // Cascade discounts apply one after another to the already rounded amount: 10 units at 12.50
    // with a 10% discount give 112.50, and a 4% cascade then gives 108.00.
    l.Importe = R(tu * l.Precio * (100 - l.Descuento) / 100, 2);
    for (double dto : l.DtoCascada) l.Importe = R(l.Importe * (100 - dto) / 100, 2);
    // The currency amount takes neither the line discount nor the cascade, and it keeps 4
    // decimals.
    l.ImporteDivisa = R(tu * l.PrecioDivisa, 4);
    // The canon is added after the discounts, so it is never discounted, and the VAT below is
    // worked out on the amount that includes the canon.
    if (a.Canon) l.Importe = R(l.Canon * tu + l.Importe, 2);
    l.CuotaIva = R(l.Importe * l.Iva / 100, 2);
    // The check on tu keeps the division below from dividing by zero.
    l.ConPrecioUnitario = a.DescuentoCascada && tu != 0;
    if (l.ConPrecioUnitario) l.PrecioUnitario = R(l.Importe / tu, 2);
    // A rabbit farmer's withholding is a rate per unit, not per amount.
    l.ConRetencion = l.TantoRetencion != 0 && a.Cunicultor;
    if (l.ConRetencion) l.Retencion = R(tu * l.TantoRetencion / 100, 2);
    // The withholding is not subtracted from the total.
    l.Total = l.Importe + l.CuotaIva;
}

void LineasFactu::CalculaLineaCompras(fb::DataSet& DataSet) {
    if (!LineaEditable(DataSet)) return;
    const TAjustesLinea a = AjustesLineaCompras();
    TSinControles sin(DataSet);

    TLineaImportes l;
    LeeLineaComun(DataSet, l);
    l.PrecioDivisa = ValorLinea(DataSet, "PrecioDivisa");
    l.Canon = ValorLinea(DataSet, "Canon");
    l.TantoRetencion = ValorLinea(DataSet, "TantoRetencion");

    ImportesLineaCompras(l, a);

    PonValorLinea(DataSet, "TotalUnidades", l.TotalUnidades);
    PonValorLinea(DataSet, "Importe", l.Importe);
    PonValorLinea(DataSet, "ImporteDivisa", l.ImporteDivisa);
    PonValorLinea(DataSet, "CuotaIva", l.CuotaIva);
    // PrecioUnitario and Retencion are written only when they were worked out; otherwise those
    // fields keep what they held.
    if (l.ConPrecioUnitario) PonValorLinea(DataSet, "PrecioUnitario", l.PrecioUnitario);
    if (l.ConRetencion) PonValorLinea(DataSet, "Retencion", l.Retencion);
    PonValorLinea(DataSet, "Total", l.Total);
}
