// The article extracts and the sales-by-supplier list share the statistics script step with the
// statistics procedures; the step asks for them here.
#pragma once

#include <QStringList>

namespace esquema {

// PrArticulosProveedor, PrExtractoArticulo and PrExtractoArticuloMulti.
QStringList ObjetosExtractosArticulos();

// PrTonosCalibres.
QStringList ObjetosTonosCalibres();

}  // namespace esquema
