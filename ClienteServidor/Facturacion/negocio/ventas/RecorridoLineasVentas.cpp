/*
 * Hands the walk over one sales document's lines to the program-wide RecalculoDocumentoVentas,
 * inside the caller's transaction.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/RecorridoLineasVentas.h"

#include "ClienteServidor/Facturacion/negocio/ventas/RecalculoDocumentoVentas.h"

namespace ventas {

void RecorreLineasDocumento(fb::Transaction& tr, double Documento, const std::function<bool(fb::DataSet&)>& cambia) {
    RecalculoDocumentoVentas::DelPrograma().RecorreLineas(tr, Documento, cambia);
}

}  // namespace ventas
