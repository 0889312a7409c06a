// The purchases-only lot listing as the lot page's "Procesar" runs it when its origin reads
// "Sólo Compras": the reminder, the page's field texts read as ranges, the listing printed, and
// a failure told once.
#pragma once

#include <QString>
#include <functional>

class IBQReportGet;

struct CamposSoloCompras {
    QString ProveedorD, ProveedorH;  // ECodigoProveedorD/H
    QString ArticuloD, ArticuloH;    // EArticuloD/H
    QString LoteD, LoteH;            // ELoteProveedorD/H
    QString FechaD, FechaH;          // EFechaComprasD/H, "##/##/##"
};

void ListaSoloCompras(const CamposSoloCompras& c, const std::function<bool(IBQReportGet&)>& EligeSalida);
