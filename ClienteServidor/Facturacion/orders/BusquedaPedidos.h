// The searches of the sales order screen: the document search of each kind (its statement, with
// what the user types reaching it only as the parameters InValor1 to InValor3, its titles, caption
// and widths, and where the choice goes) and the search a line column opens while it is edited.
#pragma once

#include <QString>
#include <optional>

#include "IBObjetos/ui/TBuscar.h"

class TDMFactu;
namespace fb {
class Attachment;
}

namespace pedidos {

// The document search of one screen kind.
struct TBusquedaDocumento {
    TBuscar Registro;      // for THBuscar: statement, titles, caption, widths, "Cualquiera"
    int TipoBusqueda = 0;  // set after a choice; 0 leaves it as it was (models)
};

class BusquedaPedidos {
public:
    // The search of a screen kind (0 to 9) on that database; nothing for the kinds without one
    // (production orders and ceramic-mould models).
    static std::optional<TBusquedaDocumento> Documento(int tipo, fb::Attachment* db);

    // The chosen number, its first 6 characters, into the kind's search field, and TipoBusqueda.
    static void TomaEleccion(int tipo, const TBusquedaDocumento& b, const QString& resultado, TDMFactu& f);

    // The generic search kind a line column opens while its line is edited: articles 2, budget
    // items 64 (89 for ceramic moulds), headings 65, products 29 (76 for ceramic moulds, 55 in the
    // full edition). -1 for the other columns.
    static int TipoBusquedaLinea(const QString& columna, bool moldesCeramicos, bool edicionCompleta);
};

}  // namespace pedidos
