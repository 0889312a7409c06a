// The computed fields an order's printed design may name: sums of its lines' square metres, boxes,
// pallets, weight, pieces and units per stage, and its gross weight. On a document with a proforma,
// quote, order or reservation number the square metres, pieces, kilos and linear metres are the
// units of that stage of the lines of that factor. Reads only.
#pragma once

#include <QString>
#include <QVariant>

#include "ClienteServidor/Facturacion/negocio/pedidos/NumerosPedido.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class CamposCalculadosPedidos : public negocio::ServicioModulos<CamposCalculadosPedidos> {
public:
    using ServicioModulos::ServicioModulos;

    // The value of a computed field (name compared upper-cased) of the document into Valor: a
    // number, or an empty text for a sum over no line. False, Valor untouched, for a name it does
    // not know or a stage sum of a document without stage numbers. Numeros are the document's own.
    // A failed read throws.
    bool Valor(const QString& Campo, double Documento, const TNumerosPedido& Numeros, QVariant& Valor);
};
