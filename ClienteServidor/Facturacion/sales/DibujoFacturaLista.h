// The built-in invoice design of the list form, drawn on recorded pages: the page header with the
// company, the invoice's number, date, customer, tax identifier and page number and the column
// titles; the lines grouped per delivery note ("Albarán:", "Fecha:") with each note's subtotal;
// "TOTAL" with the invoice's total after the last group; the page footer with the company's
// contact and the payment method.
#pragma once

#include <QString>

struct DatosListaFactura;
class TDocumentoImpreso;

namespace dibujofactura {

// Amounts as the design shows them: two decimals, thousands points.
QString Importe(double valor);

// Appends the invoice's pages to the document; the page counter starts at 1. The number of pages
// drawn.
int Dibuja(TDocumentoImpreso& Documento, const DatosListaFactura& Datos);

}  // namespace dibujofactura
