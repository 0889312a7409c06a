// Where a printing engine sends its output and what kind of printer it drives.
#pragma once

#include <QtGlobal>

// Output kind of every printing engine.
enum TTipoSalida : quint8 {
    tsImpresora = 0,         // pages drawn into the preview, then printed
    tsPantalla = 1,          // pages drawn into the preview, then shown
    tsFichero = 2,           // plain text with printer codes to a file
    tsPDF = 3,               // PDF file
    tsExcel = 4,             // spreadsheet rows (listings)
    tsGrafico = 5,           // pages drawn into the preview, then saved as a page file
    tsTicketeraWindows = 6,  // straight to a ticket or label printer, one page per label
};

// Printer kind of every printing engine.
enum TTipoImpresora : quint8 {
    tiWindows = 0,         // graphic: preview, printer pages or PDF
    tiMatricial = 1,       // text and control codes to a port or a file
    tiMatricialAncho = 2,  // wide carriage: printed as tiMatricial
};

enum TOrientacionPapel : quint8 { opPortrait = 0, opLandScape = 1 };
