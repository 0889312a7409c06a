// Typing into a grid in a test: the column chosen, the text in its field, and the column left, so
// that the grid's own check runs and then the screen's handler.
#pragma once

#include <QString>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace pruebas {

// What the grid answered on leaving the column: false when the check or the handler refused.
inline bool TecleaColumna(TIBGridGet& grid, TIBDataGet& datos, const char* columna, const QString& texto) {
    grid.SetSelectedIndex(grid.IndiceColumna(QString::fromLatin1(columna)));
    datos.fieldByName(QString::fromLatin1(columna)).setString(texto);
    grid.Valid = true;
    return grid.ValidaCampo();
}

}  // namespace pruebas
