/*
 * Keeps the warehouse transfer lines of table Traspases. It reads a period's lines, checks and
 * saves them, deletes them, expands a product line into its components, moves the stock of
 * warehouses 2 to N into warehouse 1, and prints a transfer. Every write path ends in GrabaEn with
 * an EscrituraTraspases bound to the transaction that LineasStock supplies. Single saves, batch
 * saves, expansions and bulk moves therefore share the same checks, default period and date
 * derivation. Lee and Imprime read in transactions they open themselves.
 */
#include "ClienteServidor/Facturacion/negocio/stock/TraspasesStock.h"

#include <QStringList>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/LecturaListado.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/stock/LineasStock.h"
#include "ClienteServidor/Facturacion/negocio/stock/MovimientosStock.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

const QString TraspasesStock::kCodigoNoExiste = QStringLiteral("Codigo No Existe");
const QString TraspasesStock::kAlmacenNoValido = QStringLiteral("Almacen No Valido ..");
const QString TraspasesStock::kOperarioNoValido = QStringLiteral("Operario No Valido ..");
const QString TraspasesStock::kColorNoCorrecto = QStringLiteral("Color NO CORRECTO ...");
const QString TraspasesStock::kErrorListando = QStringLiteral("Error Listando Traspases ...");
const QString TraspasesStock::kTitulo = QStringLiteral("LISTADO TRASPASES");
const QString TraspasesStock::kPreguntaProducto =
    QStringLiteral("Articulo Detectado como Producto, Confirma el Desarrollo ...");
const QString TraspasesStock::kPreguntaMover = QStringLiteral("Esta Ud. Seguro de Mover todos los Almacenes al 1 ...");
const QString TraspasesStock::kPreguntaMoverVerdad = QStringLiteral("Esta Ud. Seguro de VERDAD ...");
const QString TraspasesStock::kErrorMover = QStringLiteral("Error Moviendo Almacenes ...");

namespace {

using LineasStock::Numero;
using LineasStock::Texto;
using LineasStock::TextoONulo;
using MovimientosStock::Documento;

// The statements that save transfer lines, prepared once per transaction.
class EscrituraTraspases : public LineasStock::Escritura {
public:
    // GrabaEn binds one parameter, named In plus the column name, for each of these thirteen
    // column names. A column added here needs its parameter set there as well.
    EscrituraTraspases(fb::Transaction& t, const ModulosDatos& m)
        : Escritura(t, m.DMProcesos().SPNuevoTraspases, "Traspases",
                    {QStringLiteral("Traspase"), QStringLiteral("Articulo"), QStringLiteral("Denominacion"),
                     QStringLiteral("Talla"), QStringLiteral("Color"), QStringLiteral("Origen"),
                     QStringLiteral("Destino"), QStringLiteral("Unidades"), QStringLiteral("Fecha"),
                     QStringLiteral("UpUsuario"), QStringLiteral("FechaTraspase"), QStringLiteral("Parada"),
                     QStringLiteral("Periodo")},
                    QStringLiteral("Traspase No Existe ...")) {}
};

// Valida runs before any parameter is bound, so a refused line throws fb::Error with Valida's
// message and nothing is executed for it. The period is filled before the date because FechaDiaMes
// builds Fecha from FechaTraspase and the period. Fecha is therefore always re-derived from the
// typed day and month and is never taken from the caller.
void GrabaEn(EscrituraTraspases& e, TLineaTraspase& l, const QString& Periodo) {
    if (const QString m = TraspasesStock::Valida(l); !m.isEmpty()) throw fb::Error(m);
    if (l.Periodo.isEmpty()) l.Periodo = Periodo;
    l.FechaTraspase = LineasStock::DiaMes(l.FechaTraspase);
    l.Fecha = MovimientosStock::FechaDiaMes(l.FechaTraspase, l.Periodo);
    // The key goes through a local copy and is written back to l only after Ejecuta returns. A
    // line whose statement throws keeps its old Primario.
    qint64 primario = l.Primario;
    fb::Statement& s = e.Sentencia(primario);
    s.param(QStringLiteral("InTraspase")).setValue(TextoONulo(l.Traspase));
    s.param(QStringLiteral("InArticulo")).setString(l.Articulo.trimmed());
    // The listings take only lines with a description: an article without one keeps its code.
    s.param(QStringLiteral("InDenominacion"))
        .setString((l.Denominacion.trimmed().isEmpty() ? l.Articulo.trimmed() : l.Denominacion.trimmed()).left(50));
    s.param(QStringLiteral("InTalla")).setValue(TextoONulo(l.Talla));
    s.param(QStringLiteral("InColor")).setValue(TextoONulo(l.Color));
    s.param(QStringLiteral("InOrigen")).setInteger(l.Origen);
    s.param(QStringLiteral("InDestino")).setInteger(l.Destino);
    s.param(QStringLiteral("InUnidades")).setDouble(l.Unidades);
    s.param(QStringLiteral("InFecha")).setValue(LineasStock::FechaONula(l.Fecha));
    s.param(QStringLiteral("InUpUsuario")).setInteger(l.UpUsuario);
    s.param(QStringLiteral("InFechaTraspase")).setValue(TextoONulo(l.FechaTraspase));
    // Only the first character of Parada is stored.
    s.param(QStringLiteral("InParada")).setValue(TextoONulo(l.Parada.left(1)));
    s.param(QStringLiteral("InPeriodo")).setString(l.Periodo);
    e.Ejecuta();
    l.Primario = primario;
}

}  // namespace

std::vector<TLineaTraspase> TraspasesStock::Lee(const QString& Desde, bool Solo, const QString& Periodo,
                                                int Ultimas) const {
    const bool ultimas = Ultimas > 0 && !Solo;
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(
        QStringList{(ultimas ? QStringLiteral("select first %1 T.*,").arg(Ultimas) : QStringLiteral("select T.*,")),
                    QStringLiteral("       AO.Denominacion as NombreOrigen, AD.Denominacion as NombreDestino"),
                    QStringLiteral("  from Traspases T"),
                    QStringLiteral("  left join Almacenes AO on AO.CodigoAlmacenes = T.Origen"),
                    QStringLiteral("  left join Almacenes AD on AD.CodigoAlmacenes = T.Destino"),
                    QStringLiteral("where T.Denominacion is not null"),
                    Solo ? QStringLiteral("  and T.Traspase = :InTraspase")
                         : QStringLiteral("  and T.Traspase >= :InTraspase"),
                    QStringLiteral("  and T.Periodo = :InPeriodo"),
                    ultimas ? QStringLiteral("Order By T.Periodo desc, T.Traspase desc, T.Primario desc")
                            : QStringLiteral("Order By T.Periodo, T.Traspase, T.Primario")});
    // With Solo, the trimmed Desde must match exactly. Otherwise it is a lower bound, and an empty
    // Desde admits every transfer of the period.
    s.param(QStringLiteral("InTraspase")).setString(Desde.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    std::vector<TLineaTraspase> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        TLineaTraspase l;
        l.Primario = static_cast<qint64>(Numero(s, "Primario"));
        l.Traspase = Texto(s, "Traspase");
        l.Articulo = Texto(s, "Articulo");
        l.Denominacion = Texto(s, "Denominacion");
        l.Talla = Texto(s, "Talla");
        l.Color = Texto(s, "Color");
        l.Origen = static_cast<qint32>(Numero(s, "Origen"));
        l.Destino = static_cast<qint32>(Numero(s, "Destino"));
        l.Unidades = Numero(s, "Unidades");
        l.FechaTraspase = Texto(s, "FechaTraspase");
        l.Fecha = LineasStock::Fecha(s, "Fecha");
        l.UpUsuario = static_cast<qint32>(Numero(s, "UpUsuario"));
        l.Parada = Texto(s, "Parada");
        l.Periodo = Texto(s, "Periodo");
        // Both warehouse names come from left joins, so a line whose warehouse code has no
        // Almacenes row is still returned.
        l.NombreOrigen = Texto(s, "NombreOrigen");
        l.NombreDestino = Texto(s, "NombreDestino");
        r.push_back(l);
    }
    s.close();
    if (ultimas) std::reverse(r.begin(), r.end());
    return r;
}

// The article is checked before the warehouses, so a line with both faults reports the missing
// article. Only codes of zero or below are refused, so Origen equal to Destino passes.
QString TraspasesStock::Valida(const TLineaTraspase& l) {
    if (l.Articulo.trimmed().isEmpty()) return kCodigoNoExiste;
    if (l.Origen <= 0 || l.Destino <= 0) return kAlmacenNoValido;
    return {};
}

// The EscrituraTraspases is built inside the lambda so that its statements belong to the
// transaction LineasStock::Graba provides. The default period is the working period read at that
// moment.
void TraspasesStock::Graba(TLineaTraspase& l) const {
    LineasStock::Graba(m_.DMFactu().DataFactu, l, [this](fb::Transaction& t, TLineaTraspase& x) {
        EscrituraTraspases e(t, m_);
        GrabaEn(e, x, m_.Ap().Periodo);
    });
}

// One EscrituraTraspases serves the whole vector, so the statements are prepared once. The first
// line that GrabaEn rejects throws and ends the loop, and the lines after it are not reached.
void TraspasesStock::Graba(std::vector<TLineaTraspase>& Lineas) const {
    LineasStock::Graba(m_.DMFactu().DataFactu, Lineas, [this](fb::Transaction& t, std::vector<TLineaTraspase>& x) {
        EscrituraTraspases e(t, m_);
        for (TLineaTraspase& l : x) GrabaEn(e, l, m_.Ap().Periodo);
    });
}

void TraspasesStock::Borra(const std::vector<qint64>& Primarios) const {
    LineasStock::Borra(m_.DMFactu().DataFactu, "Traspases", Primarios);
}

namespace {

// Each row read (Articulo, Denominacion, Unidades) as a new line of the transfer Modelo gives,
// its units times Factor. The lines written.
int GrabaFilas(EscrituraTraspases& e, const TLineaTraspase& Modelo, const std::vector<filas::Fila>& Filas,
               double Factor, const QString& Periodo) {
    // Each row starts from a copy of Modelo. Its Primario is whatever Modelo has, and 0 in the
    // callers shown makes every row a new line. Units are scaled: a component of 2 units under a
    // product line of 3 units is saved as 6. The count returned is the number of rows, and a
    // failing row throws, so it equals the lines written.
    for (const filas::Fila& f : Filas) {
        TLineaTraspase l = Modelo;
        l.Articulo = f.T("ARTICULO");
        l.Denominacion = f.T("DENOMINACION");
        l.Unidades = f.N("UNIDADES") * Factor;
        GrabaEn(e, l, Periodo);
    }
    return static_cast<int>(Filas.size());
}

}  // namespace

// Only the transfer's identity, date, warehouses and user are copied. Talla, Color, Parada and
// Primario start empty or 0 on every component line. periodo falls back to the working period for
// both the query and the save. modelo.Periodo keeps the product's own value, and GrabaEn fills it
// when empty. The inner join with Stocks drops components that have no stock row in that period.
// escritas is captured by reference and set inside the work.
int TraspasesStock::Desarrolla(const TLineaTraspase& Producto) const {
    const QString periodo = Producto.Periodo.isEmpty() ? m_.Ap().Periodo : Producto.Periodo;
    TLineaTraspase modelo;
    modelo.Traspase = Producto.Traspase;
    modelo.FechaTraspase = Producto.FechaTraspase;
    modelo.Periodo = Producto.Periodo;
    modelo.Origen = Producto.Origen;
    modelo.Destino = Producto.Destino;
    modelo.UpUsuario = Producto.UpUsuario;
    int escritas = 0;
    LineasStock::Escribe(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        const std::vector<filas::Fila> componentes = filas::Consulta(
            t,
            {QStringLiteral("select ES.Articulo, ES.Denominacion, ES.Unidades from Escandallos Es, Stocks St"),
             QStringLiteral(" where ES.Producto = :InProducto"), QStringLiteral("   and ES.Articulo = St.CodigoStocks"),
             QStringLiteral("   and St.Periodo = :InPeriodo"), QStringLiteral(" order by ES.Primario")},
            {{QStringLiteral("InProducto"), fb::Value(Producto.Articulo.trimmed())},
             {QStringLiteral("InPeriodo"), fb::Value(periodo)}});
        EscrituraTraspases e(t, m_);
        escritas = GrabaFilas(e, modelo, componentes, Producto.Unidades, periodo);
    });
    return escritas;
}

// With fewer than two warehouses there is nothing to move, and an empty result is returned without
// touching the database. The working date is parsed once; an invalid date leaves FechaTraspase
// empty on every line.
TMovimientoAlmacenes TraspasesStock::MueveAlmacenesAl1(int NumeroAlmacenes, const QString& Periodo,
                                                       const QString& FechaTrabajo) const {
    TMovimientoAlmacenes r;
    if (NumeroAlmacenes < 2) return r;
    const QDate fecha = MovimientosStock::FechaCorta(FechaTrabajo);
    LineasStock::Escribe(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        // r is cleared at the start of the work so that its counts cover only what this run of the
        // lambda wrote.
        r = {};
        EscrituraTraspases e(t, m_);
        // Warehouses are handled in order from 2 to NumeroAlmacenes. A warehouse with no non-zero
        // stock is skipped before TomaSiguiente, so it takes no transfer number. For example, with
        // NumeroAlmacenes 4 and stock only in 2 and 4, two transfers are written, and Filas is the
        // sum of their rows.
        for (int almacen = 2; almacen <= NumeroAlmacenes; ++almacen) {
            // A negative stock moves as a negative quantity.
            const std::vector<filas::Fila> stock = filas::Consulta(
                t,
                {QStringLiteral("select MU.Actuales as Unidades, AR.CodigoArticulos as Articulo, AR.Denominacion"),
                 QStringLiteral("  from MultiAlmacen MU, Articulos AR"),
                 QStringLiteral(" where MU.Almacen = :InAlmacen"),
                 QStringLiteral("   and MU.Articulo = AR.CodigoArticulos"),
                 QStringLiteral("   and MU.Periodo = :InPeriodo"), QStringLiteral("   and Z( MU.Actuales ) <> 0"),
                 QStringLiteral("  order by Almacen, Articulo")},
                {{QStringLiteral("InAlmacen"), fb::Value(qint64(almacen))},
                 {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
            if (stock.empty()) continue;
            TLineaTraspase modelo;
            modelo.Traspase = MovimientosStock::TomaSiguiente(t, Documento::Traspase, QStringLiteral("0"), Periodo);
            modelo.Origen = almacen;
            modelo.Destino = 1;
            // The date is formatted as ddMM to match the day-and-month form of FechaTraspase.
            modelo.FechaTraspase = fecha.isValid() ? fecha.toString(QStringLiteral("ddMM")) : QString();
            modelo.Periodo = Periodo;
            // A factor of 1 moves each quantity as it stands, including negative ones.
            r.Filas += GrabaFilas(e, modelo, stock, 1, Periodo);
            r.Traspases.push_back(modelo.Traspase);
        }
    });
    // The log runs after the work returns, with the counts of the final run.
    qCInfo(lcNegocio, "Almacenes movidos al 1: %d traspases, %d líneas", int(r.Traspases.size()), r.Filas);
    return r;
}

namespace {

// In the Disco variant, inner joins with Articulos and both Almacenes drop lines whose article or
// warehouse has no row. MultiAlmacen is left-joined, so missing stock shows as null. This variant
// does not require a description. The plain variant left-joins everything and, like Lee, keeps
// only lines with a description. Both variants take the transfer and the period from the same two
// parameters.
SentenciaSQL SentenciaListado(const QString& Traspase, bool Disco, const QString& periodo) {
    SentenciaSQL q;
    if (Disco) {
        // The stock of warehouses 1 and 2 of the transfer's own period.
        q << QStringLiteral("select T.Traspase, T.Articulo, T.Denominacion, A.Referencia, T.Origen, T.Destino,")
          << QStringLiteral("       M1.Actuales as Actuales1, M2.Actuales as Actuales2, M1.Minimos as Minimos1,")
          << QStringLiteral("       M2.Minimos as Minimos2, A.Estilo, T.Unidades")
          << QStringLiteral("  from Traspases T")
          << QStringLiteral("  join Articulos A on A.CodigoArticulos = T.Articulo")
          << QStringLiteral("  join Almacenes AO on AO.CodigoAlmacenes = T.Origen")
          << QStringLiteral("  join Almacenes AD on AD.CodigoAlmacenes = T.Destino")
          << QStringLiteral(
                 "  left join MultiAlmacen M1 on M1.Articulo = T.Articulo and M1.Almacen = 1 and M1.Periodo = "
                 "T.Periodo")
          << QStringLiteral(
                 "  left join MultiAlmacen M2 on M2.Articulo = T.Articulo and M2.Almacen = 2 and M2.Periodo = "
                 "T.Periodo")
          << QStringLiteral(" where T.Traspase = :InTraspase") << QStringLiteral("   and T.Periodo = :InPeriodo")
          << QStringLiteral(" Order By T.Traspase, T.Primario");
    } else {
        q << QStringLiteral("select T.Articulo, T.Denominacion, A.Tarifa1, T.Origen, AO.Denominacion as NombreOrigen,")
          << QStringLiteral("       T.Destino, AD.Denominacion as NombreDestino, T.Unidades")
          << QStringLiteral("  from Traspases T")
          << QStringLiteral("  left join Articulos A on A.CodigoArticulos = T.Articulo")
          << QStringLiteral("  left join Almacenes AO on AO.CodigoAlmacenes = T.Origen")
          << QStringLiteral("  left join Almacenes AD on AD.CodigoAlmacenes = T.Destino")
          << QStringLiteral(" where T.Denominacion is not null") << QStringLiteral("   and T.Traspase = :InTraspase")
          << QStringLiteral("   and T.Periodo = :InPeriodo")
          << QStringLiteral(" Order By T.Periodo, T.Traspase, T.Primario");
    }
    q.Parametro(QStringLiteral("InTraspase"), fb::Value(Traspase.trimmed()));
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(periodo));
    return q;
}

// col appends one field to the report, bound to the data source f. By default a field does not
// accumulate and does repeat. The field names must match the column names or aliases of the chosen
// SentenciaListado variant, for example Actuales1 and NombreOrigen.
void Columnas(IBQReportGet& l, FuenteDatos* f, bool Disco) {
    auto col = [&l, f](const char* campo, const char* titulo, TTipoPicture p, int ancho, bool acumula = false,
                       bool repite = true) {
        TGetCampoReport& c = l.GetCamposReport.Add();
        c.Titulo = QString::fromUtf8(titulo);
        c.ListaCampos = QString::fromLatin1(campo);
        c.ListaFuente = f;
        c.Ancho = static_cast<quint16>(ancho);
        c.SetTipoPicture(p);
        c.Acumula = acumula;
        c.Repeticion = repite;
    };
    if (Disco) {
        // The transfer number is not repeated on every row, and only the units column accumulates
        // a total.
        col("Traspase", "DOCUM.", tpSinPicture, 7, false, false);
        col("Articulo", "ARTICULO", tpSinPicture, 10);
        col("Denominacion", "DENOMINACION", tpSinPicture, 30);
        col("Referencia", "REFERENCIA", tpSinPicture, 20);
        col("Origen", "O", tpEntero, 1);
        col("Destino", "D", tpEntero, 1);
        col("Actuales1", "STO.1", tpEntero, 5);
        col("Actuales2", "STO.2", tpEntero, 5);
        col("Minimos1", "MIN.1", tpEntero, 5);
        col("Minimos2", "MIN.2", tpEntero, 5);
        col("Estilo", "ESTILO", tpSinPicture, 10);
        col("Unidades", "UNID.", tpEntero, 5, true);
    } else {
        col("Articulo", "Articulo", tpSinPicture, 10);
        col("Denominacion", "Denominacion", tpSinPicture, 50);
        col("Tarifa1", "Tarifa 1", tpDecimal2, 10);
        col("Origen", "Cod.", tpEntero, 5);
        col("NombreOrigen", "Origen", tpSinPicture, 10);
        col("Destino", "Des.", tpEntero, 5);
        col("NombreDestino", "Destino", tpSinPicture, 15);
        col("Unidades", "Unidades", tpDecimal2, 12);
    }
}

}  // namespace

// The query is opened on its own Transaction before the report is set up, and d stays open for
// both copies. With no EligeSalida, or one that returns false, the function returns false and
// nothing prints.
bool TraspasesStock::Imprime(const QString& Traspase, const QString& Fecha, bool Disco,
                             const std::function<bool(IBQReportGet&)>& EligeSalida) const {
    const TRegistroAp& ap = m_.Ap();
    const QString periodo = ap.Periodo;
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::Transaction tr(&db);
    TIBDataGet d(&db, &tr);
    const LecturaListado lectura(d, SentenciaListado(Traspase, Disco, periodo));
    FuenteDatos fuente;
    fuente.setDataSet(&d);
    IBQReportGet l;
    l.PonBaseDatos(&db);
    l.DataSource = &fuente;
    Columnas(l, &fuente, Disco);
    l.TituloListado = kTitulo;
    l.Empresa = ap.NombreEmpresa;
    l.Periodo = periodo;
    l.CondicionesA = QStringList{QStringLiteral("Traspase: "), Traspase.trimmed(), QStringLiteral("De Fecha: "), Fecha};
    if (!EligeSalida || !EligeSalida(l)) return false;
    // The plain listing goes out twice: one copy travels with the goods.
    for (int copia = 0; copia < (Disco ? 1 : 2); ++copia) {
        // d is rewound before each copy, so the second copy of the plain listing prints every row
        // again.
        d.first();
        l.Imprime();
    }
    // Graphic output is also sent to the terminal of the current user's code.
    if (l.EsGrafico()) m_.DMProcesos().EnviaImpresionTerminal(ap.CodigoUsuario);
    return true;
}
