// The own query of a listing printed by the listing component: on the company database it is
// given, over a statement with its parameters bound. Every family's listings set it up this way.
#pragma once

class IBQReportGet;
struct SentenciaSQL;
namespace fb {
class Attachment;
}

namespace ConsultaListado {

void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const SentenciaSQL& Sentencia);

}  // namespace ConsultaListado
