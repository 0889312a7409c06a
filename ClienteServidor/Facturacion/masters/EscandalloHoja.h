// The bill of materials of a product read from a spreadsheet ("Cargar Escandallo Mechanical"): the
// product is the file's name up to its first "."; rows 3 to 100 of the sheet hold the component
// article in column D and its units in column B. The cells pass through the hub's scratch grid as
// the spreadsheet reader left them: sheet column c and row r (from 0) at grid column c + 1 and row
// r + 1, so grid column 4 is column D and grid row 3 is sheet row 3.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/maestros/ImportacionEscandallo.h"

class QTableWidget;
struct HojaXlsx;

namespace EscandalloHoja {

// The product code of a spreadsheet: its name without folder, cut before its first ".", at most
// 20 characters ("/x/T100.ok.xls" -> "T100").
QString Producto(const QString& Fichero);

// The grid emptied, then the sheet's cells put in it; text and number cells also write their
// column number (from 0) into row 0 at their own column.
void PonEnRejilla(QTableWidget& Grid, const HojaXlsx& Hoja);

// Grid rows 3 to 100 whose column D is not blank, in order, for ImportacionEscandallo::Importa.
std::vector<ImportacionEscandallo::Linea> Lineas(const QTableWidget& Grid);

}  // namespace EscandalloHoja
