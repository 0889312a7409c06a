// The output choice that the listing and the record sheet share: TSETUPIMPRESORA run through the
// printing environment, its answer turned into the engine's output and printer kinds, the print
// file's name and, for "Pdf", the PDF writer's file in the user's documents folder.
#pragma once

#include <QString>

#include "IBObjetos/print/TiposImpresion.h"

class TRolePDF;

struct EleccionSalida {
    // In: the engine's values (a printer kind chosen earlier stays unless this choice changes it;
    // landscape preselects the second orientation). Out: the choice.
    TTipoSalida TipoSalida = tsImpresora;
    TTipoImpresora TipoImpresora = tiWindows;
    TOrientacionPapel Orientacion = opPortrait;
    QString NombreFichero;  // changed only by "A Fichero"
    bool Excel97 = false;   // changed only by "A Excel"
    bool ExcelSinTotales = false;
    bool Cancelado = false;

    // Shows the dialog (through EntornoImpresion) and reads it; "Pdf" asks the file's name and
    // points `pdf` at it, to be opened when written.
    void Elige(TRolePDF& pdf);

    // The print file's name from the save box: blank gives "Default.PRN"; ".PRN" is appended
    // unless the name holds it (with its case).
    static QString NombreFicheroImpresion(const QString& nombre);
};
