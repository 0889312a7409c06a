/*
 * Builds the tabular purchase listings: entries and delivery notes over the purchase header base
 * (SentenciaDocumentos), purchase orders (SentenciaPedidos), and the rabbit-farm yield and
 * withholding listings. PreparaDocumentos chooses the statement by the filter's type and turns a
 * column definition list into columns. It installs a subtotal event and, for entries and delivery
 * notes, a cell event for due dates and withholdings. The rabbit-farm listings share Comun and use
 * fixed columns. Empty range fields are widened to open ends by Proveedor and Numero. Dates go
 * through condiciones::Fecha or FechaCunicultor, and the latter throws on a day and month that
 * form no date.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ListadosTabularesCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadoCompras.h"

#include <limits>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/CondicionesSentencia.h"
#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ListadosTabularesCompras {

namespace {

// The comparison is trimmed but case-sensitive, so " Si" counts and "si" does not.
bool Si(const QString& v) { return v.trimmed() == QLatin1String("Si"); }
using condiciones::Dado;
using condiciones::Fecha;
// A code of "0" counts as not chosen, so the representative and warehouse filters are only added
// for a real code.
bool Elegido(const QString& codigo) { return Dado(codigo) && codigo.trimmed() != QLatin1String("0"); }

using filascompras::Texto;

// Gives 0 when the row set is closed or empty, lacks the field, or holds null, so a missing
// retention reads as none.
double Importe(const fb::DataSet& ds, const char* nombre) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(nombre)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Appends an inclusive range on columna with parameters In<nombre>D and In<nombre>H. Each call on
// one statement needs its own nombre, or the parameter names would repeat.
void Rango(SentenciaSQL& s, const QString& columna, const QString& nombre, const fb::Value& d, const fb::Value& h) {
    s << QStringLiteral("  and %1 >= :In%2D").arg(columna, nombre)
      << QStringLiteral("  and %1 <= :In%2H").arg(columna, nombre);
    s.Parametro(QStringLiteral("In%1D").arg(nombre), d);
    s.Parametro(QStringLiteral("In%1H").arg(nombre), h);
}

// Empty or non-numeric bounds become 0 and the qint32 maximum, so with no supplier typed every
// supplier is listed.
void Proveedores(SentenciaSQL& s, const QString& columna, const QString& d, const QString& h) {
    Rango(s, columna, QStringLiteral("Codigo"), fb::Value(Proveedor(d, false)), fb::Value(Proveedor(h, true)));
}

// The order names of each choice, looked up in the select lines as the listing always has.
const char* OrdenEntradas[] = {"C.Periodo, C.Entrada", "C.FechaFra, C.Entrada", "C.Codigo, C.Entrada",
                               "C.Representante, C.Entrada"};
// Indexed by the same choice, 0 to 3, as OrdenEntradas. SentenciaDocumentos turns any other choice
// into 0.
const char* OrdenAlbaranes[] = {"C.Periodo, C.Albaran", "C.FechaAlb, C.Albaran", "C.Codigo, C.Albaran",
                                "C.Representante, C.Albaran"};

// The 1-based select line of each comma-separated name, ignoring case; names on no line are left out.
QString Posiciones(const QString& nombres, const QStringList& lineas) {
    QStringList r;
    for (const QString& n : nombres.split(QLatin1Char(','))) {
        const QString buscado = n.trimmed();
        for (int i = 0; i < lineas.size(); ++i)
            if (lineas[i].contains(buscado, Qt::CaseInsensitive)) {
                r << QString::number(i + 1);
                break;
            }
    }
    return r.join(QLatin1Char(','));
}

// Column titles are trimmed and upper-cased before they are compared with these, so "Vto." and
// "Retención" from ColumnasDocumentos match them.
const QString kVencimiento = QStringLiteral("VTO.");
const QString kRetencion = QStringLiteral("RETENCIÓN");

}  // namespace

// Example: " 12 " gives 12. "" or "-3" gives 0 as a from bound and 2147483647 as a to bound.
qint64 Proveedor(const QString& Texto, bool Hasta) {
    bool ok = false;
    const qint64 n = Texto.trimmed().toLongLong(&ok);
    if (ok && n >= 0) return n;
    return Hasta ? std::numeric_limits<qint32>::max() : 0;
}

// Numbers are compared as trimmed text. An empty from becomes "000001" and an empty to becomes
// "Z99999", while a typed number is used as it stands, without padding.
QString Numero(const QString& Texto, bool Hasta) {
    if (Dado(Texto)) return Texto.trimmed();
    return Hasta ? QStringLiteral("Z99999") : QStringLiteral("000001");
}

SentenciaSQL SentenciaDocumentos(const TFiltroTabular& f) {
    // Entries use the header base in its print form and delivery notes in its designer form. The
    // two types also differ in number column, date column, status flags and grouping.
    const bool entradas = f.Tipo == Entradas;
    SentenciaSQL s = DMFactu().MontaSQLCabeceraCompras(entradas ? ImpresionFactu::CabeceraCompras::Impresion
                                                                : ImpresionFactu::CabeceraCompras::Disenador);
    // The base ends inside its WHERE; everything below continues it.
    if (entradas)
        Rango(s, QStringLiteral("TrimM(C.Entrada)"), QStringLiteral("Entrada"), fb::Value(Numero(f.EntradaD, false)),
              fb::Value(Numero(f.EntradaH, true)));
    else
        Rango(s, QStringLiteral("TrimM(C.Albaran)"), QStringLiteral("Albaran"), fb::Value(Numero(f.AlbaranD, false)),
              fb::Value(Numero(f.AlbaranH, true)));
    Proveedores(s, QStringLiteral("C.Codigo"), f.CodigoD, f.CodigoH);
    // The representative filter needs both the RepresentanteCC option and a chosen code.
    if (Si(OpCompras().RepresentanteCC) && Elegido(f.Representante)) {
        s << QStringLiteral("  and z(C.Representante) = :InRepresentante");
        s.Parametro(QStringLiteral("InRepresentante"), fb::Value(f.Representante.trimmed().toLongLong()));
    }
    // A chosen warehouse restricts the documents only when warehouses are configured
    // (NumeroAlmacenes not 0).
    if (TAp().NumeroAlmacenes != 0 && Elegido(f.Almacen)) {
        s << QStringLiteral("  and C.Almacen = :InAlmacen");
        s.Parametro(QStringLiteral("InAlmacen"), fb::Value(f.Almacen.trimmed().toLongLong()));
    }
    const QString fecha = entradas ? QStringLiteral("C.FechaFra") : QStringLiteral("C.FechaAlb");
    // Both bounds read the typed text against f.Periodo with FechasCompras::DelPeriodo. They apply
    // to the invoice date for entries and to the delivery-note date otherwise.
    Fecha(s, QStringLiteral("  and ") + fecha + QStringLiteral(" >= "), QStringLiteral("InFechaD"), f.FechaD, f.Periodo,
          FechasCompras::DelPeriodo);
    Fecha(s, QStringLiteral("  and ") + fecha + QStringLiteral(" <= "), QStringLiteral("InFechaH"), f.FechaH, f.Periodo,
          FechasCompras::DelPeriodo);
    if (entradas) {
        // For entries, Estado 1 keeps those not accounted (flag null or not "Si") and 2 those
        // accounted. Listado does the same with the invoice-listed flag. Any other value adds no
        // condition.
        if (f.Estado == 1) s << QStringLiteral("  and (T.Contabilizada is null or TrimM(T.Contabilizada) <> 'Si')");
        if (f.Estado == 2) s << QStringLiteral("  and TrimM(T.Contabilizada) = 'Si'");
        if (f.Listado == 1) s << QStringLiteral("  and (T.ListadaFactura is null or TrimM(T.ListadaFactura) <> 'Si')");
        if (f.Listado == 2) s << QStringLiteral("  and TrimM(T.ListadaFactura) = 'Si'");
        s << QStringLiteral("Group By C.Periodo, C.Entrada");
    } else {
        // For delivery notes, Estado 1 keeps those without an entry and 2 those with one. Listado
        // filters on the delivery-note-listed flag.
        if (f.Estado == 1) s << QStringLiteral("  and (C.Entrada is null or TrimM(C.Entrada) = '')");
        if (f.Estado == 2) s << QStringLiteral("  and TrimM(C.Entrada) <> ''");
        if (f.Listado == 1) s << QStringLiteral("  and (T.ListadoAlbaran is null or TrimM(T.ListadoAlbaran) <> 'Si')");
        if (f.Listado == 2) s << QStringLiteral("  and TrimM(T.ListadoAlbaran) = 'Si'");
        s << QStringLiteral("Group By C.Periodo, C.Albaran, C.Entrada, C.NuestroPedido");
    }
    // Groups with no supplier code are dropped.
    s << QStringLiteral("having Max(C.Codigo) is not null");
    // An order choice outside 0 to 3 falls back to 0, by period and number.
    const int orden = f.Orden >= 0 && f.Orden <= 3 ? f.Orden : 0;
    // SQL reads these numbers as column positions, so the base must keep one selected column per
    // line for the line found to be the column ordered by.
    s << QStringLiteral(" Order by ") +
             Posiciones(QLatin1String(entradas ? OrdenEntradas[orden] : OrdenAlbaranes[orden]), s.Lineas);
    return s;
}

// One row per order, with its lines summed: the amount, the ordered units and the units still
// pending.
SentenciaSQL SentenciaPedidos(const TFiltroTabular& f) {
    SentenciaSQL s;
    s << QStringLiteral("select CP.Pedido,") << QStringLiteral("       CP.Codigo,")
      << QStringLiteral("       CP.FechaPedido,") << QStringLiteral("       CP.FechaEntregaPedido,")
      << QStringLiteral("       CP.Denominacion,") << QStringLiteral("       CP.PedidoVentas,")
      << QStringLiteral("       sum( LP.Importe ) as Importe,")
      << QStringLiteral("       sum( LP.Pedidas ) as Pedidas,")
      << QStringLiteral("       sum( LP.Unidades ) as Pendientes")
      << QStringLiteral("  from CabPedidosCompras CP, LinpedidosCompras LP")
      << QStringLiteral("where CP.Documento = LP.Documento");
    // Order numbers are compared as trimmed text and widened as in Numero. Dates use
    // FechasCompras::Completa.
    Rango(s, QStringLiteral("TrimM(CP.Pedido)"), QStringLiteral("Pedido"), fb::Value(Numero(f.PedidoD, false)),
          fb::Value(Numero(f.PedidoH, true)));
    Proveedores(s, QStringLiteral("CP.Codigo"), f.CodigoD, f.CodigoH);
    Fecha(s, QStringLiteral("  and CP.FechaPedido >= "), QStringLiteral("InFechaD"), f.FechaD, f.Periodo,
          FechasCompras::Completa);
    Fecha(s, QStringLiteral("  and CP.FechaPedido <= "), QStringLiteral("InFechaH"), f.FechaH, f.Periodo,
          FechasCompras::Completa);
    s << QStringLiteral(
        "  group By CP.Pedido, CP.Codigo, CP.FechaPedido, CP.FechaEntregaPedido, CP.Denominacion, CP.PedidoVentas");
    // Estado 1 keeps orders with units still to receive and 2 those with none. Any other value
    // keeps all orders.
    if (f.Estado == 1) s << QStringLiteral("  Having Sum( LP.Unidades ) <> 0");
    if (f.Estado == 2) s << QStringLiteral("  Having Sum( LP.Unidades ) = 0");
    // Orden 1 sorts by supplier, 2 by order date, and any other value by order number.
    if (f.Orden == 1)
        s << QStringLiteral("Order by CP.Codigo, CP.Pedido");
    else if (f.Orden == 2)
        s << QStringLiteral("Order by CP.FechaPedido, CP.Pedido");
    else
        s << QStringLiteral("Order by CP.Pedido");
    return s;
}

// Each entry is a field, a title, a picture, a width and two SI/NO flags, all read by
// MontaColumnas. The amount columns set the first flag to SI.
QStringList ColumnasDocumentos(const TFiltroTabular& f) {
    QStringList c;
    // With the Cunicultor setting, the delivery-note column is titled "Vto.", and TextoCelda fills
    // it with the latest due date of the row's entry.
    c << (Si(QString(TAp().Cunicultor)) ? QStringLiteral("Albaran, Vto., SinPicture, 8, NO, SI")
                                        : QStringLiteral("Albaran, Albaran, SinPicture, 7, NO, SI"));
    // With "FacturaProveedor" the supplier's invoice number stands in the entry column.
    c << (Si(QString(TAp().FacturaProveedor)) ? QStringLiteral("SuFactura, Entrada, SinPicture, 7, NO, SI")
                                              : QStringLiteral("Entrada, Entrada, SinPicture, 7, NO, SI"));
    c << QStringLiteral("SuFactura, SuFactura, SinPicture, 8, NO, SI")
      << QStringLiteral("Codigo, Código, SinPicture, 5, NO, SI")
      << QStringLiteral("Denominacion, Denominación, SinPicture, 28, NO, SI");
    // The date column follows the range typed. It shows the invoice date when an entry from is
    // given, or the delivery-note date when only a delivery-note from is given; with neither there
    // is no date column.
    if (Dado(f.EntradaD))
        c << QStringLiteral("FechaFra, Fecha, SinPicture, 8, NO, SI");
    else if (Dado(f.AlbaranD))
        c << QStringLiteral("FechaAlb, Fecha, SinPicture, 8, NO, SI");
    c << QStringLiteral("Importes, Importes, Euros, 11, SI, SI") << QStringLiteral("Bases, Bases, Euros, 11, SI, SI")
      << QStringLiteral("Ivas, Ivas, Euros, 11, SI, SI");
    // With RetencionCC, the withholding column and the net total replace the equivalence-surcharge
    // column and the total. The withholding column is titled "Retención" and filled by TextoCelda.
    if (Si(OpCompras().RetencionCC))
        c << QStringLiteral("Retencion, Retención, Euros, 11, SI, SI")
          << QStringLiteral("Liquido, Totales, Euros, 11, SI, SI");
    else
        c << QStringLiteral("Recs, Rec.Equ., Euros, 11, SI, SI")
          << QStringLiteral("Totales, Totales, Euros, 11, SI, SI");
    return c;
}

// The order listing's fixed columns, in the order they print.
QStringList ColumnasPedidos() {
    return {QStringLiteral("Pedido, Pedido, SinPicture, 7, NO, SI"),
            QStringLiteral("PedidoVentas, Ped.Ven., SinPicture, 9, NO, SI"),
            QStringLiteral("Codigo, Código, SinPicture, 8, NO, SI"),
            QStringLiteral("Denominacion, Denominación, SinPicture, 30, NO, SI"),
            QStringLiteral("FechaPedido, Fecha, SinPicture, 8, NO, SI"),
            QStringLiteral("FechaEntregaPedido, Entrega, SinPicture, 8, NO, SI"),
            QStringLiteral("Pedidas, U.Pedidas, Euros, 12, SI, SI"),
            QStringLiteral("Pendientes, Pendientes, Euros, 12, SI, SI"),
            QStringLiteral("Importe, Importe, Euros, 12, SI, SI")};
}

// The subtotal key of the current row. For entries and delivery notes it is the date under order 1
// and the supplier under order 2. An order listing uses the supplier only under order 2, and every
// other case gives empty.
QString ClaveSubTotal(const TFiltroTabular& f, const fb::DataSet& Fila) {
    if (f.Tipo == Pedidos) return f.Orden == 2 ? Texto(Fila, "Codigo") : QString();
    if (f.Orden == 1) return Texto(Fila, f.Tipo == Entradas ? "FechaFra" : "FechaAlb");
    if (f.Orden == 2) return Texto(Fila, "Codigo");
    return QString();
}

// Called for each printed cell. Titles other than the two matched leave Valor as it was.
void TextoCelda(fb::Attachment& Db, const fb::DataSet& Fila, const QString& Periodo, const QString& Titulo,
                QString& Valor) {
    const QString t = Titulo.trimmed().toUpper();
    if (t == kVencimiento) {
        // Each due-date cell opens its own read transaction. It takes the latest Vencimiento of
        // the treasury receipts whose Factura is the row's Entrada in Periodo, and stays blank
        // when there are none or the value is null.
        fb::TransactionGuard g(Db);
        const auto filas = filas::Consulta(g.transaction(),
                                           {QStringLiteral("select Max( Vencimiento ) as Vto from RecibosTesoreria"),
                                            QStringLiteral(" where Factura = :InEntrada"),
                                            QStringLiteral("   and Periodo = :InPeriodo")},
                                           {{QStringLiteral("InEntrada"), fb::Value(Texto(Fila, "Entrada"))},
                                            {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
        Valor = filas.empty() || filas.front().V("VTO").isNull() ? QString() : filas.front().V("VTO").asString();
    } else if (t == kRetencion) {
        // Both retentions are read. When both are nonzero the rabbit-farm one is shown, and when
        // both are 0 the cell keeps its own value.
        const double agricultura = Importe(Fila, "RetencionAgricultura");
        const double cunicultor = Importe(Fila, "RetencionCunicultor");
        if (agricultura != 0) Valor = fb::Value(agricultura).asString();
        if (cunicultor != 0) Valor = fb::Value(cunicultor).asString();
    }
}

// The events capture Listado and Db by address, so both must outlive the print. The filter is
// copied into the events, so later changes to f do not reach them.
void PreparaDocumentos(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroTabular& f, const QString& Empresa) {
    const bool pedidos = f.Tipo == Pedidos;
    const SentenciaSQL s = pedidos ? SentenciaPedidos(f) : SentenciaDocumentos(f);
    ConsultaListado::Prepara(Listado, Db, s);
    Listado.DefinicionColumnas = pedidos ? ColumnasPedidos() : ColumnasDocumentos(f);
    // MontaColumnas builds the columns from DefinicionColumnas, so it must follow that assignment.
    Listado.MontaColumnas();
    Listado.TamanoLetra = 7;
    Listado.OrientacionPapel = opPortrait;
    Listado.PieSencillo = true;
    Listado.Empresa = Empresa;
    Listado.Periodo = f.Periodo;
    if (pedidos) {
        Listado.TituloListado = QStringLiteral("LISTADO PEDIDOS COMPRAS");
        Listado.CondicionesA = QStringList{QStringLiteral("Pedidos: "),  f.PedidoD, f.PedidoH,
                                           QStringLiteral("Clientes: "), f.CodigoD, f.CodigoH};
        Listado.CondicionesB = QStringList{QStringLiteral("Fechas: "), f.FechaD, f.FechaH};
    } else {
        Listado.TituloListado = f.Tipo == Entradas ? QStringLiteral("LISTADO ENTRADAS COMPRAS")
                                                   : QStringLiteral("LISTADO ALBARANES COMPRAS");
        Listado.CondicionesA = QStringList{QStringLiteral("Albaranes: "), f.AlbaranD, f.AlbaranH,
                                           QStringLiteral("Entadas: "),   f.EntradaD, f.EntradaH,
                                           QStringLiteral("Clientes: "),  f.CodigoD,  f.CodigoH};
        Listado.CondicionesB = QStringList{QStringLiteral("Fechas: "), f.FechaD, f.FechaH};
    }
    IBQReportGet* l = &Listado;
    fb::Attachment* db = &Db;
    const TFiltroTabular filtro = f;
    Listado.SubTotal = [l, filtro](QObject*) {
        l->ValorSubTotal = l->Consulta ? ClaveSubTotal(filtro, *l->Consulta) : QString();
    };
    // Order listings get no cell event, because none of their column titles is one that TextoCelda
    // handles.
    if (!pedidos)
        Listado.AlPintarCadaCampo = [l, db, filtro](QObject*, const QString& Titulo, QString& Valor) {
            if (l->Consulta) TextoCelda(*db, *l->Consulta, filtro.Periodo, Titulo, Valor);
        };
}

// ---- rabbit farm

namespace {

// "dd/mm" of the period as "dd/mm/yy": the typed day and month, the period's last two figures.
void FechaCunicultor(SentenciaSQL& s, const QString& parametro, const QString& texto, const QString& Periodo,
                     bool Hasta) {
    QDate d;
    if (Dado(texto)) {
        d = FechasCompras::DiaMes(texto, Periodo);
        // A typed day and month that form no date throw fb::Error with kFechaNoCorrecta, which
        // stops the listing before its query is prepared. Empty text takes the period's first or
        // last day instead.
        if (!d.isValid()) throw fb::Error(FacturacionCompras::kFechaNoCorrecta);
    } else {
        d = Hasta ? FechasCompras::UltimoDia(Periodo) : FechasCompras::PrimerDia(Periodo);
    }
    s.Parametro(parametro, fb::Value(d));
}

// Both rabbit-farm statements name their parameters alike, so one binding serves either. Entries
// and suppliers are widened as in Numero and Proveedor.
void RangosCunicultor(SentenciaSQL& s, const TFiltroCunicultor& f) {
    s.Parametro(QStringLiteral("InEntradaD"), fb::Value(Numero(f.EntradaD, false)));
    s.Parametro(QStringLiteral("InEntradaH"), fb::Value(Numero(f.EntradaH, true)));
    s.Parametro(QStringLiteral("InCodigoD"), fb::Value(Proveedor(f.CodigoD, false)));
    s.Parametro(QStringLiteral("InCodigoH"), fb::Value(Proveedor(f.CodigoH, true)));
    FechaCunicultor(s, QStringLiteral("InFechaFraD"), f.FechaD, f.Periodo, false);
    FechaCunicultor(s, QStringLiteral("InFechaFraH"), f.FechaH, f.Periodo, true);
}

// Shared setup of the two rabbit-farm listings. The conditions show the fields as typed, not the
// widened bounds.
void Comun(IBQReportGet& Listado, fb::Attachment& Db, const SentenciaSQL& s, const TFiltroCunicultor& f,
           const QString& Titulo, const QString& Empresa) {
    ConsultaListado::Prepara(Listado, Db, s);
    Listado.TamanoLetra = 7;
    Listado.OrientacionPapel = opPortrait;
    Listado.PieSencillo = false;
    Listado.TituloListado = Titulo;
    Listado.Empresa = Empresa;
    Listado.Periodo = f.Periodo;
    Listado.CondicionesA = QStringList{QStringLiteral("Entradas: "),    f.EntradaD, f.EntradaH,
                                       QStringLiteral("Proveedores: "), f.CodigoD,  f.CodigoH,
                                       QStringLiteral("Fechas: "),      f.FechaD,   f.FechaH};
}

}  // namespace

// One row per entry, joined to the Conejo record of the same document and ordered by entry.
SentenciaSQL SentenciaRendimientos(const TFiltroCunicultor& f) {
    SentenciaSQL s;
    s << QStringLiteral(" select CC.Entrada, CC.Codigo,") << QStringLiteral("        CC.Denominacion,")
      << QStringLiteral("        CU.PesoNeto1,") << QStringLiteral("        CU.PesoCanal,")
      << QStringLiteral("        CU.Conejos,") << QStringLiteral("        CU.Canales,")
      << QStringLiteral("        CC.SuFactura") << QStringLiteral("   from CabCompras CC, Conejo CU")
      << QStringLiteral("  where CC.Documento = CU.Documento") << QStringLiteral("    and CC.Entrada >= :InEntradaD")
      << QStringLiteral("    and CC.Entrada <= :InEntradaH") << QStringLiteral("    and CC.Codigo >= :InCodigoD")
      << QStringLiteral("    and CC.Codigo <= :InCodigoH") << QStringLiteral("    and CC.FechaFra >= :InFechaFraD")
      << QStringLiteral("    and CC.FechaFra <= :InFechaFraH") << QStringLiteral("  order by CC.Entrada");
    RangosCunicultor(s, f);
    return s;
}

// One row per supplier with the sum of its rabbit-farm withholdings over the documents in range.
// Suppliers whose sum is 0 are left out.
SentenciaSQL SentenciaRetenciones(const TFiltroCunicultor& f) {
    SentenciaSQL s;
    s << QStringLiteral("select CC.Codigo,") << QStringLiteral("       CC.Denominacion,")
      << QStringLiteral("       VP.Nif,") << QStringLiteral("       VP.Direccion,")
      << QStringLiteral("       VP.Postal,") << QStringLiteral("       VP.Poblacion,")
      << QStringLiteral("       VP.Provincia,") << QStringLiteral("       VP.Obs4,")
      << QStringLiteral("       Sum( TC.RetencionCunicultor ) as Importe")
      << QStringLiteral("  from CabCompras CC, VProveedores VP, TotCompras TC")
      << QStringLiteral(" where CC.Documento = TC.Documento") << QStringLiteral("   and CC.Codigo = VP.Codigo")
      << QStringLiteral("   and CC.Codigo >= :InCodigoD") << QStringLiteral("   and CC.Codigo <= :InCodigoH")
      << QStringLiteral("   and CC.FechaFra >= :InFechaFraD") << QStringLiteral("   and CC.FechaFra <= :InFechaFraH")
      << QStringLiteral("   and CC.Entrada >= :InEntradaD") << QStringLiteral("   and CC.Entrada <= :InEntradaH")
      << QStringLiteral("group by CC.Codigo, CC.Denominacion, VP.Nif, VP.Direccion,")
      << QStringLiteral("         VP.Postal, VP.Poblacion, VP.Provincia, VP.Obs4")
      << QStringLiteral(" having Sum( TC.RetencionCunicultor ) <> 0") << QStringLiteral(" order by CC.Codigo");
    RangosCunicultor(s, f);
    return s;
}

void PreparaRendimientos(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroCunicultor& f,
                         const QString& Empresa) {
    Comun(Listado, Db, SentenciaRendimientos(f), f, QStringLiteral("LISTADO RENDIMIENTOS"), Empresa);
    Listado.AnadeColumna(QStringLiteral("Entrada"), QStringLiteral("Entrada"), tpSinPicture, 6, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Codigo"), QStringLiteral("Cód."), tpEntero, 5, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 30, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("Pesoneto1"), QStringLiteral("Peso Neto"), tpEuros, 10, false, true, true);
    Listado.AnadeColumna(QStringLiteral("Pesocanal"), QStringLiteral("Peso Canal"), tpEuros, 10, false, true, true);
    Listado.AnadeColumna(QStringLiteral("Conejos"), QStringLiteral("Conejos"), tpEntero, 10, false, true, true);
    Listado.AnadeColumna(QStringLiteral("Canales"), QStringLiteral("Canales"), tpEntero, 10, false, true, true);
    Listado.AnadeColumna(QStringLiteral("Sufactura"), QStringLiteral("Sufactura"), tpSinPicture, 10, false, false,
                         true);
}

// The amount column is the summed Importe of SentenciaRetenciones, shown under the title
// "Retención".
void PreparaRetenciones(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroCunicultor& f, const QString& Empresa) {
    Comun(Listado, Db, SentenciaRetenciones(f), f, QStringLiteral("LISTADO RETENCIONES INTERCUN"), Empresa);
    Listado.AnadeColumna(QStringLiteral("Obs4"), QStringLiteral("Explot."), tpSinPicture, 10, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 40, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("Direccion"), QStringLiteral("Direccion"), tpSinPicture, 30, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("Postal"), QStringLiteral("Postal"), tpSinPicture, 6, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Poblacion"), QStringLiteral("Poblacion"), tpSinPicture, 25, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("Importe"), QStringLiteral("Retención"), tpEuros, 10, false, false, true);
}

}  // namespace ListadosTabularesCompras
