// The tabs of the touch counter: the list of "SOLAPAS" rows of Configuracion (or, while none is
// stored, the visible article families), their renaming across every article's family and their
// removal. Saving the list and its renames is one transaction: a failure leaves the list and the
// articles as they were.
#pragma once

#include <QString>
#include <vector>

namespace fb {
class Attachment;
}

struct TSolapa {
    QString ValorItem;     // the tab's name
    QString AnteriorItem;  // its name when the list was read; empty for a tab added since
};

struct TArticuloSolapa {
    QString CodigoArticulos, Denominacion;
};

namespace Solapas {

inline const QString kSolapas = QStringLiteral("SOLAPAS");

// The stored tabs in name order or, with none stored, the families of visible, not obsolete
// articles other than blank and "Z".
std::vector<TSolapa> CargaSolapas(fb::Attachment& db);
// The articles of a tab.
std::vector<TArticuloSolapa> ArticulosDe(fb::Attachment& db, const QString& Familia);
// The tab of an article; empty when the article does not exist.
QString FamiliaDeArticulo(fb::Attachment& db, const QString& CodigoArticulos);
// A tab removed at once: its articles lose their family and its row goes.
void BorraSolapa(fb::Attachment& db, const QString& Familia);
// The list stored in its order and every renamed tab's articles moved to the new name.
void GuardaSolapas(fb::Attachment& db, const std::vector<TSolapa>& Lista);

}  // namespace Solapas
