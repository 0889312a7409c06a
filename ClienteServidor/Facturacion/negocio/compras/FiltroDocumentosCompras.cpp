/*
 * Builds the purchase filter's select statements as a SentenciaSQL, one text line at a time, with
 * every typed bound added as a named parameter through condiciones::Con, Texto or Fecha.
 * Desde/Hasta give the clause text of a range end and D/H its parameter name, so each range yields
 * pairs such as "C.Entrada >= :InEntradaD". Entradas joins CabCompras to TotCompras within one
 * period, while Pedidos reads CabPedidosCompras with no period condition. Documentos runs a built
 * statement for its keys, and Cabeceras reads those keys' headers back with one statement rebound
 * per key. Each read holds its own TransactionGuard.
 */
#include "ClienteServidor/Facturacion/negocio/compras/FiltroDocumentosCompras.h"

#include <QDate>
#include <limits>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/CondicionesSentencia.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace FiltroDocumentosCompras {

namespace {

using condiciones::Con;
using condiciones::Dado;

// The lines of the two ends of a range on a column: "  and <columna> >= " and "  and <columna> <= ".
QString Desde(const QString& columna) { return QStringLiteral("  and ") + columna + QStringLiteral(" >= "); }
QString Hasta(const QString& columna) { return QStringLiteral("  and ") + columna + QStringLiteral(" <= "); }
// The ends' parameters: <nombre>D and <nombre>H.
QString D(const char* nombre) { return QLatin1String(nombre) + QLatin1Char('D'); }
QString H(const char* nombre) { return QLatin1String(nombre) + QLatin1Char('H'); }

// A text range; an end left empty bounds nothing.
void Textos(SentenciaSQL& s, const QString& columna, const char* parametro, const QString& d, const QString& h) {
    condiciones::Texto(s, Desde(columna), D(parametro), d);
    condiciones::Texto(s, Hasta(columna), H(parametro), h);
}

// A document-number range: an end left empty takes its default while the other is given.
void Numeros(SentenciaSQL& s, const QString& columna, const char* parametro, const QString& d, const QString& h,
             bool primera) {
    // With both ends empty the range adds neither text nor parameter. With one end given, the
    // other is filled from kNumeroDesde or kNumeroHasta.
    if (!Dado(d) && !Dado(h)) return;
    // primera only changes the leading spaces of the text line, so the SQL is the same either way.
    // Example: d "  12 " and h "" bind "12" and "Z99999".
    Con(s, primera ? QString(QStringLiteral(" and ") + columna + QStringLiteral(" >= ")) : Desde(columna), D(parametro),
        fb::Value(Dado(d) ? d.trimmed() : kNumeroDesde));
    Con(s, Hasta(columna), H(parametro), fb::Value(Dado(h) ? h.trimmed() : kNumeroHasta));
}

// A supplier bound as the integer the column holds; a number too big for it is its largest.
qint64 Proveedor(const QString& texto) {
    // Anything at or beyond the qint32 limits is pinned to them, and inside them the cast
    // truncates toward zero. Example: "9999999999" binds 2147483647, and 12.7 binds 12.
    const double v = FuncionesTexto::TextoToReal(texto);
    constexpr double tope = std::numeric_limits<qint32>::max();
    if (v >= tope) return std::numeric_limits<qint32>::max();
    if (v <= -tope) return std::numeric_limits<qint32>::min();
    return static_cast<qint64>(v);
}

void Proveedores(SentenciaSQL& s, const QString& columna, const QString& d, const QString& h) {
    // The lower end is bound unconditionally, so every statement built here carries InCodigoD. The
    // upper end is added only when typed.
    Con(s, Desde(columna), D("InCodigo"), fb::Value(Proveedor(d)));
    if (Dado(h)) Con(s, Hasta(columna), H("InCodigo"), fb::Value(Proveedor(h)));
}

// A date range, each end read by lee for the period; an end that is no date stops the search.
void Fechas(SentenciaSQL& s, const QString& columna, const char* parametro, const QString& d, const QString& h,
            const QString& Periodo, condiciones::Lectura lee) {
    // The two ends are read independently by the same lee. Pedidos passes FechasCompras::Completa
    // for delivery dates and DelPeriodo elsewhere.
    condiciones::Fecha(s, Desde(columna), D(parametro), d, Periodo, lee);
    condiciones::Fecha(s, Hasta(columna), H(parametro), h, Periodo, lee);
}

// An amount range; an end of 0 bounds nothing.
void Importes(SentenciaSQL& s, const QString& columna, double d, double h) {
    // Because 0 means "not given", an amount of exactly 0 can never be used as a bound.
    if (d != 0) Con(s, Desde(columna), D("InImporte"), fb::Value(d));
    if (h != 0) Con(s, Hasta(columna), H("InImporte"), fb::Value(h));
}

// "Si" / "No" of a mark combo; "Todas" adds nothing.
void Marca(SentenciaSQL& s, const QString& valor, const QString& si, const QString& no) {
    // The comparison is exact and untrimmed. Any text other than "Si" or "No", such as "Todas",
    // adds nothing.
    if (valor == QLatin1String("Si")) s << si;
    if (valor == QLatin1String("No")) s << no;
}

}  // namespace

// The join condition and the period are appended after all the ranges. AND order does not change
// the rows, but the period is always bound even when no other filter is given.
SentenciaSQL Entradas(const TFiltroEntradasCompras& f, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select C.*, T.Totales from CabCompras C, TotCompras T")
      << QStringLiteral("where C.Documento is not null");
    // Entrada passes primera as true because it is the first condition after the "where" line.
    Numeros(s, QStringLiteral("C.Entrada"), "InEntrada", f.EntradaD, f.EntradaH, true);
    Numeros(s, QStringLiteral("C.Albaran"), "InAlbaran", f.AlbaranD, f.AlbaranH, false);
    Textos(s, QStringLiteral("C.SuFactura"), "InSuFactura", f.SuFacturaD, f.SuFacturaH);
    Textos(s, QStringLiteral("C.SuAlbaran"), "InSuAlbaran", f.SuAlbaranD, f.SuAlbaranH);
    Proveedores(s, QStringLiteral("C.Codigo"), f.CodigoD, f.CodigoH);
    Fechas(s, QStringLiteral("C.FechaFra"), "InFechaEntrada", f.FechaEntradaD, f.FechaEntradaH, Periodo,
           FechasCompras::DelPeriodo);
    Fechas(s, QStringLiteral("C.FechaAlb"), "InFechaAlbaran", f.FechaAlbaranD, f.FechaAlbaranH, Periodo,
           FechasCompras::DelPeriodo);
    Importes(s, QStringLiteral("T.Totales"), f.ImporteD, f.ImporteH);
    Marca(s, f.Listadas,
          QStringLiteral("  and ( TrimM( T.ListadaFactura ) = 'Si' or TrimM( T.ListadoAlbaran ) = 'Si' ) "),
          QStringLiteral("  and ( TrimM( T.ListadaFactura ) <> 'Si' and TrimM( T.ListadoAlbaran ) <> 'Si' ) "));
    Marca(s, f.Cerradas, QStringLiteral("  and TrimM( T.DocumentoCerrado ) = 'Si'"),
          QStringLiteral("  and TrimM( T.DocumentoCerrado ) <> 'Si'"));
    Marca(s, f.Pagadas, QStringLiteral("  and TrimM( T.Cobrada ) = 'Si'"),
          QStringLiteral("  and TrimM( T.Cobrada ) <> 'Si'"));
    Marca(s, f.Contabilizadas, QStringLiteral("  and TrimM( T.Contabilizada ) = 'Si'"),
          QStringLiteral("  and TrimM( T.Contabilizada ) <> 'Si'"));
    // Pairs each header with its totals row, which the Importe range and every mark condition read
    // through T.
    s << QStringLiteral("  and C.Documento = T.Documento");
    Con(s, QStringLiteral("  and C.Periodo = "), QStringLiteral("InPeriodo"), fb::Value(Periodo));
    // Orden is matched exactly. A text outside these five adds no Order By, and the rows then come
    // in no guaranteed order.
    if (f.Orden == QLatin1String("Entrada")) s << QStringLiteral("  Order By C.Periodo, C.Entrada");
    if (f.Orden == QStringLiteral("Albarán")) s << QStringLiteral("  Order By C.Periodo, C.Albaran");
    if (f.Orden == QLatin1String("Fecha Entrada")) s << QStringLiteral("  Order By FechaFra");
    if (f.Orden == QStringLiteral("Fecha Albarán")) s << QStringLiteral("  Order By FechaAlb");
    if (f.Orden == QStringLiteral("Código")) s << QStringLiteral("  Order By Codigo");
    return s;
}

// Periodo is used here only to complete the date bounds. Unlike Entradas, no period condition is
// added.
SentenciaSQL Pedidos(const TFiltroPedidosCompras& f, const QString& Periodo) {
    SentenciaSQL s;
    // Quotes without an order number stay out; orders are numbered across periods.
    s << QStringLiteral("select * from CabPedidosCompras C") << QStringLiteral("where C.Documento is not null")
      << QStringLiteral(" and TrimM(C.Pedido) <> ''");
    Numeros(s, QStringLiteral("C.Pedido"), "InPedido", f.PedidoD, f.PedidoH, true);
    Proveedores(s, QStringLiteral("Z(C.Codigo)"), f.CodigoD, f.CodigoH);
    Fechas(s, QStringLiteral("C.FechaPedido"), "InFechaPedido", f.FechaPedidoD, f.FechaPedidoH, Periodo,
           FechasCompras::DelPeriodo);
    Fechas(s, QStringLiteral("C.FechaEntregaPedido"), "InFechaEntrega", f.FechaEntregaD, f.FechaEntregaH, Periodo,
           FechasCompras::Completa);
    Importes(s, QStringLiteral("C.Total"), f.ImporteD, f.ImporteH);
    if (f.Estado == QLatin1String("Pendientes")) s << QStringLiteral("  and z(Pendiente) = 0");
    if (f.Estado == QLatin1String("Servidos")) s << QStringLiteral("  and z(Pendiente) = 1");
    if (f.Orden == QLatin1String("Pedido")) s << QStringLiteral("  Order By Pedido");
    if (f.Orden == QLatin1String("Fecha")) s << QStringLiteral("  Order By FechaPedido");
    if (f.Orden == QLatin1String("Fecha Entrega")) s << QStringLiteral("  Order By FechaEntregaPedido");
    if (f.Orden == QStringLiteral("Código")) s << QStringLiteral("  Order By Codigo");
    return s;
}

// The statement must return a Documento column, and both builders here select all columns. The
// guard rolls back when the function returns or throws, so nothing is written.
std::vector<double> Documentos(ModulosDatos& m, const SentenciaSQL& Sentencia) {
    fb::Attachment& db = m.DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    AsignaSentencia(s, Sentencia);
    std::vector<double> r;
    // Keys are kept in the statement's own order, duplicates included.
    for (s.execQuery(); !s.eof(); s.next()) r.push_back(s.field(QStringLiteral("Documento")).asDouble());
    s.close();
    return r;
}

// One statement is prepared once and its parameter is rebound for each key. An empty input returns
// an empty vector without executing it. A key with no row is dropped, so the result can be shorter
// than the input.
std::vector<TCabeceraCompras> Cabeceras(ModulosDatos& m, const std::vector<double>& Documentos) {
    fb::Attachment& db = m.DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringLiteral("select * from CabCompras where Documento = :InDocumento"));
    std::vector<TCabeceraCompras> r;
    r.reserve(Documentos.size());
    for (double d : Documentos) {
        s.param(QStringLiteral("InDocumento")).setDouble(d);
        s.execQuery();
        if (!s.eof()) r.push_back(filascompras::LeeCabecera(filas::Fila(s)));
        // Closing each result before the next execQuery lets the same statement be reused for the
        // next key.
        s.close();
    }
    return r;
}

}  // namespace FiltroDocumentosCompras
