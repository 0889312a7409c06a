/*
 * Builds the queries and the printed report of the document extract window. A caption chooses a
 * Modo, and Filtro turns that mode and the window's inputs into bounds. ConsultaCompras or
 * ConsultaVentas turn the bounds into a parameterised select over header and line tables, while
 * ConsultaMovimientos selects from a stored procedure of the article's stock movements. Lee runs
 * any of these statements under a transaction guard and returns the rows. PreparaListado sets up
 * the report, whose position column keeps the same running sum that Posiciones computes.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ExtractoDocumento.h"

#include <memory>

#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ExtractoDocumento {

// Matches the caption exactly and case-sensitively after trimming its outer spaces: " Extracto
// Ventas Cliente " gives VentasCliente, and any caption not in the table gives Ninguno.
Modo ModoDeTitulo(const QString& Titulo) {
    static const std::pair<const char*, Modo> modos[] = {
        {"Extracto Compras Proveedor", Modo::ComprasProveedor},
        {"Extracto Compras Articulo", Modo::ComprasArticulo},
        {"Extracto Compras Proveedor y Articulo", Modo::ComprasProveedorArticulo},
        {"Extracto Ventas Cliente", Modo::VentasCliente},
        {"Extracto Ventas Articulo", Modo::VentasArticulo},
        {"Extracto Ventas Cliente y Articulo", Modo::VentasClienteArticulo},
        {"Extracto Anticipo Cliente", Modo::AnticipoCliente},
        {"Extracto Articulo", Modo::ExtractoArticulo},
    };
    for (const auto& [t, m] : modos)
        if (Titulo.trimmed() == QLatin1String(t)) return m;
    return Modo::Ninguno;
}

bool EsCompras(Modo m) {
    return m == Modo::ComprasProveedor || m == Modo::ComprasArticulo || m == Modo::ComprasProveedorArticulo;
}
bool EsVentas(Modo m) {
    return m == Modo::VentasCliente || m == Modo::VentasArticulo || m == Modo::VentasClienteArticulo ||
           m == Modo::AnticipoCliente;
}

QStringList TextosTipoMovimiento() {
    return {QStringLiteral("Todos"),           QStringLiteral("Compras"),   QStringLiteral("Ventas"),
            QStringLiteral("Salidas Almacen"), QStringLiteral("Traspases"), QStringLiteral("Regulaciones")};
}

// Each bound left unset keeps its wide default from TFiltroExtracto. For example,
// VentasClienteArticulo with Cliente 25 and Articulo " A1 " gives parties 25 to 25 and articles
// "A1" to "A1". ExtractoArticulo sets neither, so every party and article stays in range.
TFiltroExtracto Filtro(Modo m, qint32 Proveedor, qint32 Cliente, const QString& Articulo, const QString& Periodo,
                       std::optional<qint32> Referencia) {
    TFiltroExtracto f;
    f.Periodo = Periodo;
    // Modes that are neither purchases nor sales, such as ExtractoArticulo, fall to the customer
    // code here, but porTercero is false for them, so the value is not used.
    const qint32 tercero = EsCompras(m) ? Proveedor : Cliente;
    const bool porTercero = m == Modo::ComprasProveedor || m == Modo::ComprasProveedorArticulo ||
                            m == Modo::VentasCliente || m == Modo::VentasClienteArticulo || m == Modo::AnticipoCliente;
    const bool porArticulo = m == Modo::ComprasArticulo || m == Modo::ComprasProveedorArticulo ||
                             m == Modo::VentasArticulo || m == Modo::VentasClienteArticulo || m == Modo::AnticipoCliente;
    if (porTercero) f.TerceroD = f.TerceroH = tercero;
    if (porArticulo) f.ArticuloD = f.ArticuloH = Articulo.trimmed();
    if (m == Modo::AnticipoCliente) f.Referencia = Referencia;
    return f;
}

namespace {

// Binds the bounds both document queries share. d and h name the party parameters because
// purchases bound ProveedorD/H and sales bound ClienteD/H.
void Limites(SentenciaSQL& s, const TFiltroExtracto& f, const char* d, const char* h) {
    s.Parametro(QLatin1String(d), fb::Value(f.TerceroD));
    s.Parametro(QLatin1String(h), fb::Value(f.TerceroH));
    s.Parametro(QStringLiteral("ArticuloD"), fb::Value(f.ArticuloD));
    s.Parametro(QStringLiteral("ArticuloH"), fb::Value(f.ArticuloH));
    // Two fiscal years: the working one and the one before.
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(FuncionesFechas::AnoAnterior(f.Periodo)));
}

}  // namespace

// Purchase rows are limited by the line's period, while ConsultaVentas limits by the header's.
// Without RecientesPrimero no order by is added, and the row order is left to the server.
SentenciaSQL ConsultaCompras(const TFiltroExtracto& f, bool RecientesPrimero) {
    SentenciaSQL s;
    s << QStringLiteral("select C.Albaran, C.Entrada, C.SuAlbaran, C.SuFactura,")
      << QStringLiteral("       C.Codigo, C.Denominacion as Proveedor, C.FechaFra,")
      << QStringLiteral("       C.FechaAlb, L.Articulo, L.Denominacion, L.TotalUnidades,")
      << QStringLiteral("       L.Precio, L.Descuento, L.Importe, L.Iva") << QStringLiteral("  from CabCompras  C, LinCompras L")
      << QStringLiteral(" where C.Documento = L.Documento") << QStringLiteral("   and  C.Codigo >= :ProveedorD")
      << QStringLiteral("   and  C.Codigo <= :ProveedorH") << QStringLiteral("   and  L.Articulo >= :ArticuloD")
      << QStringLiteral("   and  L.Articulo <= :ArticuloH") << QStringLiteral("   and  L.Periodo >= :InPeriodo");
    if (RecientesPrimero) s << QStringLiteral(" order by C.Documento desc");
    Limites(s, f, "ProveedorD", "ProveedorH");
    return s;
}

SentenciaSQL ConsultaVentas(const TFiltroExtracto& f, bool RecientesPrimero) {
    SentenciaSQL s;
    s << QStringLiteral("select C.Albaran, C.Factura, C.Codigo, C.Denominacion as Cliente,")
      << QStringLiteral("       C.FechaFra, C.FechaAlb, L.Articulo, L.Denominacion,")
      << QStringLiteral("       L.TotalUnidades, L.PrecioPieza, L.Precio, L.Descuento,")
      << QStringLiteral("       L.Importe, L.Iva, L.Lote") << QStringLiteral("  from CabVentas  C,   LinVentas L")
      << QStringLiteral(" where C.Documento = L.Documento") << QStringLiteral("   and  C.Codigo >= :ClienteD")
      << QStringLiteral("   and  C.Codigo <= :ClienteH") << QStringLiteral("   and  L.Articulo >= :ArticuloD")
      << QStringLiteral("   and  L.Articulo <= :ArticuloH") << QStringLiteral("   and  C.Periodo >= :InPeriodo");
    if (f.Referencia) {
        s << QStringLiteral("   and  C.ReferenciaCliente = :InReferencia");
        s.Parametro(QStringLiteral("InReferencia"), fb::Value(*f.Referencia));
    }
    if (RecientesPrimero) s << QStringLiteral(" order by C.Documento desc");
    Limites(s, f, "ClienteD", "ClienteH");
    return s;
}

SentenciaSQL ConsultaMovimientos(const QString& Articulo, const QString& Periodo, qint32 Almacen, int NumeroAlmacenes,
                                 TipoMovimiento Tipo) {
    SentenciaSQL s;
    // For example, Almacen 3 with two warehouses uses the multi-warehouse procedure with
    // InAlmacen. Almacen 0, or a single warehouse, uses the plain procedure with only the article
    // and the period.
    const bool multi = NumeroAlmacenes >= 2 && Almacen != 0;
    if (multi) {
        s << QStringLiteral("select * from PrExtractoArticuloMulti( :InArticulo, :InPeriodo, :InAlmacen )");
        s.Parametro(QStringLiteral("InAlmacen"), fb::Value(Almacen));
    } else {
        s << QStringLiteral("select * from PrExtractoArticulo( :InArticulo, :InPeriodo )");
    }
    switch (Tipo) {
        case TipoMovimiento::Compras: s << QStringLiteral("where ExTipo = 'C'"); break;
        case TipoMovimiento::Ventas: s << QStringLiteral("where ExTipo = 'V'"); break;
        case TipoMovimiento::SalidasAlmacen: s << QStringLiteral("where ExTipo = 'S'"); break;
        case TipoMovimiento::Regulaciones: s << QStringLiteral("where ExTipo = 'R'"); break;
        case TipoMovimiento::Traspases: s << QStringLiteral("where ExTipo = 'T'"); break;
        case TipoMovimiento::Todos: break;
    }
    s << QStringLiteral("order by ExFecha");
    s.Parametro(QStringLiteral("InArticulo"), fb::Value(Articulo.trimmed()));
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return s;
}

// The guard's transaction lives only for this call. The statement's parameters are copied into the
// pair list that filas::Consulta takes, and all the rows are returned at once.
std::vector<filas::Fila> Lee(fb::Attachment& Db, const SentenciaSQL& s) {
    fb::TransactionGuard t(Db);
    std::vector<std::pair<QString, fb::Value>> p(s.Parametros.begin(), s.Parametros.end());
    return filas::Consulta(t.transaction(), s.Lineas, p);
}

// Five and six decimals get no pattern, which makes Formatea fall back to plain number text. Every
// picture not listed, including whole units, gets the integer pattern.
QString FormatoUnidades(TTipoPicture Unidades) {
    switch (Unidades) {
        case tpDecimal1: return QStringLiteral("#####,##0.0");
        case tpDecimal2: return QStringLiteral("####,##0.00");
        case tpDecimal3: return QStringLiteral("###,##0.000");
        case tpDecimal4: return QStringLiteral("#####0.0000");
        case tpDecimal5:
        case tpDecimal6: return QString();
        default: return QStringLiteral("##,###,##0");
    }
}

// With Ceros false, a zero becomes blank. With no format, the number goes through QString::number,
// which keeps six significant digits, and only the decimal point is swapped: 1234.5 gives
// "1234,5", with no thousands point.
QString Formatea(double Valor, const QString& Formato, bool Ceros) {
    if (!Ceros && Valor == 0) return QString();
    if (Formato.isEmpty()) return QString::number(Valor).replace(QLatin1Char('.'), QLatin1Char(','));
    return fb::formatNumber(Valor, Formato);
}

// A running sum: units {5, -2, 3} give positions {5, 3, 6}, and an empty list gives an empty list.
std::vector<double> Posiciones(const std::vector<double>& Unidades) {
    std::vector<double> v;
    v.reserve(Unidades.size());
    double a = 0;
    for (double u : Unidades) v.push_back(a += u);
    return v;
}

void PreparaListado(IBQReportGet& l, fb::Attachment& Db, const SentenciaSQL& s, const QString& Articulo,
                    const QString& Denominacion, const QString& Almacen, const QString& Periodo, const QString& Empresa) {
    l.PonBaseDatos(&Db);
    l.DataBase = QStringLiteral("DataFactu");
    l.PreparaConsulta();
    AsignaSentencia(*l.Consulta, s);
    // The columns are cleared before they are added so that the position column, which has no
    // field of its own, sits at index 7, where AlPintar is hooked below.
    l.GetCamposReport.Clear();
    auto col = [&l](const char* campo, const char* titulo, TTipoPicture p, int ancho, bool acumula) {
        l.AnadeColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), p, ancho, false, acumula, true);
    };
    col("ExTipo", "T", tpSinPicture, 2, false);
    col("ExFactura", "Fact./Ent.", tpSinPicture, 7, false);
    col("ExAlbaran", "Albarán", tpSinPicture, 7, false);
    col("ExOrden", "Parte", tpSinPicture, 7, false);
    col("ExTraspase", "Traspase", tpSinPicture, 10, false);
    col("ExFecha", "Fecha", tpDate, 8, false);
    col("ExUnidades", "Unid.", tpEuros, 10, true);
    col("", "Posición", tpEuros, 10, false);
    col("ExPrecio", "Precio", tpEuros, 10, false);
    col("ExDescuento", "Dto.", tpEuros, 6, false);
    col("ExReferenciaCliente", "Ref.", tpSinPicture, 6, false);
    col("ExTercero", "Denominación", tpSinPicture, 25, false);
    // The running position from the first printed movement, itself included.
    auto posicion = std::make_shared<double>(0);
    // The callbacks reach the report through this pointer. They share the running total through
    // the shared pointer, which both lambdas keep alive after this function returns.
    IBQReportGet* pl = &l;
    // The total is reset to zero in AlEmpezarListado, so a new listing does not carry over an
    // earlier sum.
    l.AlEmpezarListado = [posicion](QObject*) { *posicion = 0; };
    // Adds the painted row's EXUNIDADES, counting a null or missing field (or no query) as 0, then
    // shows the new total: rows of 5 and -2 units show 5 and then 3.
    l.GetCamposReport[7].AlPintar = [pl, posicion](QObject*, const QString&, QString& v) {
        const fb::Field* u = pl->Consulta ? pl->Consulta->findField(QStringLiteral("EXUNIDADES")) : nullptr;
        *posicion += u && !u->isNull() ? u->asFloat() : 0;
        v = fb::Value(*posicion).asString();
    };
    l.TituloListado = QStringLiteral("EXTRACTO ARTICULO");
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    l.CondicionesA = QStringList{QStringLiteral("Articulo: "), Articulo, Denominacion};
    // The warehouse line is shown only when a warehouse name is given. CondicionesB is cleared so
    // that no earlier conditions print.
    if (!Almacen.isEmpty()) l.CondicionesA << Almacen;
    l.CondicionesB.clear();
}

}  // namespace ExtractoDocumento
