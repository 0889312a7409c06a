// What the treasury listings printed by the listing component share: their own query on the
// company database they are given, their columns and a subtotal on one column.
#pragma once

#include "IBObjetos/print/IBQReportGet.h"

struct SentenciaSQL;
namespace fb {
class Attachment;
}

namespace ConsultaListadoTesoreria {

// The listing's query on Db, over the statement with its parameters bound; Abre also opens it.
void Prepara(IBQReportGet& l, fb::Attachment& Db, const SentenciaSQL& s);
void Abre(IBQReportGet& l, fb::Attachment& Db, const SentenciaSQL& s);
// A column of the query: totalled when Suma, its value printed only when it changes when UnaVez.
void Columna(IBQReportGet& l, const char* Campo, const char* Titulo, TTipoPicture Picture, int Ancho, bool Suma = false,
             bool UnaVez = false);
// A subtotal each time the trimmed text of the query's Campo changes.
void SubTotalPor(IBQReportGet& l, const char* Campo);

}  // namespace ConsultaListadoTesoreria
