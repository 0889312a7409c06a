// Complements and additives of a counter work line. A complement is a preparation note written into
// the first blank of the line's five complement fields; the complements offered are the articles of
// the line's article group (Aduana) marked Estadistica "Si". An additive is a line of its own
// without price, "con " and the additive's name, after a composed product.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"

namespace fb {
class Attachment;
}

// An article offered on the complements or additives page.
struct TArticuloPagina {
    QString Codigo;
    QString Denominacion;
};

namespace Complementos {

inline const QString kAplicado = QStringLiteral("Complemento Aplicado Satisfactoriamente ...");
inline const QString kAditivo = QStringLiteral("Ad");

// The complement group of an article: its Aduana as an integer; 0 when empty, not a number or the
// article is absent.
int Grupo(fb::Attachment& db, const QString& Articulo);
// The complements of a group, in the database's order.
std::vector<TArticuloPagina> DelGrupo(fb::Attachment& db, int Grupo);
// The name of an article (empty when absent).
QString Denominacion(fb::Attachment& db, const QString& Articulo);
// Nombre into the first blank complement of the line; false when all five are filled.
bool AplicaComplemento(fb::Attachment& db, double Primario, const QString& Nombre);

// The additive articles: visible, not obsolete, by weight order.
std::vector<TArticuloPagina> Aditivos(fb::Attachment& db);
// The additive's line at Destino: "con " and the first 30 characters of Nombre, 1 unit, no amounts;
// the table's diners when a table is chosen. Its key.
double AplicaAditivo(fb::Attachment& db, const TDestinoLinea& Destino, const QString& Articulo, const QString& Nombre);

}  // namespace Complementos
