// The supplier and article cards opened from the goods-receipt screen for a code that does not
// exist: the shared dataset the card works on is left on a new row with the typed code, as the
// cards expect when they are opened for a new record.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class AltasFichasCompras : public negocio::ServicioModulos<AltasFichasCompras> {
public:
    using ServicioModulos::ServicioModulos;

    // The accounts dataset empty on suppliers, a new row with the code.
    void PreparaProveedor(qint32 Codigo);
    // The articles dataset empty, a new row with the code; a code of the length of the article
    // root is taken as a root and becomes the next free code under it. Gives back the code used.
    QString PreparaArticulo(const QString& Codigo);
    // Whether the card saved the code (what the card left in the search fields first).
    bool ExisteProveedor(qint32 Codigo);
    QString ArticuloGrabado(const QString& Codigo);
};
