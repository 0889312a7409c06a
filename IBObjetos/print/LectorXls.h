// Reads an old-format ".xls" workbook (the binary format of earlier spreadsheets) through
// libfreexl, into the same sheets and cells as LectorXlsx, so that a caller reads either kind
// through LeeLibro without caring which one it was given. Formats, formulas (a formula gives its
// last value), pictures and column widths are not read; dates and times come as their text
// ("2026-03-01", "2026-03-01 10:30:00", "10:30:00"). Protected workbooks are refused.
#pragma once

#include <QString>
#include <vector>

#include "IBObjetos/print/LectorXlsx.h"

class LectorXls {
public:
    // The sheets of an ".xls" workbook; false with the reason when the file is missing or is not
    // a readable workbook of that format (nothing is returned then).
    static bool Lee(const QString& fichero, std::vector<HojaXlsx>& hojas, QString* error = nullptr);

    // Either format, told apart by the file's first bytes rather than by its name: the zip
    // package of ".xlsx", or the compound file of ".xls". Anything else is refused with the reason.
    static bool LeeLibro(const QString& fichero, std::vector<HojaXlsx>& hojas, QString* error = nullptr);
};
