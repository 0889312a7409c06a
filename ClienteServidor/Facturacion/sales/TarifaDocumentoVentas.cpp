/*
 * Passes a whole document's tariff change to the program's sales-document recalculation service.
 */
#include "ClienteServidor/Facturacion/sales/TarifaDocumentoVentas.h"

#include "ClienteServidor/Facturacion/negocio/ventas/RecalculoDocumentoVentas.h"

namespace ventas {

void CambiaTarifa(double Documento, int Tarifa) { RecalculoDocumentoVentas::DelPrograma().CambiaTarifa(Documento, Tarifa); }

}  // namespace ventas
