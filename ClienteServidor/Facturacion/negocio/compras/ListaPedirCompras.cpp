/*
 * Builds the listing of articles to order from one supplier. Consulta gives one row per visible,
 * non-obsolete article whose first supplier is that supplier, joined to its stock row of the
 * period. Prepara sets this query on the report with its columns and a cell event. While the
 * report prints, the event fills the Stock column by rebuilding the article's stock through Stock.
 * It fills the four sales columns by mapping each title with ColumnaVentas and summing through
 * Ventas. Mes reads the order's month once, and both month columns stay blank when the date holds
 * no month.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ListaPedirCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadoCompras.h"

#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/maestros/HerramientasArticulos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ListaPedirCompras {

namespace {

// The stock column's title and the title the cell event matches are the same constant, so they
// stay equal.
const QString kStock = QStringLiteral("Stock");

}  // namespace

QString TextoNoDisponible() { return QStringLiteral("Opción NO DISPONIBLE, con estos PARAMETROS ..."); }

// Fecha is "ddmm", so characters 3 and 4 are the month: "1503" gives 3, while "15ab" or "1513"
// give 0. Prepara and ColumnaVentas treat 0 as no month.
int Mes(const QString& Fecha) {
    bool ok = false;
    const int m = Fecha.mid(2, 2).toInt(&ok);
    return ok && m >= 1 && m <= 12 ? m : 0;
}

QString TextoMes(const QString& Fecha, const QString& Periodo) {
    const int m = Mes(Fecha);
    return m == 0 ? QString() : FuncionesFechas::NombreMes(m).toUpper() + QLatin1Char(' ') + Periodo;
}

// Grouping by every plain field keeps one row per article and stock row while the Max columns sit
// beside them.
SentenciaSQL Consulta(qint32 Proveedor, const QString& Periodo) {
    SentenciaSQL s;
    // V01 to V04 only hold the places of the sales columns; the cell event writes them.
    s << QStringLiteral("select Ar.CodigoArticulos, Ar.Denominacion, ")
      << QStringLiteral("       ST.UnidadesA, ST.PrecioUltimaN,")
      << QStringLiteral("       Max( ST.PrecioUltimaN ) as Actual,")
      << QStringLiteral("       Max( ST.PrecioUltimaN ) as V01,")
      << QStringLiteral("       Max( ST.PrecioUltimaN ) as V02,")
      << QStringLiteral("       Max( ST.PrecioUltimaN ) as V03,")
      << QStringLiteral("       Max( ST.PrecioUltimaN ) as V04,")
      << QStringLiteral("       Max( ST.PrecioUltimaN ) as V05") << QStringLiteral("  from Articulos AR, Stocks ST")
      << QStringLiteral(" where ST.CodigoStocks = AR.CodigoArticulos")
      << QStringLiteral("   and ST.Periodo = :InPeriodo") << QStringLiteral("   and AR.Proveedor1 = :InCodigoProveedor")
      << QStringLiteral("   and TrimM( AR.Visible ) <> 'No' ") << QStringLiteral("   and TrimM( AR.Obsoleto ) <> 'Si' ")
      << QStringLiteral(" group by AR.CodigoArticulos, AR.Denominacion, ST.UnidadesA, ST.PrecioUltimaN");
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    s.Parametro(QStringLiteral("InCodigoProveedor"), fb::Value(Proveedor));
    return s;
}

// A Mes outside 1 to 12 makes both month columns answer nothing, while the period columns never
// use the month. Example: Mes 1 under "Vtas.M-1" gives month 12 of AnoAnterior(Periodo), and Mes 5
// gives month 4 of Periodo. An unknown title also gives nothing, so the cell event leaves that
// cell untouched.
std::optional<TVentasColumna> ColumnaVentas(const QString& Titulo, int Mes, const QString& Periodo) {
    const bool conMes = Mes >= 1 && Mes <= 12;
    if (Titulo == QLatin1String("Vtas.M")) {
        if (conMes) return TVentasColumna{Mes, Periodo};
    } else if (Titulo == QLatin1String("Vtas.M-1")) {
        // January looks back at December of the period before.
        if (conMes)
            return Mes > 1 ? TVentasColumna{Mes - 1, Periodo}
                           : TVentasColumna{12, FuncionesFechas::AnoAnterior(Periodo)};
    } else if (Titulo == QLatin1String("Vtas.P")) {
        // Mes 0 tells Ventas to add no month condition, so it sums the whole period.
        return TVentasColumna{0, Periodo};
    } else if (Titulo == QLatin1String("Vtas.P-1")) {
        return TVentasColumna{0, FuncionesFechas::AnoAnterior(Periodo)};
    }
    return std::nullopt;
}

// The rebuild runs first and the read runs afterwards in its own transaction, so the value read is
// the recomputed one. A missing stock row reads as 0.
double Stock(fb::Attachment& Db, const QString& Articulo, const QString& Periodo) {
    HerramientasArticulos::RecalculaStock(Db, Articulo, Periodo);
    fb::TransactionGuard lectura(Db);
    const auto f = filas::Consulta(lectura.transaction(),
                                   {QStringLiteral("select UnidadesA from Stocks"),
                                    QStringLiteral(" where CodigoStocks = :InCodigoStocks"),
                                    QStringLiteral("   and Periodo = :InPeriodo")},
                                   {{QStringLiteral("InCodigoStocks"), fb::Value(Articulo)},
                                    {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
    return f.empty() ? 0 : f.front().N("UNIDADESA");
}

std::optional<double> Ventas(fb::Attachment& Db, const QString& Articulo, const TVentasColumna& Columna) {
    QStringList sql{QStringLiteral("select sum( LV.TotalUnidades ) as Unidades"),
                    QStringLiteral("  from CabVentas CV, LinVentas LV"),
                    QStringLiteral(" where CV.Documento = LV.Documento"),
                    QStringLiteral("   and CV.Periodo = :InPeriodo")};
    filas::Parametros p{{QStringLiteral("InPeriodo"), fb::Value(Columna.Periodo)},
                        {QStringLiteral("InArticulo"), fb::Value(Articulo)}};
    if (Columna.Mes != 0) {
        // The month is kept as text, with or without a leading zero: compared as a number.
        sql << QStringLiteral(
            "   and case when TrimM( CV.Mes ) similar to '[0-9]+' then cast( TrimM( CV.Mes ) as "
            "integer ) else 0 end = :InMes");
        // InMes is bound only when its condition is added, so a period column binds just InPeriodo
        // and InArticulo.
        p.emplace_back(QStringLiteral("InMes"), fb::Value(Columna.Mes));
    }
    sql << QStringLiteral("   and LV.Articulo = :InArticulo");
    fb::TransactionGuard lectura(Db);
    const auto f = filas::Consulta(lectura.transaction(), sql, p);
    // The sum is null when no sales line matches. That case gives nothing, and the cell prints
    // blank instead of 0.
    if (f.empty() || f.front().V("UNIDADES").isNull()) return std::nullopt;
    return f.front().N("UNIDADES");
}

// The cell event captures Listado and Db by address, so both must outlive the printing of this
// listing. The month and period are captured by value, fixed as they are when Prepara runs.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TPedidoLista& Pedido, const QString& Empresa) {
    ConsultaListado::Prepara(Listado, Db, Consulta(Pedido.Proveedor, Pedido.Periodo));
    Listado.AnadeColumna(QStringLiteral("CodigoArticulos"), QStringLiteral("Articulo"), tpSinPicture, 15, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 35, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("UnidadesA"), kStock, tpDecimal1, 9, false, true, true);
    Listado.AnadeColumna(QStringLiteral("PrecioUltimaN"), QStringLiteral("Pre. Ult. Neto"), tpDecimal1, 12, false, true,
                         true);
    Listado.AnadeColumna(QStringLiteral("V01"), QStringLiteral("Vtas.M"), tpDecimal1, 12, false, true, true);
    Listado.AnadeColumna(QStringLiteral("V02"), QStringLiteral("Vtas.M-1"), tpDecimal1, 12, false, true, true);
    Listado.AnadeColumna(QStringLiteral("V03"), QStringLiteral("Vtas.P"), tpDecimal1, 12, false, true, true);
    Listado.AnadeColumna(QStringLiteral("V04"), QStringLiteral("Vtas.P-1"), tpDecimal1, 12, false, true, true);
    Listado.Empresa = Empresa;
    Listado.Periodo = Pedido.Periodo;
    Listado.TituloListado = QStringLiteral("ARTICULOS A PEDIR PROVEEDOR");
    Listado.CondicionesA = QStringList{QStringLiteral("Fecha: "), TextoMes(Pedido.Fecha, Pedido.Periodo),
                                       QStringLiteral("Proveedor: "), QString::number(Pedido.Proveedor), Pedido.Nombre};
    const int mes = Mes(Pedido.Fecha);
    const QString periodo = Pedido.Periodo;
    IBQReportGet* l = &Listado;
    fb::Attachment* db = &Db;
    Listado.AlPintarCadaCampo = [l, db, mes, periodo](QObject*, const QString& Titulo, QString& Valor) {
        // The event runs for every cell. Without an open query or an article code field it leaves
        // Valor as the report set it.
        const fb::Field* campo = l->Consulta ? l->Consulta->findField(QStringLiteral("CODIGOARTICULOS")) : nullptr;
        if (!campo) return;
        const QString articulo = campo->asString().trimmed();
        if (Titulo == kStock) {
            // The stock is rebuilt in the database once for each printed article row.
            Valor = fb::Value(Stock(*db, articulo, periodo)).asString();
        } else if (const auto c = ColumnaVentas(Titulo, mes, periodo)) {
            const std::optional<double> v = Ventas(*db, articulo, *c);
            Valor = v ? fb::Value(*v).asString() : QString();
        }
    };
}

}  // namespace ListaPedirCompras
