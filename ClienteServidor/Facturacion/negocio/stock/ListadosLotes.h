// The lot listings: which sales lines carry a lot made in production, the purchase and sales lines
// with a lot in one listing, the margin per article over some days of the period (whose procedure
// also stores the last purchase price on the sales lines it reads), a bar's takings by part of the
// day, the units bought and sold per expiry date, and the materials consumed per lot produced.
// Every bound goes in as a parameter; a date the server does not take fails the listing.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace ListadosLotes {

// The lot-control page.
struct TFiltroControl {
    QString ArticuloD, ArticuloH;
    QString ClienteD, ClienteH;            // whole numbers
    QString FechaVentasD, FechaVentasH;    // full dates
    QString LoteD, LoteH;                  // sales lots
    QString ProveedorD, ProveedorH;        // whole numbers, may be empty
    QString LoteProveedorD, LoteProveedorH;  // material lots
    QString FechaComprasD, FechaComprasH;  // full dates, purchases and production
    QString Orden;                         // "Articulo", "Codigo", "Lote", "Fecha"
};

// The yield page; the supplier bounds are the lot-control page's, which the procedure ignores.
struct TFiltroRendimiento {
    QString ArticuloD, ArticuloH, FamiliaD, FamiliaH;
    QString FechaD, FechaH;  // day and month
    QString ClienteD, ClienteH, ProveedorD, ProveedorH;
    QString Orden;  // "Articulos", "Beneficio", "Porcentaje"
    QString Periodo;
};

struct TFiltroCaducidad {
    QString ArticuloD, ArticuloH, FechaD, FechaH, FamiliaD, FamiliaH;
    QString Orden;  // "Articulos", "Fechas"
};

struct TFiltroResumen {
    QString ProductoD, ProductoH, LoteD, LoteH, FechaD, FechaH, MaterialD, MaterialH;
};

SentenciaSQL SentenciaProduccion(const TFiltroControl& f);
SentenciaSQL SentenciaComprasVentas(const TFiltroControl& f);
SentenciaSQL SentenciaRendimiento(const TFiltroRendimiento& f);
SentenciaSQL SentenciaVentasHoras(const QString& FechaD, const QString& FechaH, const QString& Periodo);
SentenciaSQL SentenciaCaducidad(const TFiltroCaducidad& f);
SentenciaSQL SentenciaResumen(const TFiltroResumen& f);

// Whether a sales line's lot was made in production within the purchase dates and, when given,
// the supplier and material-lot ranges. A failed read throws.
bool LoteProducido(fb::Attachment& Db, const QString& Lote, const TFiltroControl& f);
// The production date of a lot, "dd/mm/yy", or empty when production does not know it.
QString FechaProduccion(fb::Attachment& Db, const QString& Lote);

// Each listing ready for its output choice: own query on Db, columns, title, conditions and events.
void PreparaProduccion(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroControl& f, const QString& Empresa,
                       const QString& Periodo);
void PreparaComprasVentas(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroControl& f, const QString& Empresa,
                          const QString& Periodo);
void PreparaRendimiento(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroRendimiento& f,
                        const QString& Empresa);
void PreparaVentasHoras(IBQReportGet& Listado, fb::Attachment& Db, const QString& FechaD, const QString& FechaH,
                        const QString& Periodo, const QString& Empresa);
void PreparaCaducidad(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroCaducidad& f, const QString& Empresa,
                      const QString& Periodo);
void PreparaResumen(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroResumen& f, const QString& Empresa,
                    const QString& Periodo);

}  // namespace ListadosLotes
