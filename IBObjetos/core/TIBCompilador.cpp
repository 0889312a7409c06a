/*
 * Builds the settings with the tool folder set to the system folder.
 */
#include "IBObjetos/core/TIBCompilador.h"

#include "IBObjetos/core/Carpetas.h"

TIBCompilador::TIBCompilador() : ISqlDirectorio(core::Carpetas::sistema()) {}
