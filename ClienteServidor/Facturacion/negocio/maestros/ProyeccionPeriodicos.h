// The projection of the periodic invoices of the working year, printed from the masters hub's
// periodic list: one line per customer with the twelve months and the year's total. The total
// printed is the sum of the twelve printed months rounded to a whole number, whatever the
// procedure's own total says.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
class FuenteDatos;
namespace fb {
class DataSet;
}

namespace ProyeccionPeriodicos {

// The statement of the projection, the period as its parameter.
SentenciaSQL Sentencia(const QString& Periodo);
// The listing's columns over the data source, its paper and the painting of "Total".
void PreparaListado(IBQReportGet& Listado, FuenteDatos& Fuente);
// What "Total" prints for the current row of the projection.
QString TotalFila(const fb::DataSet& Fila);

}  // namespace ProyeccionPeriodicos
