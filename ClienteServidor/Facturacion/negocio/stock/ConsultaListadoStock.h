// The own query of a stock listing printed by the listing component: on the company database it
// is given, over a statement with its parameters bound.
#pragma once

class IBQReportGet;
struct SentenciaSQL;
namespace fb {
class Attachment;
}

namespace ConsultaListadoStock {

void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const SentenciaSQL& Sentencia);

}  // namespace ConsultaListadoStock
