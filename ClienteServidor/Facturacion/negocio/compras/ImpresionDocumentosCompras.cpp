/*
 * Prints purchase delivery notes and entries through report designs, and prints received receipts,
 * cheques and promissory notes from the treasury. For documents, SentenciaCabeceras fills
 * FTemCabCompras with one row per document. Whenever the report moves to a new header, its
 * AlCambioCabecera callback runs CambioCabecera, which reopens FTemLinCompras with that document's
 * plain or accumulated lines. Imprime collects the batch, may rebuild each entry's receipts, loads
 * the design, asks for output through EligeSalida, prints, and only then marks the documents
 * listed and may close entries. ImprimeTesoreria keeps its own dataset and transaction from call
 * to call, and the destructor rolls that transaction back.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionDocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"

#include <QRegularExpression>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadosTabularesCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/MarcasEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/CondicionesSentencia.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filascompras::Texto;

// Surrounding spaces are trimmed, but the case must match, so "si" is false.
bool Si(const QString& v) { return v.trimmed() == QLatin1String("Si"); }
using condiciones::Con;
using condiciones::Dado;
using condiciones::Fecha;

// The dataset is closed and its transaction rolled back before the new statement is assigned. That
// way each reopen reads afresh instead of continuing the previous read. The rollback is quiet, so
// a failing rollback does not stop the reopen.
void Reabre(TIBDataGet& ds, const SentenciaSQL& q) {
    ds.close();
    if (ds.transaction()) fb::rollbackQuietly(*ds.transaction());
    AsignaSentencia(ds, q);
    ds.open();
}

// The columns of a printed receipt, as the cheque and promissory-note designs name them.
SentenciaSQL Pagos() {
    // Returns only the select list, which Recibidos completes with From and where. The same
    // RT.Importe is selected under four names and RT.FechaFra is split into day, month and year,
    // one column for each field name the designs use.
    SentenciaSQL s;
    s << QStringLiteral("Select VP.CodigoCuentas as Grupo, ") << QStringLiteral("       VP.CodigoCuentas, ")
      << QStringLiteral("       RT.Factura, ") << QStringLiteral("       RT.Vencimiento, ")
      << QStringLiteral("       VP.Denominacion as Denominacion, ")
      << QStringLiteral("       VP.CodigoCuentas as Tesoreria, ")
      << QStringLiteral("       RT.MedioPago as MedioPago, ")
      << QStringLiteral("       Extract( Day from RT.FechaFra ) as DiaEmision,")
      << QStringLiteral("       Extract( Month from RT.FechaFra ) as MesEmision,")
      << QStringLiteral("       Extract( Year from RT.FechaFra ) as AnoEmision,")
      << QStringLiteral("       Extract( Day from RT.Vencimiento ) as DiaVencimiento,")
      << QStringLiteral("       Extract( Month from RT.Vencimiento ) as MesVencimiento,")
      << QStringLiteral("       Extract( Year from RT.Vencimiento ) as AnoVencimiento,")
      << QStringLiteral("       RT.Importe as ImporteLetrasA, ")
      << QStringLiteral("       RT.Importe as ImporteLetrasB, ") << QStringLiteral("       RT.Importe as Pago, ")
      << QStringLiteral("       RT.NumeroRecibo, ") << QStringLiteral("       RT.Importe, ")
      << QStringLiteral("       RT.FechaFra");
    return s;
}

// The received receipts of the entry and supplier ranges; an end not given is the lowest or the highest.
SentenciaSQL Recibidos(const QString& EntradaD, const QString& EntradaH, const QString& CodigoD,
                       const QString& CodigoH) {
    using ListadosTabularesCompras::Numero;
    using ListadosTabularesCompras::Proveedor;
    // Both ends of both ranges are always bound. The second argument of Numero and Proveedor is
    // false for a lower end and true for an upper end, which decides the default used for an empty
    // text.
    SentenciaSQL s = Pagos();
    s << QStringLiteral(" From RecibosTesoreria RT, VProveedores VP") << QStringLiteral("where RT.Tercero = VP.Codigo")
      << QStringLiteral("  and RT.EmitidoRecibido = 'Recibido'");
    Con(s, QStringLiteral("  and RT.Factura >= "), QStringLiteral("InEntradaD"), fb::Value(Numero(EntradaD, false)));
    Con(s, QStringLiteral("  and RT.Factura <= "), QStringLiteral("InEntradaH"), fb::Value(Numero(EntradaH, true)));
    Con(s, QStringLiteral("  and RT.Tercero >= "), QStringLiteral("InTerceroD"), fb::Value(Proveedor(CodigoD, false)));
    Con(s, QStringLiteral("  and RT.Tercero <= "), QStringLiteral("InTerceroH"), fb::Value(Proveedor(CodigoH, true)));
    return s;
}

// The document a line statement reads: the entry's lines, or else the delivery note's.
void DelDocumento(SentenciaSQL& q, const QString& Entrada, const QString& Albaran) {
    // An entry number, when given, wins and the delivery note is ignored. With both empty, an
    // empty Albaran is bound, so only rows whose C.Albaran equals '' match.
    if (Dado(Entrada))
        Con(q, QStringLiteral("  and C.Entrada = "), QStringLiteral("InEntrada"), fb::Value(Entrada.trimmed()));
    else
        Con(q, QStringLiteral("  and C.Albaran = "), QStringLiteral("InAlbaran"), fb::Value(Albaran.trimmed()));
}

// The column names of a select list as it is assembled, one item a line, up to its "From".
QStringList Columnas(const QStringList& Lineas) {
    // Each select item must sit on its own line. An alias gives the name, so "       RT.Importe as
    // Pago, " yields "Pago"; otherwise the last word is used, so "       RT.Factura, " yields
    // "Factura". A line with no word characters adds nothing.
    static const QRegularExpression alias(QStringLiteral("\\s+as\\s+(\\w+)\\s*,?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columna(QStringLiteral("(\\w+)\\s*,?\\s*$"));
    QStringList r;
    for (const QString& l : Lineas) {
        // Scanning stops at the first line starting with "From", so the where clause and any
        // derived table are never read as columns.
        if (l.trimmed().startsWith(QLatin1String("From"), Qt::CaseInsensitive)) break;
        QRegularExpressionMatch m = alias.match(l);
        if (!m.hasMatch()) m = columna.match(l);
        if (m.hasMatch()) r << m.captured(1);
    }
    return r;
}

}  // namespace

// Delegates with the program's shared data modules.
ImpresionDocumentosCompras::ImpresionDocumentosCompras() : ImpresionDocumentosCompras(negocio::ModulosDelPrograma()) {}

ImpresionDocumentosCompras::ImpresionDocumentosCompras(ModulosDatos& Modulos) : ServicioModulos(Modulos) {
    STemCabCompras.setObjectName(QStringLiteral("STemCabCompras"));
    STemLinCompras.setObjectName(QStringLiteral("STemLinCompras"));
    SRemesaPagos.setObjectName(QStringLiteral("SRemesaPagos"));
    // Page defaults of the two printers, before any design is loaded.
    RDocumento.PapelImpresora = piA4;
    RDocumento.LineasPagina = 64;
    RDocumento.ColumnasPagina = 80;
    RDocumento.Lineas1Cuerpo = 15;
    RDocumento.LineasUCuerpo = 55;
    RDocumento.Lineas1Pie = 56;
    RDocumento.LineasUPie = 64;
    // Each time the report reaches a new header, the lines are reloaded for it.
    RDocumento.AlCambioCabecera = [this](TIBReportDocGet&) { CambioCabecera(); };
    // Every line field is painted through TextoLinea, which reads the current row of
    // FTemLinCompras.
    RDocumento.AlPintarLineas = [this](TIBReportDocGet&, const QString& Campo, QVariant& Valor) {
        TextoLinea(m_.DMFactu().FTemLinCompras, Campo, Valor);
    };
    // The default chooser reports false when the user cancels. Imprime and ImprimeTesoreria return
    // 0 when EligeSalida is empty or false, before anything is printed or marked.
    EligeSalida = [](TIBReportDocGet& r) {
        r.SeleccionaSalida();
        return !r.Cancelado;
    };
}

// ImprimeTesoreria leaves trPagos_ started when it returns early (no rows, no design type, no
// design, or no output chosen). This destructor is the last point where that transaction is rolled
// back.
ImpresionDocumentosCompras::~ImpresionDocumentosCompras() {
    if (XTesoreriaPagos) XTesoreriaPagos->close();
    if (trPagos_) fb::rollbackQuietly(*trPagos_);
}

SentenciaSQL ImpresionDocumentosCompras::SentenciaCabeceras(const TFiltroDocumentosCompras& f) {
    using ListadosTabularesCompras::Numero;
    using ListadosTabularesCompras::Proveedor;
    // Only Tipo 1 means delivery notes; any other value builds the entries statement.
    const bool entradas = f.Tipo != 1;
    SentenciaSQL s = m_.DMFactu().MontaSQLCabeceraCompras(ImpresionFactu::CabeceraCompras::Impresion);
    if (entradas) {
        // Entries only: a header without entry is no invoice.
        Con(s, QStringLiteral("  and C.Entrada >= "), QStringLiteral("InEntradaD"),
            fb::Value(Numero(f.EntradaD, false)));
        Con(s, QStringLiteral("  and C.Entrada <= "), QStringLiteral("InEntradaH"),
            fb::Value(Numero(f.EntradaH, true)));
        // For entries, the delivery-note range applies only when its lower end is typed. The upper
        // end then falls back to Numero's high default.
        if (Dado(f.AlbaranD)) {
            Con(s, QStringLiteral("  and C.Albaran >= "), QStringLiteral("InAlbaranD"),
                fb::Value(f.AlbaranD.trimmed()));
            Con(s, QStringLiteral("  and C.Albaran <= "), QStringLiteral("InAlbaranH"),
                fb::Value(Numero(f.AlbaranH, true)));
        }
    } else {
        Con(s, QStringLiteral("  and C.Albaran >= "), QStringLiteral("InAlbaranD"),
            fb::Value(Numero(f.AlbaranD, false)));
        Con(s, QStringLiteral("  and C.Albaran <= "), QStringLiteral("InAlbaranH"),
            fb::Value(Numero(f.AlbaranH, true)));
    }
    const QString fecha = entradas ? QStringLiteral("C.FechaFra") : QStringLiteral("C.FechaAlb");
    Fecha(s, QStringLiteral("  and %1 >= ").arg(fecha), QStringLiteral("InFechaD"), f.FechaD, f.Periodo,
          FechasCompras::DelPeriodo);
    Fecha(s, QStringLiteral("  and %1 <= ").arg(fecha), QStringLiteral("InFechaH"), f.FechaH, f.Periodo,
          FechasCompras::DelPeriodo);
    Con(s, QStringLiteral("  and C.Codigo >= "), QStringLiteral("InCodigoD"), fb::Value(Proveedor(f.CodigoD, false)));
    Con(s, QStringLiteral("  and C.Codigo <= "), QStringLiteral("InCodigoH"), fb::Value(Proveedor(f.CodigoH, true)));
    const QString marca = entradas ? QStringLiteral("T.ListadaFactura") : QStringLiteral("T.ListadoAlbaran");
    if (f.Listado == 2) s << QStringLiteral("  and TrimM(%1) = 'Si'").arg(marca);
    // The explicit null test is needed because TrimM(null) <> 'Si' is unknown in SQL, not true,
    // and would drop documents that were never marked. Listado 2 keeps marked documents only, and
    // any value other than 1 or 2 keeps all.
    if (f.Listado == 1) s << QStringLiteral("  and ( %1 is null or TrimM(%1) <> 'Si' )").arg(marca);
    // The warehouse filter applies only when warehouses are in use and a warehouse other than
    // empty or "0" is given.
    if (m_.Ap().NumeroAlmacenes != 0 && Dado(f.Almacen) && f.Almacen.trimmed() != QLatin1String("0"))
        Con(s, QStringLiteral("  and C.Almacen = "), QStringLiteral("InAlmacen"),
            fb::Value(f.Almacen.trimmed().toLongLong()));
    // One document per entry, or per delivery note (a note without entry prints alone).
    s << (entradas ? QStringLiteral("Group By C.Periodo, C.Entrada")
                   : QStringLiteral("Group By C.Periodo, C.Albaran, C.Entrada, C.NuestroPedido"));
    const QString numero = entradas ? QStringLiteral("C.Entrada") : QStringLiteral("C.Albaran");
    // Orden 1 orders by supplier and 2 by the date column, and anything else by period and number.
    // Max() is needed because the ordered columns are not grouped.
    if (f.Orden == 1)
        s << QStringLiteral("Order By Max( C.Codigo ), C.Periodo, ") + numero;
    else if (f.Orden == 2)
        s << QStringLiteral("Order By Max( %1 ), C.Periodo, ").arg(fecha) + numero;
    else
        s << QStringLiteral("Order By C.Periodo, ") + numero;
    return s;
}

// An Orden other than "Articulo" or "Tipo Articulo", including an empty one, gives the date order.
SentenciaSQL ImpresionDocumentosCompras::SentenciaLineas(const QString& Entrada, const QString& Albaran,
                                                         const QString& Orden) {
    SentenciaSQL q = m_.DMFactu().MontaSQLLineasCompras();
    DelDocumento(q, Entrada, Albaran);
    const QString o = Orden.trimmed();
    if (o == QLatin1String("Articulo"))
        q << QStringLiteral("Order by L.Articulo, C.Documento, L.Primario");
    else if (o == QLatin1String("Tipo Articulo"))
        q << QStringLiteral("Order by A.Tipo, C.Documento, L.Primario");
    else
        // The natural order: the delivery notes by date, each in its typing order.
        q << QStringLiteral("Order by C.FechaAlb, C.Documento, L.Primario");
    return q;
}

// Empty or "No Acumular" keeps the plain lines. Any other text, such as "Acumular", merges them.
bool ImpresionDocumentosCompras::Acumula(const QString& AcumularLV) {
    const QString v = AcumularLV.trimmed();
    return !v.isEmpty() && v != QLatin1String("No Acumular");
}

// Lines that share Articulo, Precio, Iva (and Descuento when the base has it) become one line.
// Example: two lines of the same article at the same price and VAT with 3 and 5 Unidades print as
// one line of 8. Columns in sumas are added, and every other column takes its Max. The Order By
// reads X.CabeceraDocumento, X.FechaAlbaranCabecera and X.TipoArticulo, so those names must be
// among the base statement's columns.
SentenciaSQL ImpresionDocumentosCompras::SentenciaLineasAcumuladas(const QString& Entrada, const QString& Albaran,
                                                                   const QString& Orden) {
    // The plain lines, with their key, as a derived table the accumulation groups: the designs
    // find every column under the name they know.
    SentenciaSQL dentro = m_.DMFactu().MontaSQLLineasCompras();
    // Inserted as the second line, so that it falls inside the select list Columnas reads. Each
    // merged line can be ordered by, and free-text lines kept apart by, this key.
    dentro.Lineas.insert(1, QStringLiteral("L.Primario as LineaPrimario, "));
    DelDocumento(dentro, Entrada, Albaran);
    const QStringList columnas = Columnas(dentro.Lineas);
    static const QStringList sumas{QStringLiteral("Unidades"),      QStringLiteral("Cantidad"),
                                   QStringLiteral("TotalUnidades"), QStringLiteral("Cajas"),
                                   QStringLiteral("Peso"),          QStringLiteral("MetrosCuadrados"),
                                   QStringLiteral("Palets"),        QStringLiteral("Importe"),
                                   QStringLiteral("CuotaIva"),      QStringLiteral("Total"),
                                   QStringLiteral("ImporteDivisa")};
    QStringList grupo{QStringLiteral("X.Articulo"), QStringLiteral("X.Precio"), QStringLiteral("X.Iva")};
    if (columnas.contains(QLatin1String("Descuento"))) grupo << QStringLiteral("X.Descuento");
    // A free-text line prints its own text: it is never merged with another.
    const QString libre = QStringLiteral(
        "iif( X.Articulo containing '$' or X.Denominacion containing '$', "
        "X.LineaPrimario, 0 )");
    SentenciaSQL s;
    // The inner statement's bound values, such as InEntrada or InAlbaran, are carried over,
    // because its text is embedded unchanged.
    s.Parametros = dentro.Parametros;
    QStringList items;
    for (const QString& c : columnas) {
        // The line key is left out of the output, since a merged line has several. It serves only
        // the grouping and the order.
        if (c == QLatin1String("LineaPrimario")) continue;
        if (grupo.contains(QStringLiteral("X.") + c))
            items << QStringLiteral("X.%1").arg(c);
        else if (sumas.contains(c))
            items << QStringLiteral("Sum( X.%1 ) as %1").arg(c);
        else
            items << QStringLiteral("Max( X.%1 ) as %1").arg(c);
    }
    s << QStringLiteral("Select ") + items.join(QStringLiteral(",\n       "));
    s << QStringLiteral("From (");
    s.Lineas << dentro.Lineas;
    s << QStringLiteral(") X");
    s << QStringLiteral("Group by ") + grupo.join(QStringLiteral(", ")) + QStringLiteral(", ") + libre;
    const QString o = Orden.trimmed();
    if (o == QLatin1String("Articulo"))
        s << QStringLiteral("Order by X.Articulo, Min( X.CabeceraDocumento ), Min( X.LineaPrimario )");
    else if (o == QLatin1String("Tipo Articulo"))
        s << QStringLiteral("Order by Max( X.TipoArticulo ), Min( X.CabeceraDocumento ), Min( X.LineaPrimario )");
    else
        // Each accumulated line where its first line was typed.
        s << QStringLiteral(
            "Order by Min( X.FechaAlbaranCabecera ), Min( X.CabeceraDocumento ), Min( X.LineaPrimario )");
    return s;
}

// Unlike SentenciaPagares, this statement keeps to one period and reads dates within it. It also
// takes the warehouse filter and the three orders that SentenciaCabeceras uses.
SentenciaSQL ImpresionDocumentosCompras::SentenciaRecibos(const TFiltroDocumentosCompras& f) {
    SentenciaSQL s = Recibidos(f.EntradaD, f.EntradaH, f.CodigoD, f.CodigoH);
    Con(s, QStringLiteral("  and RT.Periodo = "), QStringLiteral("InPeriodo"), fb::Value(f.Periodo));
    Fecha(s, QStringLiteral("  and RT.FechaFra >= "), QStringLiteral("InFechaFraD"), f.FechaD, f.Periodo,
          FechasCompras::DelPeriodo);
    Fecha(s, QStringLiteral("  and RT.FechaFra <= "), QStringLiteral("InFechaFraH"), f.FechaH, f.Periodo,
          FechasCompras::DelPeriodo);
    if (m_.Ap().NumeroAlmacenes != 0 && Dado(f.Almacen) && f.Almacen.trimmed() != QLatin1String("0"))
        Con(s, QStringLiteral("  and RT.Almacen = "), QStringLiteral("InAlmacen"),
            fb::Value(f.Almacen.trimmed().toLongLong()));
    if (f.Orden == 1)
        s << QStringLiteral("Order By RT.Tercero, RT.Factura, RT.Vencimiento, RT.NumeroRecibo");
    else if (f.Orden == 2)
        s << QStringLiteral("Order By RT.FechaFra, RT.Factura, RT.Vencimiento, RT.NumeroRecibo");
    else
        s << QStringLiteral("Order By RT.Factura, RT.Vencimiento, RT.NumeroRecibo");
    return s;
}

// There is no period condition, and the date bounds are read as full dates by
// FechasCompras::Completa, so a run may cross periods.
SentenciaSQL ImpresionDocumentosCompras::SentenciaPagares(const TFiltroPagares& f) {
    SentenciaSQL s = Recibidos(f.EntradaD, f.EntradaH, f.CodigoD, f.CodigoH);
    Fecha(s, QStringLiteral("  and RT.FechaFra >= "), QStringLiteral("InFechaFraD"), f.FechaD, f.Periodo,
          FechasCompras::Completa);
    Fecha(s, QStringLiteral("  and RT.FechaFra <= "), QStringLiteral("InFechaFraH"), f.FechaH, f.Periodo,
          FechasCompras::Completa);
    s << QStringLiteral("Order By RT.Factura, RT.Vencimiento");
    return s;
}

// These are the design types passed to CargaDisenoDocumento. 0 is any other medium, and
// ImprimeTesoreria prints nothing for it.
int ImpresionDocumentosCompras::TipoDisenoMedio(const QString& Medio) {
    const QString m = Medio.trimmed();
    if (m == QStringLiteral("Talón")) return 8;
    if (m == QStringLiteral("Pagaré")) return 9;
    return 0;
}

int ImpresionDocumentosCompras::FormatoBanco(const QString& Cuenta) {
    // Takes the four characters from position 5. Example: "ABCDE0003XYZ" gives "0003", so format
    // 3. A short account, a non-number or a value of 0 or less falls back to format 1.
    const int n = Cuenta.mid(5, 4).trimmed().toInt();
    return n <= 0 ? 1 : n;
}

// Free-text lines are those with '$' in Articulo or Denominacion. For those lines, the description
// prints the Textos column and the article prints blank. Field names are compared
// case-insensitively, and other fields keep their value.
void ImpresionDocumentosCompras::TextoLinea(const fb::DataSet& Linea, const QString& Campo, QVariant& Valor) {
    if (Campo.trimmed().isEmpty()) return;
    const QString articulo = Texto(Linea, "Articulo");
    if (Campo.compare(QLatin1String("Denominacion"), Qt::CaseInsensitive) == 0) {
        if (articulo.contains(QLatin1Char('$')) || Texto(Linea, "Denominacion").contains(QLatin1Char('$')))
            Valor = Texto(Linea, "Textos");
    } else if (Campo.compare(QLatin1String("Articulo"), Qt::CaseInsensitive) == 0) {
        if (articulo.contains(QLatin1Char('$'))) Valor = QString();
    }
}

void ImpresionDocumentosCompras::CambioCabecera() {
    TDMFactu& dm = m_.DMFactu();
    // Delivery notes pass an empty entry, so DelDocumento selects their lines by Albaran.
    const QString entrada = tipo_ == 1 ? QString() : Texto(dm.FTemCabCompras, "Entrada");
    const QString albaran = Texto(dm.FTemCabCompras, "Albaran");
    Reabre(dm.FTemLinCompras, Acumula(AcumularLineas) ? SentenciaLineasAcumuladas(entrada, albaran, OrdenarLineas)
                                                      : SentenciaLineas(entrada, albaran, OrdenarLineas));
}

int ImpresionDocumentosCompras::Imprime(const TFiltroDocumentosCompras& f) {
    // Tipo 3 prints receipts, 2 prints entries and 1 prints delivery notes. Any other Tipo prints
    // nothing and returns 0.
    if (f.Tipo == 3) return ImprimeRecibos(f);
    if (f.Tipo != 1 && f.Tipo != 2) return 0;
    tipo_ = f.Tipo;
    const bool entradas = f.Tipo == 2;
    TDMFactu& dm = m_.DMFactu();
    const SentenciaSQL cabeceras = SentenciaCabeceras(f);
    Reabre(dm.FTemCabCompras, cabeceras);

    // The documents of the batch, as they will print.
    struct Documento {
        QString Numero, Periodo;
        bool Cerrado = false;
    };
    std::vector<Documento> documentos;
    // The batch is copied out before printing, because the report moves the header cursor and the
    // dataset is reopened. Each document's closed mark is captured here, before anything is
    // marked.
    for (dm.FTemCabCompras.first(); !dm.FTemCabCompras.eof(); dm.FTemCabCompras.next())
        documentos.push_back({Texto(dm.FTemCabCompras, entradas ? "Entrada" : "Albaran"),
                              Texto(dm.FTemCabCompras, "Periodo"), Si(Texto(dm.FTemCabCompras, "DocumentoCerrado"))});
    if (documentos.empty()) return 0;

    // The receipts each entry prints are rebuilt first; the header query is read again after.
    ImpresionEntradasCompras porEntrada(m_);
    const auto documento = [entradas](const Documento& d) {
        TDocumentoImpresionCompras doc;
        (entradas ? doc.Entrada : doc.Albaran) = d.Numero;
        doc.Periodo = d.Periodo;
        return doc;
    };
    if (entradas && Si(m_.OpCompras().FormaPagoCC)) {
        for (const Documento& d : documentos) porEntrada.RehaceRecibos(documento(d));
        Reabre(dm.FTemCabCompras, cabeceras);
    }

    STemCabCompras.setDataSet(&dm.FTemCabCompras);
    STemLinCompras.setDataSet(&dm.FTemLinCompras);
    RDocumento.TablaCabecera = RDocumento.TablaPie = &STemCabCompras;
    RDocumento.TablaLinea = &STemLinCompras;
    bool existe = false;
    // Entries use design type 3 and delivery notes type 1, both in format 1. Without a design,
    // nothing is printed or marked.
    dm.CargaDisenoDocumento(QStringLiteral("Compras"), 1, entradas ? 3 : 1, RDocumento, existe);
    if (!existe) {
        qCInfo(lcNegocio, "Sin diseño de Compras 1 %s: no se imprime", entradas ? "Factura" : "Albaran");
        return 0;
    }
    dm.AsignaComponenteCabecera(STemCabCompras, RDocumento);
    // Loads the first header's lines before printing, because the report raises AlCambioCabecera
    // only on later changes.
    dm.FTemCabCompras.first();
    CambioCabecera();
    if (!EligeSalida || !EligeSalida(RDocumento)) return 0;
    RDocumento.Imprime();
    if (RDocumento.EsGrafico()) m_.DMProcesos().EnviaImpresionTerminal(m_.Ap().CodigoUsuario);
    // If the report was not printed, for example after being cancelled inside, nothing is marked
    // or closed.
    if (!RDocumento.Impreso) return 0;

    // Every document is marked listed. An entry is also closed when the ListaCierraCC option is
    // "Si" and the entry was not already closed. The count returned is the number of documents,
    // not of pages.
    for (const Documento& d : documentos) {
        porEntrada.MarcaListado(documento(d));
        if (entradas && Si(m_.OpCompras().ListaCierraCC) && !d.Cerrado)
            MarcasEntradasCompras::CierraEntrada(d.Numero, d.Periodo);
    }
    qCInfo(lcNegocio, "Documentos de compras impresos: %d", static_cast<int>(documentos.size()));
    return static_cast<int>(documentos.size());
}

int ImpresionDocumentosCompras::ImprimePagares(const TFiltroPagares& f) {
    // Tipo -1 lets the first receipt's payment medium choose the cheque or promissory-note design.
    return ImprimeTesoreria(SentenciaPagares(f), FormatoBanco(f.CuentaBanco), -1);
}

int ImpresionDocumentosCompras::ImprimeRecibos(const TFiltroDocumentosCompras& f) {
    // Receipts always use format 1 and design type 4.
    return ImprimeTesoreria(SentenciaRecibos(f), 1, 4);
}

int ImpresionDocumentosCompras::ImprimeTesoreria(const SentenciaSQL& Sentencia, int Formato, int Tipo) {
    TDMFactu& dm = m_.DMFactu();
    // The dataset and its transaction are created on the first call and reused afterwards.
    if (!XTesoreriaPagos) {
        trPagos_ = std::make_unique<fb::Transaction>(&dm.DataFactu);
        XTesoreriaPagos = std::make_unique<TIBDataGet>(&dm.DataFactu, trPagos_.get());
        // The designs name their source "TesoreriaPagos".
        XTesoreriaPagos->setObjectName(QStringLiteral("XTesoreriaPagos"));
    }
    XTesoreriaPagos->close();
    // A transaction left active by an earlier early return is rolled back here before a fresh one
    // starts.
    if (trPagos_->active()) fb::rollbackQuietly(*trPagos_);
    trPagos_->start();
    AsignaSentencia(*XTesoreriaPagos, Sentencia);
    XTesoreriaPagos->open();
    if (XTesoreriaPagos->isEmpty()) return 0;
    // Cheques and promissory notes: one design for the run, from the first receipt's medium.
    const int tipo = Tipo >= 0 ? Tipo : TipoDisenoMedio(Texto(*XTesoreriaPagos, "MedioPago"));
    if (tipo == 0) return 0;
    int recibos = 0;
    // The rows are counted by walking to the end and then rewinding, so the report starts at the
    // first receipt.
    for (XTesoreriaPagos->first(); !XTesoreriaPagos->eof(); XTesoreriaPagos->next()) ++recibos;
    XTesoreriaPagos->first();

    SRemesaPagos.setDataSet(XTesoreriaPagos.get());
    RTalonPagare.TablaCabecera = RTalonPagare.TablaPie = &SRemesaPagos;
    RTalonPagare.TablaLinea = nullptr;
    bool existe = false;
    dm.CargaDisenoDocumento(QStringLiteral("Compras"), static_cast<qint16>(Formato), static_cast<quint8>(tipo),
                            RTalonPagare, existe);
    if (!existe) {
        qCInfo(lcNegocio, "Sin diseño de Compras %d %d: no se imprime", Formato, tipo);
        return 0;
    }
    dm.AsignaComponenteCabecera(SRemesaPagos, RTalonPagare);
    if (!EligeSalida || !EligeSalida(RTalonPagare)) return 0;
    RTalonPagare.Imprime();
    if (RTalonPagare.EsGrafico()) m_.DMProcesos().EnviaImpresionTerminal(m_.Ap().CodigoUsuario);
    XTesoreriaPagos->close();
    // Committed only after a print attempt. The returned count is the number of receipts, and only
    // when the report reports itself printed.
    trPagos_->commit();
    return RTalonPagare.Impreso ? recibos : 0;
}

// Both lists are taken straight from ListasCompras.
std::vector<TCodigoLista> ImpresionDocumentosCompras::Bancos() { return ListasCompras::Bancos(); }

std::vector<TCodigoLista> ImpresionDocumentosCompras::Representantes() { return ListasCompras::Representantes(); }
