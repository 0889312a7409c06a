// What the observations window of the sales and order screens reads: the weight of a document's
// lines, the values already used in an export column, a document's signature, and the lists of the
// treasury data window. Reads only, each in a transaction of its own ended by rollback; a failed
// read throws.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace fb {
class Attachment;
}

namespace ObservacionesVentas {

// The sum of Peso of the lines of the sales document (or, with pedido, of the sales order); 0
// without lines.
double SumaPeso(fb::Attachment& db, bool pedido, double Documento);
// The distinct non-blank values of the export column the window's tag names (1 CondicionVenta,
// 2 CondicionEntrega, 3 FormaEnvio, 4 EmpresaTte, 5 PuertoSalida, 6 PuertoDestino); none for
// another tag.
QStringList ValoresExportacion(fb::Attachment& db, int tag);
// The signature's points of the document, its rows joined in order.
QString TextoFirma(fb::Attachment& db, double Documento);

// Code and name, trimmed, in code order: the treasury accounts (VBanco) and the payment methods.
using Lista = std::vector<std::pair<QString, QString>>;
Lista Bancos(fb::Attachment& db);
Lista FormasPago(fb::Attachment& db);
// The treasury account of a payment method; empty when the method is not found.
QString TesoreriaFormaPago(fb::Attachment& db, qint32 FormaPago);

}  // namespace ObservacionesVentas
