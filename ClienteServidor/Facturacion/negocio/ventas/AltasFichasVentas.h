// The customer and article cards opened from the sales and order headers for a code that does not
// exist: the shared dataset the card works on is left on a new row with the typed code, as the
// cards expect when they are opened for a new record; and whether the card saved it.
#pragma once

#include <QString>

class TDMFactu;

namespace AltasFichasVentas {

// The accounts dataset empty on customers, a new row with the code (when above 0).
void PreparaCliente(TDMFactu& f, qint64 Codigo);
// The articles dataset empty, a new row with the code; a code of the length of the article root
// (the company's RaizArticulo) is taken as a root and becomes the next free code under it. Gives
// back the code used.
QString PreparaArticulo(TDMFactu& f, const QString& Codigo, int RaizArticulo);
// Whether the article exists; a failed read throws.
bool ExisteArticulo(TDMFactu& f, const QString& Codigo);

}  // namespace AltasFichasVentas
