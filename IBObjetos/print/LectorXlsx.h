// Reads an ".xlsx" workbook back: its sheets in order, their names, the cells' values and the
// column widths, so that a workbook saved by the spreadsheet output can be opened again and
// grow by one sheet. Formats, formulas and pictures are not read (a formula gives its last value).
// Workbooks of more than 4 GB (zip64) are not read.
#pragma once

#include <QString>
#include <map>
#include <vector>

struct CeldaXlsx {
    QString texto;        // as shown for a text; a number's shortest decimal form
    bool numero = false;  // stored as a number
    double valor = 0;     // the number, when it is one
};

struct HojaXlsx {
    QString nombre;
    std::map<int, std::map<int, CeldaXlsx>> celdas;  // row from 1, column from 1
    std::map<int, double> anchos;                    // column from 1: width in characters
};

class LectorXlsx {
public:
    // The sheets of the workbook; false with the reason when the file is missing, is not a
    // workbook or a part of it cannot be read (nothing is returned then).
    static bool Lee(const QString& fichero, std::vector<HojaXlsx>& hojas, QString* error = nullptr);

    // "1234.5" for 1234.5: the text a number shows without format (15 significant digits).
    static QString TextoNumero(double valor);
    // "B12" -> column 2, row 12; false when it is not a cell reference.
    static bool Referencia(const QString& ref, int& fila, int& columna);
};
