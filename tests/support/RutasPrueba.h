#pragma once
// The build's and the sources' folders, found at run time from where the test program lies. No path
// of the machine is compiled into a test, so a clone in another folder reuses the compiler cache.
#include <QString>

namespace pruebas {

// The build folder (the one holding CMakeCache.txt), without a trailing slash; throws when the
// program does not lie inside a build.
QString CarpetaConstruccion();
// The sources' folder as the build was configured from, with a trailing slash.
QString Fuentes();
// The program's data files as the build lays them out (bin/datos/), with a trailing slash.
QString DatosPrueba();
// The built program.
QString ProgramaConstruido();

}  // namespace pruebas
