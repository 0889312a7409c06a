// The VAT-rate texts of documents printed with the rates of an earlier date: the design's own
// short texts that are only a rate ("16", "16%", "7 %") are changed, any other text stays. Order,
// delivery-note and purchase-order printers share them, so they sit below all of those areas.
#pragma once

#include <QDate>
#include <QString>

class TIBReportDocGet;

namespace pedidos {

// A printed VAT-rate text of an order dated before 1 September 2012: "21" becomes "18" and "10"
// becomes "8". Only a text that is a rate ("21", "21%", "10 %") changes; any other stays.
QString TextoIvaPedido(const QString& Texto, const QDate& FechaPedido);
// The same for delivery notes and purchase orders printed in rate stage 2 of the period:
// "16" becomes "18" and "7" becomes "8".
QString TextoIvaTramo(const QString& Texto, int TramoPeriodo);
// A delivery-note or purchase-order printer's text event on TextoIvaTramo, with the stage of the
// working period as it is when each text prints.
void ConectaTextosIvaTramo(TIBReportDocGet& r);

}  // namespace pedidos
