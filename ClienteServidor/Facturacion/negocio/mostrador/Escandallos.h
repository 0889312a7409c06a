// A product line of the counter developed into its kit: one work line per component of its bill of
// materials (Escandallos), units times the product's. A product with a price is charged itself and
// its components go at price 0; one without price gives each component its own tariff price and
// discount. All the lines or none: one transaction.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"

namespace fb {
class Attachment;
}

namespace Escandallos {

inline const QString kErrorDesarrollo = QStringLiteral("Error al Desarrollar Escandallo ...");

// How the component lines are priced.
struct TPrecioComponentes {
    bool IvaIncluido = false;  // IvaIncluidoLV: the tariff price includes VAT
    int Decimales = 2;         // price decimals of the net price
    double Iva[5] = {};        // the company's rates Iva1 to Iva5
};

inline const QString kConfirmaDesarrollo =
    QStringLiteral("Articulo Detectado como Producto, Confirma el Desarrollo ...");

// Whether the article is a product (Producto "Si") whose kit can be developed.
bool EsProducto(fb::Attachment& db, const QString& Articulo);

// Develops the product line Linea (written) of the article Producto at Id: the number of component
// lines written. A failure throws with nothing written.
int Desarrolla(fb::Attachment& db, const TIdentidadTicket& Id, const TLineaTicket& Linea, const QString& Producto,
               const TPrecioComponentes& Precios);

}  // namespace Escandallos
