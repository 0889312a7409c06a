/*
 * Data access for the lines of the RegulaStocks table: reading a document or every document from
 * one on, an article's current stock, saving, deleting, copying to clipboard text and pasting
 * back, the purchase returns of a series, the search statement, and the printed listing. Each read
 * opens a transaction of its own on DataFactu. Writes go through LineasStock with
 * EscrituraRegulaciones, and GrabaEn validates each line, fills its period and date, binds every
 * field and executes. Copia and Pega share one layout of kPiezas pieces, in the same order.
 */
#include "ClienteServidor/Facturacion/negocio/stock/RegulacionesStock.h"

#include <QRegularExpression>
#include <algorithm>
#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/stock/LineasStock.h"
#include "ClienteServidor/Facturacion/negocio/stock/MovimientosStock.h"
#include "IBObjetos/core/FilasPortapapeles.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

const QString RegulacionesStock::kCodigoNoExiste = QStringLiteral("Codigo No Existe");
const QString RegulacionesStock::kUsuarioNoExiste = QStringLiteral("Usuario No Existe");
const QString RegulacionesStock::kFechaIncorrecta = QStringLiteral("Fecha Incorrecta ...");
const QString RegulacionesStock::kErrorListando = QStringLiteral("Error Listando RegulaStocks ...");
const QString RegulacionesStock::kTitulo = QStringLiteral("LISTADO REGULARIZACIONES STOCK");
// Pega throws this for a row with the wrong number of pieces, an unreadable number, or a blank
// article or period.
const QString RegulacionesStock::kLineasNoValidas = QStringLiteral("Lineas Copiadas No Validas ...");

namespace {

using LineasStock::Numero;
using LineasStock::Texto;
using LineasStock::TextoONulo;

// The statements that save count lines, prepared once per transaction.
class EscrituraRegulaciones : public LineasStock::Escritura {
public:
    // Hands LineasStock::Escritura the SPNuevoRegulaStocks procedure, the table, the stored field
    // names and the not-found message. Each field name matches an "In" parameter that GrabaEn
    // binds.
    EscrituraRegulaciones(fb::Transaction& t, const ModulosDatos& m)
        : Escritura(t, m.DMProcesos().SPNuevoRegulaStocks, "RegulaStocks",
                    {QStringLiteral("Documento"), QStringLiteral("Articulo"), QStringLiteral("Denominacion"),
                     QStringLiteral("Explicacion"), QStringLiteral("Almacen"), QStringLiteral("Actuales"),
                     QStringLiteral("Resultado"), QStringLiteral("Movimiento"), QStringLiteral("UpUsuario"),
                     QStringLiteral("Fecha"), QStringLiteral("FechaRegulaStocks"), QStringLiteral("Periodo"),
                     QStringLiteral("AProducto")},
                    QStringLiteral("Regulación No Existe ...")) {}
};

// Valida runs on the text as typed, before the day and month are normalised. Fecha is recomputed
// only when the normalised day and month are not empty; otherwise the line's own Fecha is written.
// An empty Periodo takes the given one.
void GrabaEn(EscrituraRegulaciones& e, TLineaRegulacion& l, const QString& Periodo) {
    if (const QString m = RegulacionesStock::Valida(l); !m.isEmpty()) throw fb::Error(m);
    if (l.Periodo.isEmpty()) l.Periodo = Periodo;
    l.FechaRegulaStocks = LineasStock::DiaMes(l.FechaRegulaStocks);
    if (!l.FechaRegulaStocks.isEmpty()) l.Fecha = MovimientosStock::FechaDiaMes(l.FechaRegulaStocks, l.Periodo);
    // Sentencia gets a local copy of the key, and the line takes back the key only after Ejecuta
    // returns. A failing execute therefore leaves l.Primario as it was.
    qint64 primario = l.Primario;
    fb::Statement& s = e.Sentencia(primario);
    s.param(QStringLiteral("InDocumento")).setValue(TextoONulo(l.Documento));
    s.param(QStringLiteral("InArticulo")).setString(l.Articulo.trimmed());
    // Denominacion and Explicacion are cut to 50 characters before binding.
    s.param(QStringLiteral("InDenominacion")).setValue(TextoONulo(l.Denominacion.left(50)));
    s.param(QStringLiteral("InExplicacion")).setValue(TextoONulo(l.Explicacion.left(50)));
    s.param(QStringLiteral("InAlmacen")).setInteger(l.Almacen);
    s.param(QStringLiteral("InActuales")).setDouble(l.Actuales);
    s.param(QStringLiteral("InResultado")).setDouble(l.Resultado);
    s.param(QStringLiteral("InMovimiento")).setDouble(l.Movimiento);
    s.param(QStringLiteral("InUpUsuario")).setInteger(l.UpUsuario);
    s.param(QStringLiteral("InFecha")).setValue(LineasStock::FechaONula(l.Fecha));
    s.param(QStringLiteral("InFechaRegulaStocks")).setValue(TextoONulo(l.FechaRegulaStocks));
    s.param(QStringLiteral("InPeriodo")).setString(l.Periodo);
    s.param(QStringLiteral("InAProducto")).setDouble(l.AProducto);
    e.Ejecuta();
    l.Primario = primario;
}

// The stored fields in their declared order: what a copied line holds, piece by piece.
constexpr int kPiezas = 15;

QString TextoNumero(double v) { return v == 0 ? QStringLiteral("0") : QString::number(v, 'g', 15); }

}  // namespace

// With Ultimas above 0 and Solo false, the query takes the last Ultimas lines in descending order,
// and they are reversed below into ascending order. Solo reads one document exactly; otherwise it
// reads every document from Desde on, in the one period. With warehouses, only lines whose
// warehouse exists in Almacenes appear. SoloMovimientos drops lines whose movement is 0.
std::vector<TLineaRegulacion> RegulacionesStock::Lee(const QString& Desde, bool Solo, const QString& Periodo,
                                                     int NumeroAlmacenes, bool SoloMovimientos, int Ultimas) const {
    const bool ultimas = Ultimas > 0 && !Solo;
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    QStringList sql{
        (ultimas ? QStringLiteral("select first %1 R.Primario,").arg(Ultimas) : QStringLiteral("select R.Primario,")) +
            QStringLiteral(" R.Documento, R.Fecha, R.FechaRegulaStocks, R.Articulo, R.Denominacion, "),
        QStringLiteral("       R.Explicacion, R.Almacen, R.Actuales, R.Resultado, R.Movimiento, R.Periodo, ")};
    if (NumeroAlmacenes != 0)
        sql << QStringLiteral("       R.UpUsuario, R.UpStamp, R.AProducto From RegulaStocks R, Almacenes A")
            << QStringLiteral("where R.Primario is not null") << QStringLiteral("  and R.Almacen = A.CodigoAlmacenes");
    else
        sql << QStringLiteral("       R.UpUsuario, R.UpStamp, R.AProducto From RegulaStocks R")
            << QStringLiteral("where R.Primario is not null");
    sql << (Solo ? QStringLiteral("  and R.Documento = :InDocumento")
                 : QStringLiteral("  and R.Documento >= :InDocumento"))
        << QStringLiteral("  and R.Periodo = :InPeriodo");
    if (SoloMovimientos) sql << QStringLiteral("  and z( R.Movimiento ) <> 0");
    sql << (ultimas ? QStringLiteral("Order By R.Periodo desc, R.Documento desc, R.Primario desc")
                    : QStringLiteral("Order By R.Periodo, R.Documento, R.Primario"));
    s.setSql(sql);
    s.param(QStringLiteral("InDocumento")).setString(Desde.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    std::vector<TLineaRegulacion> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        TLineaRegulacion l;
        l.Primario = static_cast<qint64>(Numero(s, "Primario"));
        l.Documento = Texto(s, "Documento");
        l.Articulo = Texto(s, "Articulo");
        l.Denominacion = Texto(s, "Denominacion");
        l.Explicacion = Texto(s, "Explicacion");
        l.Almacen = static_cast<qint32>(Numero(s, "Almacen"));
        l.Actuales = Numero(s, "Actuales");
        l.Resultado = Numero(s, "Resultado");
        l.Movimiento = Numero(s, "Movimiento");
        l.UpUsuario = static_cast<qint32>(Numero(s, "UpUsuario"));
        l.FechaRegulaStocks = Texto(s, "FechaRegulaStocks");
        l.Fecha = LineasStock::Fecha(s, "Fecha");
        l.Periodo = Texto(s, "Periodo");
        l.AProducto = Numero(s, "AProducto");
        r.push_back(l);
    }
    s.close();
    // For example, with Ultimas 50 the 50 newest lines were fetched newest first, and they end up
    // oldest first like the full read.
    if (ultimas) std::reverse(r.begin(), r.end());
    return r;
}

// Without warehouses the global UnidadesA of Stocks is read; with warehouses, Actuales of
// MultiAlmacen for that warehouse. In both queries column 1 is the quantity, and a missing row or
// a null gives 0.
double RegulacionesStock::StockActual(const QString& Articulo, qint32 Almacen, int NumeroAlmacenes,
                                      const QString& Periodo) const {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    if (NumeroAlmacenes == 0) {
        s.setSql(QStringList{QStringLiteral("Select CodigoStocks, UnidadesA From Stocks"),
                             QStringLiteral("Where CodigoStocks = :InArticulo"),
                             QStringLiteral("  and Periodo = :InPeriodo")});
    } else {
        // The warehouse as a bound number: any code, not only two digits.
        s.setSql(QStringList{QStringLiteral("Select Articulo, Actuales From MultiAlmacen"),
                             QStringLiteral("Where Articulo = :InArticulo"), QStringLiteral("and Almacen = :InAlmacen"),
                             QStringLiteral("  and Periodo = :InPeriodo")});
        s.param(QStringLiteral("InAlmacen")).setInteger(Almacen);
    }
    s.param(QStringLiteral("InArticulo")).setString(Articulo.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    const double v = s.eof() || s.field(1).isNull() ? 0 : s.field(1).asDouble();
    s.close();
    return v;
}

// Runs prStockArticulo for one article and period inside LineasStock::Escribe.
void RegulacionesStock::RecalculaStock(const QString& Articulo, const QString& Periodo) const {
    LineasStock::Escribe(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        fb::Statement s(t.database(), &t);
        s.setSql(QStringLiteral("execute procedure prStockArticulo( :InArticulo, :InPeriodo )"));
        s.param(QStringLiteral("InArticulo")).setString(Articulo.trimmed());
        s.param(QStringLiteral("InPeriodo")).setString(Periodo);
        s.execQuery();
        s.close();
    });
}

// A blank article is reported before a bad date, and an empty date text is accepted.
QString RegulacionesStock::Valida(const TLineaRegulacion& l) {
    if (l.Articulo.trimmed().isEmpty()) return kCodigoNoExiste;
    if (!l.FechaRegulaStocks.trimmed().isEmpty() && !FuncionesFechas::EsFecha(l.FechaRegulaStocks))
        return kFechaIncorrecta;
    return {};
}

void RegulacionesStock::Graba(TLineaRegulacion& l) const {
    // Empty periods are filled from the working period of Ap.
    LineasStock::Graba(m_.DMFactu().DataFactu, l, [this](fb::Transaction& t, TLineaRegulacion& x) {
        EscrituraRegulaciones e(t, m_);
        GrabaEn(e, x, m_.Ap().Periodo);
    });
}

void RegulacionesStock::Borra(const std::vector<qint64>& Primarios) const {
    LineasStock::Borra(m_.DMFactu().DataFactu, "RegulaStocks", Primarios);
}

// Pieces go in the order the kPiezas comment gives. UpStamp is left empty, and an invalid date
// becomes an empty piece rather than text.
QStringList RegulacionesStock::Copia(const std::vector<TLineaRegulacion>& Lineas) {
    QStringList r;
    for (const TLineaRegulacion& l : Lineas) {
        const QStringList piezas{QString::number(l.Primario),
                                 l.Documento,
                                 l.Articulo,
                                 l.Denominacion,
                                 l.Explicacion,
                                 QString::number(l.Almacen),
                                 TextoNumero(l.Actuales),
                                 TextoNumero(l.Resultado),
                                 TextoNumero(l.Movimiento),
                                 QString::number(l.UpUsuario),
                                 QString(),  // UpStamp: the column default writes it again
                                 l.Fecha.isValid() ? l.Fecha.toString(Qt::ISODate) : QString(),
                                 l.FechaRegulaStocks,
                                 l.Periodo,
                                 TextoNumero(l.AProducto)};
        r << FilasPortapapeles::Une(piezas);
    }
    return r;
}

// Every row is parsed and checked before any transaction opens, so one bad row throws and writes
// nothing. The Primario and UpStamp pieces, 0 and 10, are never read. A pasted line must carry its
// own non-blank period, so GrabaEn never replaces it.
int RegulacionesStock::Pega(const QStringList& Copiadas) const {
    std::vector<TLineaRegulacion> lineas;
    for (const QString& c : Copiadas) {
        const QStringList p = FilasPortapapeles::Separa(c);
        if (p.size() != kPiezas) throw fb::Error(kLineasNoValidas);
        bool ok = true, todo = true;
        TLineaRegulacion l;
        l.Documento = p[1];
        l.Articulo = p[2];
        l.Denominacion = p[3];
        l.Explicacion = p[4];
        // An empty numeric piece reads as 0 and still counts as valid; any other text that does
        // not convert marks the row as wrong.
        l.Almacen = p[5].isEmpty() ? 0 : p[5].toInt(&ok);
        todo &= ok;
        auto num = [&](const QString& t) {
            bool b = true;
            const double v = t.isEmpty() ? 0 : t.toDouble(&b);
            todo &= b;
            return v;
        };
        l.Actuales = num(p[6]);
        l.Resultado = num(p[7]);
        l.Movimiento = num(p[8]);
        l.UpUsuario = static_cast<qint32>(num(p[9]));
        l.Fecha = QDate::fromString(p[11], Qt::ISODate);
        l.FechaRegulaStocks = p[12];
        l.Periodo = p[13];
        l.AProducto = num(p[14]);
        if (!todo || l.Articulo.trimmed().isEmpty() || l.Periodo.trimmed().isEmpty()) throw fb::Error(kLineasNoValidas);
        lineas.push_back(l);
    }
    // An empty selection returns 0 without opening a transaction.
    if (lineas.empty()) return 0;
    LineasStock::Escribe(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        EscrituraRegulaciones e(t, m_);
        // Each line is a copy, so the keys GrabaEn assigns do not reach the parsed vector.
        for (TLineaRegulacion l : lineas) {
            // The copied date stays as it was, even when the day and month were typed otherwise.
            const QDate fecha = l.Fecha;
            l.FechaRegulaStocks = l.FechaRegulaStocks.trimmed();
            GrabaEn(e, l, m_.Ap().Periodo);
            // GrabaEn recomputes Fecha whenever a day and month are present. When the result
            // differs from the copied date, this update writes the copied date back, or null when
            // the copied date was invalid.
            if (fecha != l.Fecha) {
                fb::Statement s(t.database(), &t);
                s.setSql(QStringLiteral("update RegulaStocks set Fecha = :InFecha where Primario = :InPrimario"));
                s.param(QStringLiteral("InFecha")).setValue(fecha.isValid() ? fb::Value(fecha) : fb::Value::null());
                s.param(QStringLiteral("InPrimario")).setInteger(l.Primario);
                s.execQuery();
                s.close();
            }
        }
    });
    // Equals the number of rows pasted, since any failure has already thrown.
    return static_cast<int>(lineas.size());
}

// Purchase headers whose Albaran lies between Serie and Serie followed by 99999, cut to six
// characters. For example, "A" gives "A" to "A99999", and "AB" gives "AB" to "AB9999". With
// warehouses, only the user's warehouse is read. Repuesto and Denominacion come from a line of the
// document with negative TotalUnidades.
std::vector<TRepuesto> RegulacionesStock::LeeRepuestos(const QString& Serie, const QString& Periodo,
                                                       int NumeroAlmacenes, qint32 AlmacenUsuario) const {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    QStringList sql{QStringLiteral("select CC.Documento,"),
                    QStringLiteral("          CC.Albaran,"),
                    QStringLiteral("          CC.FechaAlb,"),
                    QStringLiteral("          CC.Almacen,"),
                    QStringLiteral("          CC.Periodo,"),
                    QStringLiteral("          ( select first 1 LC.Articulo from LinCompras LC"),
                    QStringLiteral("             where LC.Documento = CC.Documento"),
                    QStringLiteral("               and  LC.TotalUnidades < 0 ) as Repuesto,"),
                    QStringLiteral("          ( select first 1 LC.Denominacion from LinCompras LC"),
                    QStringLiteral("             where LC.Documento = CC.Documento"),
                    QStringLiteral("               and  LC.TotalUnidades < 0 ) as Denominacion"),
                    QStringLiteral("from CabCompras CC"),
                    QStringLiteral("where CC.Documento is not null")};
    if (NumeroAlmacenes != 0) sql << QStringLiteral("  and CC.Almacen = :InAlmacen");
    sql << QStringLiteral("  and CC.Albaran >= :InDesde") << QStringLiteral("  and CC.Albaran <= :InHasta")
        << QStringLiteral("  and CC.Periodo = :InPeriodo") << QStringLiteral("Order By Periodo, Albaran");
    s.setSql(sql);
    if (NumeroAlmacenes != 0) s.param(QStringLiteral("InAlmacen")).setInteger(AlmacenUsuario);
    s.param(QStringLiteral("InDesde")).setString(Serie);
    s.param(QStringLiteral("InHasta")).setString((Serie + QStringLiteral("99999")).left(6));
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    std::vector<TRepuesto> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        TRepuesto x;
        x.Documento = Numero(s, "Documento");
        x.Albaran = Texto(s, "Albaran");
        x.FechaAlb = LineasStock::Fecha(s, "FechaAlb");
        x.Almacen = static_cast<qint32>(Numero(s, "Almacen"));
        x.Periodo = Texto(s, "Periodo");
        x.Repuesto = Texto(s, "Repuesto");
        x.Denominacion = Texto(s, "Denominacion");
        r.push_back(x);
    }
    s.close();
    return r;
}

// The period is the only value written into the text itself. It goes in only when it is four
// digits; anything else becomes "----", which a four-digit period never equals. The document is
// matched against the first six characters of the typed value.
QStringList RegulacionesStock::SentenciaBusqueda(const QString& Periodo) {
    // The search's only parameters are the typed text: the period goes in checked as four digits.
    static const QRegularExpression cuatro(QStringLiteral("^\\d{4}$"));
    const QString periodo = cuatro.match(Periodo).hasMatch() ? Periodo : QStringLiteral("----");
    return {QStringLiteral("select RS.Primario, RS.Documento, RS.Fecha,"),
            QStringLiteral("       RS.Articulo, ar.Denominacion, RS.Resultado"),
            QStringLiteral("  from RegulaStocks RS, Articulos AR"),
            QStringLiteral(" where RS.Articulo = AR.CodigoArticulos "),
            QStringLiteral("   and RS.Periodo = '%1'").arg(periodo),
            QStringLiteral("   and (    RS.Documento containing substring( :InValor1 from 1 for 6 )"),
            QStringLiteral("         or RS.Articulo containing :InValor2"),
            QStringLiteral("         or RS.Denominacion containing :InValor3 )"),
            QStringLiteral("order by RS.Documento, RS.Articulo, RS.Primario")};
}

// For example, the row "123|A00001|..." gives Primario 123 and Documento "A00001". Missing pieces
// give an empty document and Primario 0.
void RegulacionesStock::LeeEleccion(const QString& Fila, QString& Documento, qint64& Primario) {
    const QStringList p = Fila.split(QLatin1Char('|'));
    Documento = p.value(1).trimmed().left(6);
    Primario = static_cast<qint64>(p.value(0).trimmed().toDouble());
}

// Lists the lines of one document in the working period whose movement is not 0. Importe is
// Movimiento times the price of the article's purchase line with the latest date, the later of the
// delivery and invoice dates, nulls last. For example, a movement of 4 at 2.50 gives 10.00, and an
// article with no such purchase gives 0. Returns false without printing when there is no chooser
// or it declines.
bool RegulacionesStock::Imprime(const QString& Documento, const QString& Fecha,
                                const std::function<bool(IBQReportGet&)>& EligeSalida) const {
    const TRegistroAp& ap = m_.Ap();
    IBQReportGet l;
    SentenciaSQL q;
    // Each line valued at the unit price of the article's latest purchase line with units and amount.
    q << QStringLiteral("select R.Documento, R.Fecha, R.Articulo, R.Denominacion, R.Explicacion, R.Almacen,")
      << QStringLiteral("       R.Movimiento,")
      << QStringLiteral("       R.Movimiento * coalesce( ( select first 1 Round( LC.Importe / LC.TotalUnidades, 2 )")
      << QStringLiteral("           from LinCompras LC join CabCompras CC on CC.Documento = LC.Documento")
      << QStringLiteral("          where LC.Articulo = R.Articulo")
      << QStringLiteral("            and Z( LC.TotalUnidades ) <> 0 and Z( LC.Importe ) <> 0")
      << QStringLiteral(
             "          order by MaxValue( coalesce( CC.FechaAlb, CC.FechaFra ), coalesce( CC.FechaFra, CC.FechaAlb ) "
             ")")
      << QStringLiteral("                   desc nulls last ), 0 ) as Importe")
      << QStringLiteral("  from RegulaStocks R") << QStringLiteral(" where R.Documento = :InDocumento")
      << QStringLiteral("   and R.Periodo = :InPeriodo") << QStringLiteral("   and z( R.Movimiento ) <> 0")
      << QStringLiteral(" Order By R.Periodo, R.Documento, R.Primario");
    q.Parametro(QStringLiteral("InDocumento"), fb::Value(Documento.trimmed()));
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(ap.Periodo));
    ConsultaListado::Prepara(l, m_.DMFactu().DataFactu, q);
    // The titles are read as UTF-8 so the accented headings come out right.
    auto col = [&l](const char* campo, const char* titulo, TTipoPicture p, int ancho, bool acumula = false) {
        l.AnadeColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), p, ancho, false, acumula, true);
    };
    col("Documento", "Docum.", tpSinPicture, 6);
    col("Fecha", "Fecha", tpFecha6, 8);
    col("Articulo", "Articulo", tpSinPicture, 20);
    col("Denominacion", "Denominación", tpSinPicture, 40);
    col("Explicacion", "Explicación", tpSinPicture, 20);
    col("Almacen", "Alm.", tpEntero, 4);
    col("Movimiento", "Reguladas", tpDecimal2, 12);
    col("Importe", "Importe", tpDecimal2, 10, true);
    l.TituloListado = kTitulo;
    l.Empresa = ap.NombreEmpresa;
    l.Periodo = ap.Periodo;
    l.CondicionesA =
        QStringList{QStringLiteral("RegulaStocks: "), Documento.trimmed(), QStringLiteral("De Fecha: "), Fecha};
    if (!EligeSalida || !EligeSalida(l)) return false;
    l.Imprime();
    // Graphic output is also sent to the logged user's terminal after printing.
    if (l.EsGrafico()) m_.DMProcesos().EnviaImpresionTerminal(ap.CodigoUsuario);
    return true;
}
