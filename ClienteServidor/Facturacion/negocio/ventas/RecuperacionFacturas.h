// The dump reader of sales invoices: the invoice of "UnaFactura.Txt" read back into this company,
// as a copy keeping its numbers or as a credit note of a series, its headers and lines written
// through the sales documents service, all or nothing in one transaction.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

class ModulosDatos;

namespace RecuperacionFacturas {

// Any line it cannot read or write, or (plain copy) an invoice number the period already has,
// throws with nothing written; a series used up throws FuncionesTexto::ErrorSerieAgotada. A
// credit note takes the next number of its series in its writing transaction under the series'
// lock, as the invoicing runs do (run again whole after meeting another workstation's), and
// gives it back in *Abono (left as it was when nothing was written). Works on the given modules.
TDMProcesos::TResultadoCarga RecuperaUnaFactura(ModulosDatos& Modulos, const TDMProcesos::TDatosAbono& Datos,
                                                QString* Abono = nullptr);

}  // namespace RecuperacionFacturas
