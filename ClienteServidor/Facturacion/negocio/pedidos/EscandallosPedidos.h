// An order's lines and the bills of materials they came from: the texts of the order's lines
// written back into the bill-of-materials rows of its products, and the listing of the order's
// products for bill-of-materials work ("LISTADO ESCANDALLO EN ORIGEN") with the observations of its
// technical sheets.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

class EscandallosPedidos : public negocio::ServicioModulos<EscandallosPedidos> {
public:
    using ServicioModulos::ServicioModulos;

    // The order's lines other than text lines ("$") and articles containing an "A", in key order,
    // give their texts, one by one, to the bill-of-materials rows of the products those lines came
    // from, in product and key order; rows of other products are never written. Stops at the end
    // of either list. One transaction; the rows written, or the failure thrown with none.
    int RecuperaTextos(double Documento);

    // What the listing's headings show of the order.
    struct TPedido {
        double Documento = 0, DocumentoOrigen = 0;
        QString Pedido;
        QDate FechaPedido, FechaEntrega;
    };
    // The listing of the products of the order, or of the quote it came from when it has one, and
    // the observations of its technical sheets after the totals. Reads the first row for the
    // customer heading; a failed read throws.
    static void PreparaListado(IBQReportGet& Listado, fb::Attachment& Db, const TPedido& Pedido,
                               const QString& Empresa);
    // The observations of the technical sheets, each followed by 13 spaces.
    static QStringList ObservacionesTecnicas(fb::Attachment& Db, const TPedido& Pedido);
};
