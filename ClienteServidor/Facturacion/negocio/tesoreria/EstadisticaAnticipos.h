// The advances statistics: the bank and cash movements that carry a customer reference, for a range
// of customers and dates and optionally one reference, and the references a customer range offers.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace EstadisticaAnticipos {

// One entry of the reference combo: its caption and its value.
struct TReferencia {
    QString Denominacion, Valor;
};
// "Todas" with value "Todos", then the references of the customers from ClienteD to ClienteH by
// name. A failed read throws.
std::vector<TReferencia> Referencias(fb::Attachment& Db, qint32 ClienteD, qint32 ClienteH);

struct TFiltroAnticipos {
    QString ClienteD, ClienteH;  // as typed
    QString FechaD, FechaH;      // "dd/mm/yy"
    QString Referencia;          // the chosen value; "Todos" or empty: every reference
};
// The movements of the filter, in the database's order. Customers are bound as whole numbers and
// dates as dates; a date that is none throws fb::Error.
SentenciaSQL Consulta(const TFiltroAnticipos& Filtro);

// The listing ready for its output choice, on its own query.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroAnticipos& Filtro, const QString& Empresa,
             const QString& Periodo);

}  // namespace EstadisticaAnticipos
