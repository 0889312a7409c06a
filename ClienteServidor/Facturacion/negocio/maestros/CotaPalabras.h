// The bounds that speed the pager's probe over a search of a text inside the article names: the
// first names that hold the text, read in name order from the names' words (PalabrasArticulos)
// instead of walking the whole name index until a page of them turns up. Every word that contains
// the text (PalabrasNombres) gives its own ordered run of names; the page-th name of them all is
// the upper bound, which the pager checks (a page must lie under it), so it never changes what is
// shown. The first of them is the lower bound of the first page when nothing else can match: the
// statement searches names and codes only, every word holding the text was read, and some pair of
// characters of the text was never in a code (ParesCodigos).
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/DataSet.h"  // before the pager: its data source holds a pointer to one
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/db/Value.h"

namespace fb {
class Attachment;
}  // namespace fb

namespace negocio {

using CotaPaginador = std::function<TPaginador::CotaSondeo(const fb::Value* desde)>;

// The bounds for `registros` names holding `texto` after `desde`: the upper one null when the
// words give fewer names; the lower one only with `soloNombresYCodigos` (the statement matches a
// row by its name or its code and bar codes holding the text, nothing else) and no `desde`.
CotaPaginador CotaPalabrasArticulos(fb::Attachment& db, const QString& texto, int registros,
                                    bool soloNombresYCodigos = false);

// The same for a statement of the article searches that looks for a name containing
// :InDenominacion in name order; an empty function for any other statement.
CotaPaginador CotaParaSentencia(fb::Attachment& db, const SentenciaSQL& sentencia, int registros);

}  // namespace negocio
