// The price history of the inventory form: the purchase or the sales lines of a range of articles
// and of suppliers or customers between two days of the period, one printed line per document
// line, grouped by article. A document counts by its invoice date once invoiced, by its delivery
// note date otherwise.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace TablasPreciosArticulos {

struct TFiltro {
    bool Compras = true;            // "Compras" or "Ventas"
    QString ArticuloD, ArticuloH;
    QString CodigoD, CodigoH;       // supplier or customer codes, as typed
    QString FechaD, FechaH;         // day and month
    QString Periodo;
};

SentenciaSQL Sentencia(const TFiltro& f);

// The listing ready for its output choice: its own query on Db, the columns, title and conditions.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TFiltro& f, const QString& Empresa);

}  // namespace TablasPreciosArticulos
