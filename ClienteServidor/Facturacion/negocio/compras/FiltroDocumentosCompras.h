// The statements of the purchase documents filter: delivery notes and entries of the period
// (CabCompras with its totals row) and purchase orders of any period, built from the filter's
// ranges and marks. Every typed value travels as a parameter, so nothing the user types reaches
// the text. The goods-receipt and purchase-order screens put the statement into their header
// dataset; the reads here serve the tests and the picking of one document.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"

// The entries page, as its fields hold it. A document-number range with one end empty takes the
// other end's default ("000001", "Z99999"); with both empty it filters nothing. The supplier's
// from-code counts as 0 when empty and an empty to-code sets no upper limit.
struct TFiltroEntradasCompras {
    QString EntradaD, EntradaH, AlbaranD, AlbaranH;
    QString SuFacturaD, SuFacturaH, SuAlbaranD, SuAlbaranH;  // only the ends given
    QString CodigoD, CodigoH;
    QString FechaEntradaD, FechaEntradaH, FechaAlbaranD, FechaAlbaranH;  // "dd/mm" or "dd/mm/yy"
    double ImporteD = 0, ImporteH = 0;                                   // 0: not given
    // The combos' texts: "Todas", "Si", "No".
    QString Listadas = QStringLiteral("Todas"), Cerradas = QStringLiteral("Todas"), Pagadas = QStringLiteral("Todas"),
            Contabilizadas = QStringLiteral("Todas");
    // "Entrada", "Albarán", "Fecha Entrada", "Fecha Albarán", "Código".
    QString Orden = QStringLiteral("Entrada");
};

// The orders page.
struct TFiltroPedidosCompras {
    QString PedidoD, PedidoH;
    QString CodigoD, CodigoH;
    QString FechaPedidoD, FechaPedidoH;    // "dd/mm" of the period
    QString FechaEntregaD, FechaEntregaH;  // "dd/mm/yy"
    double ImporteD = 0, ImporteH = 0;
    QString Estado = QStringLiteral("Todos");  // "Todos", "Pendientes", "Servidos"
    QString Orden = QStringLiteral("Pedido");  // "Pedido", "Fecha", "Fecha Entrega", "Código"
};

class ModulosDatos;

namespace FiltroDocumentosCompras {

// The defaults of an empty document-number end.
inline const QString kNumeroDesde = QStringLiteral("000001");
inline const QString kNumeroHasta = QStringLiteral("Z99999");

// Both throw fb::Error with "Fecha No Correcta ..." for a date bound that is no date, so that a
// typing error never filters by some other day.
SentenciaSQL Entradas(const TFiltroEntradasCompras& f, const QString& Periodo);
SentenciaSQL Pedidos(const TFiltroPedidosCompras& f, const QString& Periodo);

// The keys (Documento) the statement finds, in its order. A failed read throws.
std::vector<double> Documentos(ModulosDatos& m, const SentenciaSQL& Sentencia);
// The headers of those documents, in that order, in one read; one deleted meanwhile is skipped.
// A failed read throws.
std::vector<TCabeceraCompras> Cabeceras(ModulosDatos& m, const std::vector<double>& Documentos);

}  // namespace FiltroDocumentosCompras
