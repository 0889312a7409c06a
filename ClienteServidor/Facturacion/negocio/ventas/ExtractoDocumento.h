// The history shown by the document extract window: the purchase or sales lines of a supplier, a
// customer or an article over the working and the previous period, and the stock movements of an
// article in the period (all warehouses, or one with its transfers), with the printed extract and
// its running position. Every code reaches the SQL as a parameter; a failed read throws.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/TipoPicture.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace ExtractoDocumento {

// The window's modes, chosen by its caption.
enum class Modo {
    Ninguno,
    ComprasProveedor,
    ComprasArticulo,
    ComprasProveedorArticulo,
    VentasCliente,
    VentasArticulo,
    VentasClienteArticulo,
    AnticipoCliente,
    ExtractoArticulo,
};
Modo ModoDeTitulo(const QString& Titulo);
bool EsCompras(Modo m);
bool EsVentas(Modo m);

// The movement kinds of the kind choice, in its order.
enum class TipoMovimiento { Todos, Compras, Ventas, SalidasAlmacen, Traspases, Regulaciones };
QStringList TextosTipoMovimiento();

// The bounds of a document query. An empty upper article bound means every article.
struct TFiltroExtracto {
    qint32 TerceroD = 0, TerceroH = 9999999;
    QString ArticuloD, ArticuloH = QStringLiteral("zzzzzzzzz");
    QString Periodo;  // the working period: the previous one is shown too
    std::optional<qint32> Referencia;  // the customer reference of the advance mode
};
// The filter of a mode from the inputs the callers leave.
TFiltroExtracto Filtro(Modo m, qint32 Proveedor, qint32 Cliente, const QString& Articulo, const QString& Periodo,
                       std::optional<qint32> Referencia = std::nullopt);

SentenciaSQL ConsultaCompras(const TFiltroExtracto& f, bool RecientesPrimero);
SentenciaSQL ConsultaVentas(const TFiltroExtracto& f, bool RecientesPrimero);
// The movements of the article: of every warehouse when Almacen is 0 or the company has fewer
// than two, otherwise of that warehouse with its transfers.
SentenciaSQL ConsultaMovimientos(const QString& Articulo, const QString& Periodo, qint32 Almacen, int NumeroAlmacenes,
                                 TipoMovimiento Tipo);

std::vector<filas::Fila> Lee(fb::Attachment& Db, const SentenciaSQL& s);

// The display format of the units by the units picture ("" for five or six decimals).
QString FormatoUnidades(TTipoPicture Unidades);
// A number shown with a format of the system ("##,###,##0", "###,##0.00", ...): decimal comma and
// thousands point; zero is blank where Ceros is false.
QString Formatea(double Valor, const QString& Formato, bool Ceros = true);
// The running position after each movement.
std::vector<double> Posiciones(const std::vector<double>& Unidades);

// The printed article extract ("EXTRACTO ARTICULO") over the statement s, its own query on Db.
void PreparaListado(IBQReportGet& Listado, fb::Attachment& Db, const SentenciaSQL& s, const QString& Articulo,
                    const QString& Denominacion, const QString& Almacen, const QString& Periodo, const QString& Empresa);

}  // namespace ExtractoDocumento
