// The single purchase lines of the article purchase statistics screen: the detail list of the
// lines in the first page's ranges ("ARTICULO COMPRAS DETALLE"), and the lines of one supplier
// delivery-note number, which the screen calls the registration of the truck that brought the
// goods ("ARTICULOS EN COMPRAS"), chosen among the numbers found in the second page's ranges.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/compras/EstadisticaComprasArticulos.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace DetalleLineasCompras {

// The lines in the ranges, in the order the database gives them.
SentenciaSQL Detalle(const EstadisticaComprasArticulos::TFiltro& f);
// The stored document date "ddmm" as the list prints it ("dd/mm").
QString TextoFecha(const QString& FechaDocumento);
// The detail list ready for its output choice, on its own query.
void PreparaDetalle(IBQReportGet& Listado, fb::Attachment& Db, const EstadisticaComprasArticulos::TFiltro& f,
                    const QString& Empresa);

// The ranges of the registration page. Only documents with an invoice date in the range count.
struct TFiltroMatricula {
    QString ArticuloD, ArticuloH = EstadisticaComprasArticulos::kHasta;
    QString FamiliaD, FamiliaH = EstadisticaComprasArticulos::kHasta;
    qint32 ProveedorD = 1, ProveedorH = 999999;
    QString FechaD = QStringLiteral("01/01"), FechaH = QStringLiteral("31/12");  // "dd/mm" of the period
    QString Periodo;
    QString Matricula;  // empty: the lines without a supplier delivery-note number
};

// The distinct supplier delivery-note numbers of the ranges, as the database gives them.
SentenciaSQL Matriculas(const TFiltroMatricula& f);
QStringList LeeMatriculas(fb::Attachment& Db, const TFiltroMatricula& f);
// The lines of the chosen number.
SentenciaSQL ArticulosMatricula(const TFiltroMatricula& f);
void PreparaMatricula(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroMatricula& f, const QString& Empresa);

}  // namespace DetalleLineasCompras
