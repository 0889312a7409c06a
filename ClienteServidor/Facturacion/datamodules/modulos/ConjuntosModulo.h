// How the data modules declare their datasets: each on its own transaction, its columns taken from
// the table catalogue, the way it ends its transaction after a save, and its select as designed.
#pragma once

#include <QString>
#include <QStringList>

#include "IBObjetos/core/TIBDataGet.h"

// Declares the table's columns (when the catalogue has the table; a view keeps only its name),
// the ending and the select lines, and binds the dataset's own statements to its database.
void DeclaraConjunto(TIBDataGet& conjunto, const QString& tabla, TTipoTransaccion fin,
                     const QStringList& select = {});
