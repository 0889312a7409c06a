// The inventory listing: the stock procedures fill the work table Inventario with the rows of one
// run, tagged by a run number from the generator GeInventario (so that two workstations listing at
// once never share or delete each other's rows); the rows are read back grouped, printed, and
// deleted whatever happened. Every typed bound reaches the SQL as a parameter.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TipoPicture.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace InventarioStock {

enum class TipoListado { Permanente, EntreFechas };
enum class Agrupacion { SinAgrupar, PorFamilia, PorProveedor };
// In the order of the "Orden" choice.
enum class Orden { Articulos, Familia, Referencia, Proveedor, Ubicacion, Denominacion, Formato, Color, Calidad, Tipo };
enum class FiltroUnidades { Todos, SoloConStock, SoloNegativos };
enum class ColumnasListado { Todas, SoloActuales, ActualesImporte, InicialesActualesImporte };

struct TFiltroInventario {
    QString ArticuloD, ArticuloH, FamiliaD, FamiliaH, ReferenciaD, ReferenciaH;
    qint32 ProveedorD = 1, ProveedorH = 999999;
    QString FechaD, FechaH;  // day and month, "ddmm" or "dd/mm"; empty: 01/01 and 31/12
    qint32 Almacen = 0;      // 0: every warehouse
    QString NombreAlmacen;
    // The tile choices, empty for "Todos"; only with the tile option.
    QString Formato, Calidad, Color, TipoAzulejo;
    TipoListado Tipo = TipoListado::Permanente;
    Agrupacion Agrupar = Agrupacion::SinAgrupar;
    Orden Ordenar = Orden::Articulos;
    FiltroUnidades Unidades = FiltroUnidades::Todos;
    ColumnasListado Columnas = ColumnasListado::Todas;
    QString Periodo;
    bool Textil = false, Azulejo = false;
};

// A run number no other run has: the next value of GeInventario (committed).
qint32 NuevaEjecucion(fb::Attachment& Db);

// The date of a "from" or "to" day and month in the period; a bad date throws with the system's
// message.
QDate FechaDesde(const QString& DiaMes, const QString& Periodo);
QDate FechaHasta(const QString& DiaMes, const QString& Periodo);

// The run's rows written by the stock procedure of the listing type and warehouse (committed).
void LlenaInventario(fb::Attachment& Db, const TFiltroInventario& Filtro, qint32 Usuario);
// The run's rows deleted (committed).
void BorraInventario(fb::Attachment& Db, qint32 Usuario);
// The rows of a run there are.
int FilasInventario(fb::Attachment& Db, qint32 Usuario);

// The order the "Orden" choice shows once the grouping has forced its own.
Orden OrdenTrasAgrupar(const TFiltroInventario& Filtro);
// The grouped query of the run's rows.
SentenciaSQL Consulta(const TFiltroInventario& Filtro, qint32 Usuario);
// Whether a row of current units Unidades is printed.
bool LineaVisible(FiltroUnidades Unidades, double UnidadesA);
// The heading's two condition lists; the supplier's name is read when both bounds name one.
QStringList CondicionesA(fb::Attachment& Db, const TFiltroInventario& Filtro);
QStringList CondicionesB(const TFiltroInventario& Filtro);
// The title of the listing type.
QString Titulo(TipoListado Tipo);

// The listing ready for its output: its own query on Db over the run's rows, the columns, the
// heading, and the events that fill names and skip rows. Unidades is the units picture.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroInventario& Filtro, qint32 Usuario,
             const QString& Empresa, TTipoPicture Unidades);

// A whole run: a new run number, the rows, the listing through EligeSalida (false: nothing
// printed) and Imprime, and the rows deleted however it ended. A failure propagates after the
// clean-up. Gives the order the choice should show afterwards.
struct TEjecucionInventario {
    qint32 Usuario = 0;
    Orden OrdenFinal = Orden::Articulos;
    bool Impreso = false;
};
TEjecucionInventario Ejecuta(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroInventario& Filtro,
                             const QString& Empresa, TTipoPicture Unidades,
                             const std::function<bool(IBQReportGet&)>& EligeSalida);

}  // namespace InventarioStock
