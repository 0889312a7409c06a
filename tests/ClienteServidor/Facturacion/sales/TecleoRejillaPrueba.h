// Typing into a grid of the sales screen as the cell editor does: the column chosen, the text in its
// field and in the editor, and the column left, so that the grid's own check runs and then the
// screen's handler. A refusal fails the test with what the grid and the message boxes said.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace pruebas {

inline bool TecleaEnEditor(TIBGridGet& grid, fb::DataSet& ds, const char* columna, const QString& texto,
                           const core::RegistroMensajes& mensajes) {
    const int i = grid.IndiceColumna(QString::fromLatin1(columna));
    EXPECT_GE(i, 0) << columna;
    grid.SetSelectedIndex(i);
    ds.fieldByName(QString::fromLatin1(columna)).setString(texto);
    grid.TextoEdicion = texto;
    grid.Valid = true;
    const bool ok = grid.ValidaCampo();
    EXPECT_TRUE(ok) << columna << ": " << grid.MensajeValidacion.toStdString() << " | "
                    << mensajes.textos().join(" | ").toStdString();
    return ok;
}

}  // namespace pruebas
