// The saved layouts of the goods-receipt grids (kind "PARRILLA", keys "BCOMPRASCABCOMPRAS" and
// "BCOMPRASLINCOMPRAS"), in the same stored form as every other grid's, for grids whose columns
// are named by a list of fields.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"

class QTableWidget;

namespace ParrillasCompras {

inline const QString kCabecera = QStringLiteral("BCOMPRASCABCOMPRAS");
inline const QString kLineas = QStringLiteral("BCOMPRASLINCOMPRAS");

// The columns as the user sees them: in the header's order, with its widths and hidden ones.
std::vector<ColumnaParrilla> DeTabla(const QTableWidget& Tabla, const QStringList& Campos);
// Orders, sizes and hides the grid's columns after the layout; a saved field the grid lacks is
// skipped. False, the grid untouched, when it names none of them.
bool Aplica(QTableWidget& Tabla, const QStringList& Campos, const std::vector<ColumnaParrilla>& Columnas);
// The stored layout applied; false when there is none or it cannot be used (logged).
bool Carga(QTableWidget& Tabla, const QStringList& Campos, const QString& Clave);
// Stores the present layout in place of the earlier one; the user is told either way.
bool Graba(const QTableWidget& Tabla, const QStringList& Campos, const QString& Clave);

}  // namespace ParrillasCompras
