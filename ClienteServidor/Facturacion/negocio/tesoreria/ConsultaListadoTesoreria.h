// What the treasury listings printed by the listing component share: their own query on the
// company database they are given, their columns and a subtotal on one column.
#pragma once

#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ConsultaListadoTesoreria {

// The listing's query on Db, over the statement with its parameters bound, as every family's listings
// have it; Abre also opens it.
using ConsultaListado::Prepara;
void Abre(IBQReportGet& l, fb::Attachment& Db, const SentenciaSQL& s);
// A column of the query: totalled when Suma, its value printed only when it changes when UnaVez.
void Columna(IBQReportGet& l, const char* Campo, const char* Titulo, TTipoPicture Picture, int Ancho, bool Suma = false,
             bool UnaVez = false);
// A subtotal each time the trimmed text of the query's Campo changes.
void SubTotalPor(IBQReportGet& l, const char* Campo);

}  // namespace ConsultaListadoTesoreria
