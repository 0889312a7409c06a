// What the family's plain listings on a data set share: their columns, the company heading and the
// run (the output choice, the print from the first row, a graphic print sent to the user's terminal).
#pragma once

#include <QString>
#include <functional>

#include "IBObjetos/print/IBQReportGet.h"

class FuenteDatos;
class ModulosDatos;
class TIBDataGet;
struct SentenciaSQL;
namespace fb {
class Attachment;
}

namespace ListadoCompras {

void Columna(IBQReportGet& l, FuenteDatos* f, const char* campo, const char* titulo, TTipoPicture picture, int ancho,
             bool acumula = false);
// The listing's own query on Db (ConsultaListado::Prepara) with no columns nor subtotal left from an earlier run,
// headed with the company, the period and Titulo.
void ConsultaNueva(IBQReportGet& l, fb::Attachment& Db, const SentenciaSQL& s, const QString& Empresa,
                   const QString& Periodo, const QString& Titulo);
// The listing on the set's connection, over Fuente, headed with the company, the period and Titulo.
void Cabecera(IBQReportGet& l, ModulosDatos& m, FuenteDatos& Fuente, const QString& Titulo);
// False when the output choice was cancelled: nothing printed.
bool Imprime(IBQReportGet& l, ModulosDatos& m, TIBDataGet& Datos,
             const std::function<bool(IBQReportGet&)>& EligeSalida);

}  // namespace ListadoCompras
