// The laboratory menu is the edition a workstation gets when its ini names none, and most of its
// entry screens are not built: a workstation that never chose an edition is told once how to
// choose the standard menu.
#pragma once

#include <QString>

// The notice, naming the workstation's ini file.
QString TextoAvisoEdicion(const QString& ficheroIni);

// Shows the notice when the edition in force is the laboratory one, the ini names no edition and
// the notice was not shown before on this workstation; then marks it shown in the ini. True when
// shown.
bool AvisaEdicionLaboratorio(const QString& ficheroIni, bool laboratorio);
