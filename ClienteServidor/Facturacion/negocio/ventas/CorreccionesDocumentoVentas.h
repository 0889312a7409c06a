// The reads and writes of the sales screen's corrections beyond its own datasets: what invoicing
// to origin copies and deducts, and the repair order linked to the invoice. They run in the
// transaction of the command that corrects (the screen's dataset's), which decides.
#pragma once

#include <QString>
#include <vector>

#include "IBObjetos/db/Value.h"

class TDMFactu;
namespace fb {
class Transaction;
}

namespace CorreccionesDocumentoVentas {

// An order line as invoicing to origin copies it.
struct TLineaPedido {
    QString Articulo, Denominacion, Texto, TipoIva;
    fb::Value Precio, Descuento, Iva;
};

// The lines of the order of the customer reference (none when no order has it), in key order, and
// the VAT-class 1 and 2 bases of the reference's invoices strictly before FechaFra: this one and
// those of its day are not deducted. A failed read throws.
struct TOrigen {
    std::vector<TLineaPedido> Lineas;
    double Base1 = 0, Base2 = 0;
};
TOrigen LeeOrigen(fb::Transaction& t, qint32 Referencia, const fb::Value& FechaFra);

// The repair order Orden takes the invoice's number.
void EnlazaOrden(fb::Transaction& t, const QString& Orden, const QString& Factura);

// What invoicing to origin needs besides the current header.
struct TFacturaOrigen {
    QString Periodo;
    QString ArticuloCertificacion;  // the deduction lines' article; empty: "$"
    double Iva1 = 0, Iva2 = 0;      // the company rates of classes 1 and 2
};

// Appends to the sales screen's current header (its header and lines datasets) the lines of the
// sales order of its customer reference (no quantities) and, for what was invoiced for that
// reference on earlier dates, two blank lines and a deduction line per VAT class (class 2 first),
// all in one stretch of the lines' transaction: all of them or none. The number of lines
// appended; 0 without a reference. Without a header on screen it throws.
int FacturaOrigen(TDMFactu& f, const TFacturaOrigen& Datos);

}  // namespace CorreccionesDocumentoVentas
