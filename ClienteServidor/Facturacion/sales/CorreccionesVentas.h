// What the corrections of the sales screen write on the current document: the lines of invoicing
// to origin, the repair-order link, the customer's name on this document and the delivery-note
// date. Each is one transaction: a failure keeps nothing of it, rereads the datasets and throws.
#pragma once

#include <QDate>
#include <QString>

#include "ClienteServidor/Facturacion/negocio/ventas/CorreccionesDocumentoVentas.h"

class TDMFactu;

namespace ventas {

// The repair order as stored: the series character, then characters 2 to 6 of the answer
// zero-padded on the left to five ("A12" -> "A00012", "A1234567" -> "A12345").
QString NormalizaOrdenOrigen(const QString& Respuesta);

// The delivery-note date of a day and month ("ddmm") in the working period's year; invalid when
// that day does not exist.
QDate FechaAlbaranPeriodo(const QString& DiaMes, const QString& Periodo);

using TFacturaOrigen = CorreccionesDocumentoVentas::TFacturaOrigen;

class CorreccionesVentas {
public:
    explicit CorreccionesVentas(TDMFactu& factu);

    // Appends to the current header the lines of the sales order of its customer reference (no
    // quantities) and, for what was invoiced for that reference on earlier dates, two blank lines
    // and a deduction line per VAT class (class 2 first). The number of lines appended; 0 without
    // a reference.
    int FacturaOrigen(const TFacturaOrigen& Datos);
    // The header's Pedido takes the order and every repair order of that number the header's
    // invoice number.
    void AplicaOrdenOrigen(const QString& Orden);
    void CambiaNombre(const QString& Denominacion);
    void CambiaFechaAlbaran(const QDate& Fecha);

private:
    TDMFactu& f_;
};

}  // namespace ventas
