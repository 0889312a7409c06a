/*
 * Maps purchase delivery-note headers and lines to and from their database columns, and holds the
 * small transactional helpers the purchase invoicing uses. Each row kind has one column list,
 * Cabeceras or Lineas. That list is walked either by Escritor, which builds the column and value
 * pairs for a statement, or by Lector, which fills the struct from a fetched row. Adding a column
 * to a list therefore serves both directions. The remaining functions read a document's period and
 * closing state, recompute and update a pending order line, take or register a series number, and
 * read single fields.
 */
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Transaction.h"

namespace filascompras {

namespace {

// How a value goes to its column: Vacio stores a blank text, a code of 0 or an invalid date as
// null, since the foreign keys of the header and the line accept no empty account or article;
// Tal stores it as it is.
enum class Guarda { Vacio, Tal };

// The header's columns, one list for both ways: Visita(column, member, how it is stored). Claves
// adds the key and period.
template <class Cabecera, class Visitante>
void Cabeceras(Cabecera& c, bool Claves, Visitante&& v) {
    // ColumnasCabecera passes Nueva here, so only a new header sends its key and period; an
    // existing header's column list leaves them out. LeeCabecera always reads them.
    if (Claves) {
        v("Documento", c.Documento, Guarda::Tal);
        v("Periodo", c.Periodo, Guarda::Tal);
    }
    v("Albaran", c.Albaran, Guarda::Vacio);
    v("Entrada", c.Entrada, Guarda::Vacio);
    v("SuAlbaran", c.SuAlbaran, Guarda::Vacio);
    v("SuFactura", c.SuFactura, Guarda::Vacio);
    v("Codigo", c.Codigo, Guarda::Vacio);
    v("Proveedor", c.Proveedor, Guarda::Vacio);
    v("Denominacion", c.Denominacion, Guarda::Vacio);
    v("FechaDocumento", c.FechaDocumento, Guarda::Vacio);
    v("FechaAlb", c.FechaAlb, Guarda::Vacio);
    v("FechaFra", c.FechaFra, Guarda::Vacio);
    v("SuFecha", c.SuFecha, Guarda::Vacio);
    v("FormaPago", c.FormaPago, Guarda::Vacio);
    v("Representante", c.Representante, Guarda::Vacio);
    v("Divisa", c.Divisa, Guarda::Vacio);
    v("AgenciaTTe", c.AgenciaTTe, Guarda::Vacio);
    v("Almacen", c.Almacen, Guarda::Vacio);
    v("CentroCoste", c.CentroCoste, Guarda::Vacio);
    v("SubCoste", c.SubCoste, Guarda::Vacio);
    v("Gasto", c.Gasto, Guarda::Vacio);
    v("Cambio", c.Cambio, Guarda::Tal);
    v("TantoProntoPago", c.TantoProntoPago, Guarda::Tal);
    v("TantoGeneral", c.TantoGeneral, Guarda::Tal);
    v("TantoRetencion", c.TantoRetencion, Guarda::Tal);
    v("TantoRetAgricultura", c.TantoRetAgricultura, Guarda::Tal);
    v("TantoRetAlquiler", c.TantoRetAlquiler, Guarda::Tal);
    v("Portes", c.Portes, Guarda::Tal);
    v("ACuenta", c.ACuenta, Guarda::Tal);
    v("RecEquivalencia", c.RecEquivalencia, Guarda::Tal);
    v("Exportacion", c.Exportacion, Guarda::Vacio);
    v("NuestroPedido", c.NuestroPedido, Guarda::Vacio);
}

// The line's columns as the header's (the key Primario is only read).
template <class Linea, class Visitante>
void Lineas(Linea& l, Visitante&& v) {
    // The names are matched to the member arrays by position: Cantidades[0] is "Cantidad" and
    // Cantidades[3] is "UnidadesC"; DtoCascada[0] is "DtoCascada1".
    static const char* const cantidades[4] = {"Cantidad", "UnidadesA", "UnidadesB", "UnidadesC"};
    static const char* const cascada[5] = {"DtoCascada1", "DtoCascada2", "DtoCascada3", "DtoCascada4", "DtoCascada5"};
    v("Documento", l.Documento, Guarda::Tal);
    v("Periodo", l.Periodo, Guarda::Tal);
    v("Articulo", l.Articulo, Guarda::Vacio);
    v("Denominacion", l.Denominacion, Guarda::Vacio);
    v("Texto", l.Texto, Guarda::Vacio);
    v("ContraPartida", l.ContraPartida, Guarda::Vacio);
    v("Factor", l.Factor, Guarda::Vacio);
    v("Unidades", l.Unidades, Guarda::Tal);
    for (int k = 0; k < 4; ++k) v(cantidades[k], l.Cantidades[k], Guarda::Tal);
    // Each pair binds a column name to a pointer to its member, so one loop visits them all. A
    // const line yields const pointers, so the same list serves the writer and the reader.
    for (auto [n, d] : {std::pair{"TotalUnidades", &l.TotalUnidades},
                        {"MetrosCuadrados", &l.MetrosCuadrados},
                        {"Piezas", &l.Piezas},
                        {"Cajas", &l.Cajas},
                        {"Palets", &l.Palets},
                        {"Peso", &l.Peso},
                        {"Precio", &l.Precio},
                        {"PrecioDivisa", &l.PrecioDivisa},
                        {"PrecioVenta", &l.PrecioVenta},
                        {"UltimaCompra", &l.UltimaCompra},
                        {"Descuento", &l.Descuento}})
        v(n, *d, Guarda::Tal);
    for (int k = 0; k < 5; ++k) v(cascada[k], l.DtoCascada[k], Guarda::Tal);
    v("Canon", l.Canon, Guarda::Tal);
    v("Iva", l.Iva, Guarda::Tal);
    v("TipoIva", l.TipoIva, Guarda::Vacio);
    for (auto [n, d] : {std::pair{"TantoRetencion", &l.TantoRetencion},
                        {"Retencion", &l.Retencion},
                        {"Importe", &l.Importe},
                        {"ImporteDivisa", &l.ImporteDivisa},
                        {"CuotaIva", &l.CuotaIva},
                        {"Total", &l.Total},
                        {"PrecioUnitario", &l.PrecioUnitario}})
        v(n, *d, Guarda::Tal);
    for (auto [n, t] : {std::pair{"Talla", &l.Talla},
                        {"Color", &l.Color},
                        {"Ubicacion", &l.Ubicacion},
                        {"Lote", &l.Lote},
                        {"Tono", &l.Tono},
                        {"Calibre", &l.Calibre},
                        {"VariosA", &l.VariosA},
                        {"VariosB", &l.VariosB}})
        v(n, *t, Guarda::Vacio);
    v("CentroCoste", l.CentroCoste, Guarda::Vacio);
    v("PiezaNumero", l.PiezaNumero, Guarda::Vacio);
    v("ReferenciaCliente", l.ReferenciaCliente, Guarda::Vacio);
    v("Visible", l.Visible, Guarda::Vacio);
}

// The visitor that writes: each member as the value its column takes.
struct Escritor {
    filas::Columnas& r;
    template <class T>
    void operator()(const char* n, const T& x, Guarda g) const {
        // Each visit appends one pair, so the columns come out in the order the lists visit them.
        r.emplace_back(QString::fromLatin1(n), Valor(x, g));
    }
    static fb::Value Valor(const QString& t, Guarda g) {
        // Tal keeps the text untouched, surrounding spaces included. Vacio trims it and stores
        // null when nothing is left: "  " becomes null and " A1 " becomes "A1".
        return g == Guarda::Tal ? fb::Value(t) : t.trimmed().isEmpty() ? fb::Value() : fb::Value(t.trimmed());
    }
    // A zero code becomes null only under Vacio; under Tal a 0 is stored as 0.
    static fb::Value Valor(qint32 c, Guarda g) { return g == Guarda::Vacio && c == 0 ? fb::Value() : fb::Value(c); }
    // Dates ignore the mode: an invalid QDate is stored as null under both Vacio and Tal.
    static fb::Value Valor(const QDate& d, Guarda) { return d.isValid() ? fb::Value(d) : fb::Value(); }
    // Doubles are always stored as they are, zero included.
    static fb::Value Valor(double d, Guarda) { return fb::Value(d); }
};

// The visitor that reads: each member from its column of the row.
struct Lector {
    const filas::Fila& f;
    void operator()(const char* n, QString& t, Guarda) const { t = f.T(n); }
    // The column is read as a number and narrowed to qint32 with static_cast.
    void operator()(const char* n, qint32& c, Guarda) const { c = static_cast<qint32>(f.N(n)); }
    // A null column reads back as an invalid QDate, which is the value the writer turns into null.
    void operator()(const char* n, QDate& d, Guarda) const { d = f.V(n).isNull() ? QDate() : f.V(n).asDate(); }
    void operator()(const char* n, double& d, Guarda) const { d = f.N(n); }
};

}  // namespace

filas::Columnas ColumnasCabecera(const TCabeceraCompras& c, bool Nueva) {
    filas::Columnas r;
    Cabeceras(c, Nueva, Escritor{r});
    return r;
}

filas::Columnas ColumnasLinea(const TLineaCompras& l) {
    filas::Columnas r;
    Lineas(l, Escritor{r});
    return r;
}

TCabeceraCompras LeeCabecera(const filas::Fila& f) {
    TCabeceraCompras c;
    Cabeceras(c, true, Lector{f});
    return c;
}

TLineaCompras LeeLinea(const filas::Fila& f) {
    TLineaCompras l;
    // Primario is read here because the line list leaves it out, so the writer never sends it as a
    // column.
    l.Primario = f.N("PRIMARIO");
    Lineas(l, Lector{f});
    return l;
}

// Gives the header's period, the Contabilizada and DocumentoCerrado of its totals, and whether
// that period is closed. The result is nullopt when no header has this Documento. Because of the
// left join, a header without a totals row still gives a row. The closing flag comes from the
// Configuracion item "CIERRE" followed by the period, for the user SYSDBA in any case, and only
// "Si" counts as closed.
std::optional<TEstadoCompras> Estado(fb::Transaction& t, double Documento) {
    const auto filas = filas::Consulta(
        t,
        {QStringLiteral("select CC.Periodo, TC.Contabilizada, TC.DocumentoCerrado,"),
         QStringLiteral(
             "       ( select first 1 ValorItem from Configuracion where CodigoItem = 'CIERRE' || CC.Periodo"),
         QStringLiteral("            and upper( Usuario ) = 'SYSDBA' ) as Cierre"),
         QStringLiteral("  from CabCompras CC"),
         QStringLiteral("  left join TotCompras TC on TC.Documento = CC.Documento"),
         QStringLiteral(" where CC.Documento = :InDocumento")},
        {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
    if (filas.empty()) return std::nullopt;
    const filas::Fila& f = filas.front();
    return TEstadoCompras{f.T("PERIODO"), f.T("CONTABILIZADA"), f.T("DOCUMENTOCERRADO"),
                          f.T("CIERRE") == QLatin1String("Si")};
}

bool Cerrada(fb::Transaction& t, const QString& Periodo) {
    const auto filas =
        filas::Consulta(t,
                        {QStringLiteral("select first 1 ValorItem from Configuracion"),
                         QStringLiteral(" where CodigoItem = :InItem and upper( Usuario ) = 'SYSDBA'")},
                        {{QStringLiteral("InItem"), fb::Value(QStringLiteral("CIERRE") + Periodo.trimmed())}});
    // No configuration row, or any value other than exactly "Si", reads as an open period.
    return !filas.empty() && filas.front().T("VALORITEM") == QLatin1String("Si");
}

void LeeImportesLineaPedido(LineasFactu::TLineaImportes& a, const filas::Fila& l) {
    a.Cantidades[0] = l.N("Cantidad");
    a.Cantidades[1] = l.N("UnidadesA");
    a.Cantidades[2] = l.N("UnidadesB");
    a.Cantidades[3] = l.N("UnidadesC");
    a.Precio = l.N("Precio");
    a.Descuento = l.N("Descuento");
    // The columns DtoCascada1 to DtoCascada5 go to indexes 0 to 4.
    for (int i = 0; i < 5; ++i) a.DtoCascada[i] = l.N(qPrintable(QStringLiteral("DtoCascada%1").arg(i + 1)));
    a.Iva = l.N("Iva");
}

// Recomputes a pending order line for the new number of units, with or without a budget, and
// updates that row. Asignaciones and Parametros arrive by value. The caller's own assignments and
// parameters come first, and the recomputed units, amounts and key are appended after them.
void GrabaPendienteLineaPedido(fb::Transaction& t, const filas::Fila& l, double Unidades, bool Presupuesto,
                               QStringList Asignaciones, filas::Parametros Parametros) {
    TDMPedidos::TLineaPedido p;
    p.Unidades = Unidades;
    LeeImportesLineaPedido(p, l);
    TDMPedidos::ImportesLineaPedidoCompras(p, Presupuesto, TDMFactu::AjustesLineaCompras());
    Asignaciones << QStringLiteral("Unidades = :InUnidades") << QStringLiteral("TotalUnidades = :InTotalUnidades")
                 << QStringLiteral("Importe = :InImporte") << QStringLiteral("CuotaIva = :InCuotaIva")
                 << QStringLiteral("Total = :InTotal");
    Parametros.emplace_back(QStringLiteral("InUnidades"), fb::Value(p.Unidades));
    Parametros.emplace_back(QStringLiteral("InTotalUnidades"), fb::Value(p.TotalUnidades));
    Parametros.emplace_back(QStringLiteral("InImporte"), fb::Value(p.Importe));
    Parametros.emplace_back(QStringLiteral("InCuotaIva"), fb::Value(p.CuotaIva));
    Parametros.emplace_back(QStringLiteral("InTotal"), fb::Value(p.Total));
    // The WHERE binds the fetched row's own Primario, so the row passed in must carry that column.
    Parametros.emplace_back(QStringLiteral("InPrimario"), l.V("Primario"));
    // PrecioConIva is written only when the calculation flags it. The budget units are written
    // only for a budget.
    if (p.ConPrecioConIva) {
        Asignaciones << QStringLiteral("PrecioConIva = :InPrecioConIva");
        Parametros.emplace_back(QStringLiteral("InPrecioConIva"), fb::Value(p.PrecioConIva));
    }
    if (Presupuesto) {
        Asignaciones << QStringLiteral("UnidadesPresupuesto = :InUnidadesPresupuesto");
        Parametros.emplace_back(QStringLiteral("InUnidadesPresupuesto"), fb::Value(p.UnidadesPresupuesto));
    }
    // All assignments go into one UPDATE, joined with ", ".
    filas::Ejecuta(t,
                   {QStringLiteral("update LinPedidosCompras set ") + Asignaciones.join(QStringLiteral(", ")),
                    QStringLiteral(" where Primario = :InPrimario")},
                   Parametros);
}

// A number that already has its counter part is the starting point as it stands. Otherwise its
// first character is taken as the series, and the start is the number after that series' last one.
// TomaNumero then takes the number under the series within this transaction.
QString NuevoNumero(fb::Attachment& db, fb::Transaction& t, const NumeracionSeries::ColumnaNumerada& c,
                    const QString& Numero) {
    const QString n = Numero.trimmed();
    const QString desde = ReglasCompras::TieneContador(n)
                              ? n
                              : FuncionesTexto::SiguienteDocumento(NumeracionSeries::Ultimo(db, t, c, n.left(1)));
    return NumeracionSeries::TomaNumero(db, t, c, desde);
}

QString NumeroCambiado(fb::Attachment& db, fb::Transaction& t, const NumeracionSeries::ColumnaNumerada& c,
                       const QString& Numero, const char* Mensaje) {
    // A number without a counter part gets a fresh one as in NuevoNumero. A full number must
    // register; when RegistraNumero refuses it, Mensaje is thrown as fb::Error and nothing after
    // it runs.
    if (!ReglasCompras::TieneContador(Numero)) return NuevoNumero(db, t, c, Numero);
    if (!NumeracionSeries::RegistraNumero(db, t, c, Numero)) throw fb::Error(QString::fromUtf8(Mensaje));
    return Numero;
}

bool HayCabecera(fb::Transaction& t, const QString& Tabla, double Documento) {
    // True when the table named by Tabla has a row with this Documento. The table name is
    // formatted into the statement text, and only the document is bound as a parameter.
    return !filas::Consulta(t, {QStringLiteral("select Documento from %1 where Documento = :InDocumento").arg(Tabla)},
                            {{QStringLiteral("InDocumento"), fb::Value(Documento)}})
                .empty();
}

QString Texto(const fb::DataSet& ds, const char* Columna) {
    // Gives empty text when the dataset is closed or empty, or when the column is missing or null.
    // Otherwise it gives the field's text, trimmed.
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(Columna)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

qint32 Entero(const filas::Fila& f, const char* Columna) { return filas::Entero(f.V(Columna)); }

// Copies the article's conversion factors and unit name from the row's upper-case columns, with
// the same name for each member.
ReglasCompras::TFactoresArticulo LeeFactores(const filas::Fila& f) {
    ReglasCompras::TFactoresArticulo r;
    r.PiezasMetro = f.N("PIEZASMETRO");
    r.MetrosCaja = f.N("METROSCAJA");
    r.PiezasCaja = f.N("PIEZASCAJA");
    r.CajasPalet = f.N("CAJASPALET");
    r.Peso = f.N("PESO");
    r.NombreUnidades = f.T("NOMBREUNIDADES");
    return r;
}

}  // namespace filascompras
