// The header's code look-ups shared by the sales and order screens: the row a code selects in its
// table, and a column's entry in a screen's table of coded columns.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

#include "IBObjetos/db/Value.h"

class TDMFactu;

// The first row the statement selects with :InCodigo, read in a transaction of its own that only
// reads (the guard rolls it back); none when no row matches, a text code longer than the column
// included. A failed read throws fb::Error: the command that asked shows it, so that it is never
// taken for a code that does not exist.
std::optional<std::vector<fb::Value>> FilaCodigo(TDMFactu& dm, const QStringList& sql, const fb::Value& codigo);

// The entry of a table of coded columns whose Columna names the column (trimmed, any case); null
// when the column is not coded.
template <class Entrada, std::size_t N>
const Entrada* EntradaColumna(const Entrada (&tabla)[N], const QString& columna) {
    const QString c = columna.trimmed().toUpper();
    for (const Entrada& e : tabla)
        if (c == QLatin1String(e.Columna)) return &e;
    return nullptr;
}
