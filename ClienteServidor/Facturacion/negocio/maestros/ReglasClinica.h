// The rules of the laboratory clinic pages of the masters hub: the statements of the clinic's
// pending notes, invoices, pending orders and collections, the selection marks the users put on
// the pending rows, the check of a collection's date and the total of the marked notes. Plain
// functions that the hub and the tests call; every value travels as a parameter.
#pragma once

#include <QList>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TIBDataGet;

namespace clinicas {

// The three lists of VAlbPendiente of one clinic and period.
enum class ListaPendientes { Albaranes, Facturas, Ordenes };
SentenciaSQL SentenciaPendientes(ListaPendientes Lista, const QString& Clinica, const QString& Periodo);

// The clinic's collection lines (table Bancos) dated in the period's year.
SentenciaSQL SentenciaCobros(const QString& Clinica, const QString& Periodo);

// The value Seleccion takes when a row is toggled: an unmarked row gets the user's number (mode
// 1) or the number plus 100 (mode 2); a row with any mark, another user's too, is cleared.
int ConmutaSeleccion(int Actual, int Usuario, int Modo);

// How the "S" cell of a row shows its mark to the user.
enum class DibujoSeleccion { Ordinario, Casilla, Radio, Blanco };
DibujoSeleccion ComoSeleccion(int Valor, int Usuario);

// Toggles the mark of the rows given (dataset bookmarks, in that order; none: the current row)
// and commits keeping the list open. All or nothing: a row that cannot be written undoes the
// others and the error goes on to the caller.
void MarcaPendientes(TIBDataGet& Pendientes, const QList<int>& Filas, int Usuario, int Modo);

// Takes the closing mark off the current row ("Si" in DocumentoCerrado) and commits.
void QuitaCierre(TIBDataGet& Pendientes);

// The typed date of a collection (with or without the bars) belongs to the period: its year
// digits are those of the period.
bool FechaCobroEnPeriodo(const QString& Tecleada, const QString& Periodo);

// The warning with the sum of the marked notes.
QString TextoTotalSeleccion(double Total);

}  // namespace clinicas
