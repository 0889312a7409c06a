// The bound that speeds the pager's probe over a search of a text inside the article names: the
// first names that hold the text, read in name order from the names' words (PalabrasArticulos)
// instead of walking the whole name index until a page of them turns up. Every word that contains
// the text (PalabrasNombres) gives its own ordered run of names; the page-th name of them all is
// the bound. The pager checks that a page lies under it, so a bound never changes what is shown.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/Value.h"

namespace fb {
class Attachment;
}  // namespace fb

using CotaPaginador = std::function<fb::Value(const fb::Value* desde)>;

// The bound for `registros` names holding `texto` after `desde`; null when the words give fewer.
CotaPaginador CotaPalabrasArticulos(fb::Attachment& db, const QString& texto, int registros);

// The same for a statement of the article searches that looks for a name containing
// :InDenominacion in name order; an empty function for any other statement.
CotaPaginador CotaParaSentencia(fb::Attachment& db, const SentenciaSQL& sentencia, int registros);
