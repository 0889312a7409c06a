/*
 * Runs a header write by key. It refuses a header that is missing, being inserted or without a
 * connection. Otherwise it saves pending edits, calls the writer with the connection and key, then
 * refreshes the row.
 */
#include "ClienteServidor/Facturacion/sales/ExtrasVentasTramo.h"

#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

namespace ventas {

void EscribeCabecera(fb::DataSet& cab, const std::function<void(fb::Attachment&, double)>& escritura) {
    if (!cab.active() || cab.isEmpty() || cab.state() == fb::DataSetState::Insert || !cab.database())
        throw fb::Error(QStringLiteral("No hay documento en pantalla"));
    if (cab.state() == fb::DataSetState::Edit) DocumentosVentas::DelPrograma().GrabaCabeceraEditada(cab);
    escritura(*cab.database(), cab.fieldByName(QStringLiteral("Documento")).asFloat());
    cab.refresh();
}

}  // namespace ventas
