/*
 * Builds the SQL of the purchase receipts and purchase orders filters. A condition and its bound
 * parameter are added only for each field the user filled in. Each helper appends one line through
 * Con, which ends the line with ":name" and binds that name. Dates are read by FechasCompras
 * against the period, and one that does not read throws kFechaNoCorrecta before any SQL runs.
 * Documentos runs such a statement and collects its Documento column.
 */
#include "ClienteServidor/Facturacion/negocio/FiltroDocumentosCompras.h"

#include <QDate>
#include <limits>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/FechasCompras.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace FiltroDocumentosCompras {

namespace {

// A field of spaces counts as not given.
bool Dado(const QString& t) { return !t.trimmed().isEmpty(); }

// "  and C.Codigo >= " with "InCodigoD" gives the line "  and C.Codigo >= :InCodigoD".
void Con(SentenciaSQL& s, const QString& linea, const char* parametro, const fb::Value& valor) {
    s << linea + QStringLiteral(":") + QLatin1String(parametro);
    s.Parametro(QLatin1String(parametro), valor);
}

void Texto(SentenciaSQL& s, const QString& linea, const char* parametro, const QString& valor) {
    // The trimmed text is bound.
    if (Dado(valor)) Con(s, linea, parametro, fb::Value(valor.trimmed()));
}

// A document-number range: an end left empty takes its default while the other is given.
void Numeros(SentenciaSQL& s, const QString& columna, const char* desde, const char* hasta, const QString& d,
             const QString& h, bool primera) {
    // Both ends empty add nothing. With d "A00010" and h empty, both lines are added, the upper
    // end taking kNumeroHasta.
    if (!Dado(d) && !Dado(h)) return;
    // Only the leading spacing differs with primera; the SQL is the same.
    Con(s, (primera ? QStringLiteral(" and ") : QStringLiteral("  and ")) + columna + QStringLiteral(" >= "), desde,
        fb::Value(Dado(d) ? d.trimmed() : kNumeroDesde));
    Con(s, QStringLiteral("  and ") + columna + QStringLiteral(" <= "), hasta,
        fb::Value(Dado(h) ? h.trimmed() : kNumeroHasta));
}

// A supplier bound as the integer the column holds; a number too big for it is its largest.
qint64 Proveedor(const QString& texto) {
    // Clamped to the column's range: "99999999999" binds 2147483647.
    const double v = FuncionesTexto::TextoToReal(texto);
    constexpr double tope = std::numeric_limits<qint32>::max();
    if (v >= tope) return std::numeric_limits<qint32>::max();
    if (v <= -tope) return std::numeric_limits<qint32>::min();
    return static_cast<qint64>(v);
}

// The lower bound is always added, blank or not; the upper one is added only when given.
void Proveedores(SentenciaSQL& s, const QString& columna, const QString& d, const QString& h) {
    Con(s, QStringLiteral("  and ") + columna + QStringLiteral(" >= "), "InCodigoD", fb::Value(Proveedor(d)));
    if (Dado(h))
        Con(s, QStringLiteral("  and ") + columna + QStringLiteral(" <= "), "InCodigoH", fb::Value(Proveedor(h)));
}

using Lectura = QDate (*)(const QString&, const QString&);

// lee is DelPeriodo or Completa, chosen per column by the caller.
void Fecha(SentenciaSQL& s, const QString& linea, const char* parametro, const QString& valor, const QString& Periodo,
           Lectura lee) {
    if (!Dado(valor)) return;
    const QDate d = lee(valor, Periodo);
    if (!d.isValid()) throw fb::Error(FacturacionCompras::kFechaNoCorrecta);
    Con(s, linea, parametro, fb::Value(d));
}

// An amount of 0 means no bound, so a filter on exactly 0 cannot be expressed.
void Importe(SentenciaSQL& s, const QString& linea, const char* parametro, double valor) {
    if (valor != 0) Con(s, linea, parametro, fb::Value(valor));
}

// "Si" / "No" of a mark combo; "Todas" adds nothing.
void Marca(SentenciaSQL& s, const QString& valor, const QString& si, const QString& no) {
    if (valor == QLatin1String("Si")) s << si;
    if (valor == QLatin1String("No")) s << no;
}

}  // namespace

// CabCompras is joined to TotCompras by the Documento condition added after the filters, and the
// period is always bound.
SentenciaSQL Entradas(const TFiltroEntradasCompras& f, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select C.*, T.Totales from CabCompras C, TotCompras T")
      << QStringLiteral("where C.Documento is not null");
    Numeros(s, QStringLiteral("C.Entrada"), "InEntradaD", "InEntradaH", f.EntradaD, f.EntradaH, true);
    Numeros(s, QStringLiteral("C.Albaran"), "InAlbaranD", "InAlbaranH", f.AlbaranD, f.AlbaranH, false);
    Texto(s, QStringLiteral("  and C.SuFactura >= "), "InSuFacturaD", f.SuFacturaD);
    Texto(s, QStringLiteral("  and C.SuFactura <= "), "InSuFacturaH", f.SuFacturaH);
    Texto(s, QStringLiteral("  and C.SuAlbaran >= "), "InSuAlbaranD", f.SuAlbaranD);
    Texto(s, QStringLiteral("  and C.SuAlbaran <= "), "InSuAlbaranH", f.SuAlbaranH);
    Proveedores(s, QStringLiteral("C.Codigo"), f.CodigoD, f.CodigoH);
    // The receipt-date range filters the FechaFra column.
    Fecha(s, QStringLiteral("  and C.FechaFra >= "), "InFechaEntradaD", f.FechaEntradaD, Periodo,
          FechasCompras::DelPeriodo);
    Fecha(s, QStringLiteral("  and C.FechaFra <= "), "InFechaEntradaH", f.FechaEntradaH, Periodo,
          FechasCompras::DelPeriodo);
    Fecha(s, QStringLiteral("  and C.FechaAlb >= "), "InFechaAlbaranD", f.FechaAlbaranD, Periodo,
          FechasCompras::DelPeriodo);
    Fecha(s, QStringLiteral("  and C.FechaAlb <= "), "InFechaAlbaranH", f.FechaAlbaranH, Periodo,
          FechasCompras::DelPeriodo);
    Importe(s, QStringLiteral("  and T.Totales >= "), "InImporteD", f.ImporteD);
    Importe(s, QStringLiteral("  and T.Totales <= "), "InImporteH", f.ImporteH);
    Marca(s, f.Listadas,
          QStringLiteral("  and ( TrimM( T.ListadaFactura ) = 'Si' or TrimM( T.ListadoAlbaran ) = 'Si' ) "),
          QStringLiteral("  and ( TrimM( T.ListadaFactura ) <> 'Si' and TrimM( T.ListadoAlbaran ) <> 'Si' ) "));
    Marca(s, f.Cerradas, QStringLiteral("  and TrimM( T.DocumentoCerrado ) = 'Si'"),
          QStringLiteral("  and TrimM( T.DocumentoCerrado ) <> 'Si'"));
    Marca(s, f.Pagadas, QStringLiteral("  and TrimM( T.Cobrada ) = 'Si'"),
          QStringLiteral("  and TrimM( T.Cobrada ) <> 'Si'"));
    Marca(s, f.Contabilizadas, QStringLiteral("  and TrimM( T.Contabilizada ) = 'Si'"),
          QStringLiteral("  and TrimM( T.Contabilizada ) <> 'Si'"));
    s << QStringLiteral("  and C.Documento = T.Documento");
    Con(s, QStringLiteral("  and C.Periodo = "), "InPeriodo", fb::Value(Periodo));
    // Orden must match the combo text exactly, accents included; an unknown text leaves the query
    // with no ORDER BY.
    if (f.Orden == QLatin1String("Entrada")) s << QStringLiteral("  Order By C.Periodo, C.Entrada");
    if (f.Orden == QStringLiteral("Albarán")) s << QStringLiteral("  Order By C.Periodo, C.Albaran");
    if (f.Orden == QLatin1String("Fecha Entrada")) s << QStringLiteral("  Order By FechaFra");
    if (f.Orden == QStringLiteral("Fecha Albarán")) s << QStringLiteral("  Order By FechaAlb");
    if (f.Orden == QStringLiteral("Código")) s << QStringLiteral("  Order By Codigo");
    return s;
}

// No period condition is added; Periodo only serves to read the typed dates.
SentenciaSQL Pedidos(const TFiltroPedidosCompras& f, const QString& Periodo) {
    SentenciaSQL s;
    // Quotes without an order number stay out; orders are numbered across periods.
    s << QStringLiteral("select * from CabPedidosCompras C") << QStringLiteral("where C.Documento is not null")
      << QStringLiteral(" and TrimM(C.Pedido) <> ''");
    Numeros(s, QStringLiteral("C.Pedido"), "InPedidoD", "InPedidoH", f.PedidoD, f.PedidoH, true);
    Proveedores(s, QStringLiteral("Z(C.Codigo)"), f.CodigoD, f.CodigoH);
    Fecha(s, QStringLiteral("  and C.FechaPedido >= "), "InFechaPedidoD", f.FechaPedidoD, Periodo,
          FechasCompras::DelPeriodo);
    Fecha(s, QStringLiteral("  and C.FechaPedido <= "), "InFechaPedidoH", f.FechaPedidoH, Periodo,
          FechasCompras::DelPeriodo);
    // Delivery dates are read with Completa, order dates with DelPeriodo.
    Fecha(s, QStringLiteral("  and C.FechaEntregaPedido >= "), "InFechaEntregaD", f.FechaEntregaD, Periodo,
          FechasCompras::Completa);
    Fecha(s, QStringLiteral("  and C.FechaEntregaPedido <= "), "InFechaEntregaH", f.FechaEntregaH, Periodo,
          FechasCompras::Completa);
    Importe(s, QStringLiteral("  and C.Total >= "), "InImporteD", f.ImporteD);
    Importe(s, QStringLiteral("  and C.Total <= "), "InImporteH", f.ImporteH);
    // "Pendientes" selects z(Pendiente) = 0 and "Servidos" selects 1; any other state adds
    // nothing.
    if (f.Estado == QLatin1String("Pendientes")) s << QStringLiteral("  and z(Pendiente) = 0");
    if (f.Estado == QLatin1String("Servidos")) s << QStringLiteral("  and z(Pendiente) = 1");
    if (f.Orden == QLatin1String("Pedido")) s << QStringLiteral("  Order By Pedido");
    if (f.Orden == QLatin1String("Fecha")) s << QStringLiteral("  Order By FechaPedido");
    if (f.Orden == QLatin1String("Fecha Entrega")) s << QStringLiteral("  Order By FechaEntregaPedido");
    if (f.Orden == QStringLiteral("Código")) s << QStringLiteral("  Order By Codigo");
    return s;
}

// The statement must select a Documento column; both builders select C.*. Keys are returned in the
// order the query gives them.
std::vector<double> Documentos(const SentenciaSQL& Sentencia) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    AsignaSentencia(s, Sentencia);
    std::vector<double> r;
    for (s.execQuery(); !s.eof(); s.next()) r.push_back(s.field(QStringLiteral("Documento")).asDouble());
    s.close();
    return r;
}

}  // namespace FiltroDocumentosCompras
