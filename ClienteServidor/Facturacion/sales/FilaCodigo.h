// The header's code look-ups shared by the sales and order screens: the row a code selects in its
// table, and a column's entry in a screen's table of coded columns.
#pragma once

#include <QString>
#include <cstddef>

// FilaCodigo, the row a code selects, is read by the sales service.
#include "ClienteServidor/Facturacion/negocio/ventas/CodigosCabeceraVentas.h"

// The entry of a table of coded columns whose Columna names the column (trimmed, any case); null
// when the column is not coded.
template <class Entrada, std::size_t N>
const Entrada* EntradaColumna(const Entrada (&tabla)[N], const QString& columna) {
    const QString c = columna.trimmed().toUpper();
    for (const Entrada& e : tabla)
        if (c == QLatin1String(e.Columna)) return &e;
    return nullptr;
}
