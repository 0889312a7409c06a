// The laboratory menu is the edition a workstation gets when its ini names none, and most of its
// entry screens are not built: a workstation that never chose an edition is told once how to
// choose the standard menu and asked whether it wants it.
#pragma once

#include <QString>

// The notice, naming the workstation's ini file.
QString TextoAvisoEdicion(const QString& ficheroIni);

// Asks when the edition in force is the laboratory one, the ini names no edition and the question
// was not answered before on this workstation: "Si" writes the standard edition for the next start,
// "No" marks the question answered. True when asked.
bool AvisaEdicionLaboratorio(const QString& ficheroIni, bool laboratorio);
