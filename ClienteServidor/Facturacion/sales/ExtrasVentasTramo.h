// How the sales screen's commands write the current document: a command's work on a dataset as one
// stretch of its transaction (the sales service's), and a header edit that the sales service
// writes by the header's key.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/negocio/ventas/TramoVentas.h"

namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace ventas {

// The header dataset's current row written by `escritura` (given the connection and the header's
// key). What the grid still holds of the header is saved first, as the command's own post used to
// take it along; the header is read again afterwards to show what was kept. Without a header on
// screen it throws.
void EscribeCabecera(fb::DataSet& cab, const std::function<void(fb::Attachment&, double)>& escritura);

}  // namespace ventas
