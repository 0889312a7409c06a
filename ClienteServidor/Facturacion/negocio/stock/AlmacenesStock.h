// The warehouses the stock screens offer in their choices, by code, and the tile attributes of the
// inventory's choices. A failed read throws.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fb {
class Attachment;
}

namespace AlmacenesStock {

struct TAlmacen {
    qint32 Codigo = 0;
    QString Denominacion;
};

// Every warehouse, ordered by its code.
std::vector<TAlmacen> Almacenes(fb::Attachment& Db);
// The names of the tile attributes of one kind ('FOR', 'CAL', 'COL'), by name.
QStringList AtributosAzulejo(fb::Attachment& Db, const QString& Tipo);
// Every distinct non-blank article kind, in order.
QStringList TiposArticulo(fb::Attachment& Db);

}  // namespace AlmacenesStock
