// The masters hub's own reads and writes: the statements its shared lists open on, the one-off
// reads behind its tools (an account's data, a customer's risk, a code in use) and the writes of
// its commands (a laboratory product deleted, patients moved, the stock rows rebuilt, the work
// rows of the long-texts listing). Each runs in a transaction of its own on the connection it is
// given and throws on failure.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class GraficosProcesos;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace consultas {

// ---- statements of the shared lists

// One article by code (parameter InCodigoAzulejo), and the empty one a new card starts from.
SentenciaSQL SentenciaArticulo(const QString& Codigo);
SentenciaSQL SentenciaArticuloVacio();
// The articles filter's first lines; the caller adds its conditions.
SentenciaSQL SentenciaFiltroArticulos();
// One account by code.
SentenciaSQL SentenciaCuenta(const QString& CodigoCuentas);
// The visible clinics with delivery notes to invoice in the period, from ClinicaActual on.
SentenciaSQL SentenciaClinicasPorFacturar(const QString& Periodo, const QString& ClinicaActual);
// The work rows of one run of the long-texts listing, in the order they went in.
SentenciaSQL SentenciaPartidas(qint32 Usuario);
// The shared per-warehouse dataset closed, its transaction rolled back and started again, and
// left on an article's rows per warehouse in the period: it binds :CodigoArticulos from its
// master when the form opens it.
void PreparaMultiAlmacen(fb::DataSet& MultiAlmacen, const QString& Periodo);

// The list's read transaction ended (it only read, so it commits) and started again, the
// dataset closed first.
void ReiniciaLectura(fb::DataSet& Conjunto);
// A list that only read, closed and its transaction rolled back.
void CierraLectura(fb::DataSet& Conjunto);

// ---- reads

// The first row of a select, read in a transaction of its own that is rolled back; empty when
// there is none.
std::vector<fb::Value> PrimeraFila(fb::Attachment& Db, const SentenciaSQL& Sentencia);

// What "Datos al portapapeles" copies of an account.
struct DatosCuenta {
    QString Nif, Denominacion, Direccion, Postal, Poblacion, ClaveVia, Numero;
    QString EntidadBanco, SucursalBanco, DigitoControl, CuentaBanco, Provincia;
};
std::optional<DatosCuenta> LeeDatosCuenta(fb::Attachment& Db, const QString& CodigoCuentas);

// PrControlRiesgo of a customer, as texts; empty texts when the procedure gives no row.
struct RiesgoCliente {
    QString Albaranes, Facturas, Remesas;
};
RiesgoCliente LeeRiesgoCliente(fb::Attachment& Db, qint64 Cliente);

// Some row of Tabla has Codigo in Columna (names are the caller's own, never typed).
bool CodigoEnUso(fb::Attachment& Db, const QString& Tabla, const QString& Columna, const QString& Codigo);
// Some sales line sells the laboratory product.
bool ProductoConDocumentos(fb::Attachment& Db, const QString& Producto);

// ---- writes

// A laboratory product's bill of materials and its articles, deleted together or not at all.
void BorraProducto(fb::Attachment& Db, const QString& Producto);
// Every patient of clinic Origen moved to Destino.
void MuevePacientes(fb::Attachment& Db, const QString& Origen, const QString& Destino);
// The article's stock row rebuilt for the period (prStockArticulo).
void RehaceStockArticulo(fb::Attachment& Db, const QString& Articulo, const QString& Periodo);

// The article's warehouse rows rebuilt for the period, and the two totals the per-warehouse form
// compares: the sum of the warehouses and the article's own stock.
struct StocksAlmacenes {
    double SumaMulti = 0;
    double Actuales = 0;
};
StocksAlmacenes RehaceMultiAlmacen(fb::Attachment& Db, const QString& Articulo, const QString& Periodo);

// The work rows of the long-texts listing for user Usuario: one row per text line of each long
// text article ('Pa'), its code on the first, texts of kind Tipo read from the picture store ("Partidas", "PartidasIn",
// "PartidasFr"). All or nothing.
void GrabaPartidas(fb::Attachment& Db, GraficosProcesos& Graficos, qint32 Usuario, const QString& Tipo);
// The user's work rows emptied again.
void BorraPartidas(fb::Attachment& Db, qint32 Usuario);

}  // namespace consultas
