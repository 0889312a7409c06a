/*
 * Runs the masters hub's database work and builds a few single-row and filter statements.
 * PrimeraFila reads the first row of a statement in its own transaction and rolls it back. Ejecuta
 * runs a statement in its own transaction and commits it. Most readers and writers here go through
 * one of those two. Some functions reset the transaction behind a form's data set before it
 * reopens or closes. The stock rebuild calls a stored procedure and then sums the rebuilt rows.
 * GrabaPartidas reads the product articles in one transaction and writes the inventory rows in a
 * second one.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ServicioConsultas.h"

#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/EjecutaSentencia.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/GraficosProcesos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace consultas {

namespace {

// The commit is reached only when EjecutaSentencia returns.
void Ejecuta(fb::Attachment& db, const SentenciaSQL& Sentencia) {
    fb::TransactionGuard g(db);
    EjecutaSentencia(db, g.transaction(), Sentencia);
    g.commit();
}

// A statement with no rows gives 0. Otherwise the first column of the first row is read as a
// double.
double Suma(fb::Attachment& db, const SentenciaSQL& s) {
    const std::vector<fb::Value> fila = PrimeraFila(db, s);
    return fila.empty() ? 0 : fila.front().asDouble();
}

// A sum over one article's rows of the period; Lineas select it and filter the article.
double SumaArticulo(fb::Attachment& db, const QStringList& Lineas, const QString& Articulo, const QString& Periodo) {
    SentenciaSQL s;
    s << Lineas << QStringLiteral("   and Periodo = :InPeriodo");
    s.Parametro(QStringLiteral("InArticulo"), fb::Value(Articulo));
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return Suma(db, s);
}

// A missing column gives an empty text. Present values come back trimmed.
QString Columna(const std::vector<fb::Value>& fila, size_t i) {
    return i < fila.size() ? fila[i].asString().trimmed() : QString();
}

}  // namespace

// The row is copied before the statement is closed. The transaction is rolled back because nothing
// was written. An empty vector means no row matched.
std::vector<fb::Value> PrimeraFila(fb::Attachment& db, const SentenciaSQL& Sentencia) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    AsignaSentencia(s, Sentencia);
    s.execQuery();
    std::vector<fb::Value> fila;
    if (!s.eof()) fila = s.row();
    s.close();
    g.rollback();
    return fila;
}

SentenciaSQL SentenciaArticulo(const QString& Codigo) {
    SentenciaSQL fila;
    fila << QStringLiteral("select * from Articulos") << QStringLiteral("where CodigoArticulos = :InCodigoAzulejo");
    fila.Parametro(QStringLiteral("InCodigoAzulejo"), fb::Value(Codigo));
    return fila;
}

// This matches only Articulos rows whose code is null.
SentenciaSQL SentenciaArticuloVacio() {
    SentenciaSQL vacia;
    vacia << QStringLiteral("select * from Articulos") << QStringLiteral("where CodigoArticulos is null");
    return vacia;
}

SentenciaSQL SentenciaFiltroArticulos() {
    SentenciaSQL s;
    s << QStringLiteral("select * from Articulos") << QStringLiteral("where CodigoArticulos is not null")
      << QStringLiteral("  and Denominacion is not null");
    return s;
}

SentenciaSQL SentenciaCuenta(const QString& CodigoCuentas) {
    SentenciaSQL s;
    s << QStringLiteral("select * from Cuentas") << QStringLiteral("where CodigoCuentas = :InCodigoCuentas");
    s.Parametro(QStringLiteral("InCodigoCuentas"), fb::Value(CodigoCuentas));
    return s;
}

// A clinic is listed when at least one pending delivery note of the period has a delivery number
// but no invoice. Clinics marked obsolete are dropped, and a null Obsoleto counts as current.
SentenciaSQL SentenciaClinicasPorFacturar(const QString& Periodo, const QString& ClinicaActual) {
    SentenciaSQL s;
    s << QStringLiteral("Select * From VClinica VC") << QStringLiteral("where Denominacion is not null")
      << QStringLiteral("  and ( select count( Documento ) from VAlbPendiente")
      << QStringLiteral("         where Periodo = :InPeriodo")
      << QStringLiteral("           and Clinica = VC.CodigoClinica")
      << QStringLiteral("           and TrimM( Factura ) = '' ")
      << QStringLiteral("           and TrimM( Albaran ) <> '' ) <> 0")
      << QStringLiteral("  and CodigoClinica >= :InClinicaActual")
      << QStringLiteral("  and coalesce( Obsoleto, '' ) <> 'Si' ") << QStringLiteral("Order By CodigoClinica");
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    s.Parametro(QStringLiteral("InClinicaActual"), fb::Value(ClinicaActual));
    return s;
}

// Documento holds the running line number GrabaPartidas writes, so the rows come back in insertion
// order.
SentenciaSQL SentenciaPartidas(qint32 Usuario) {
    SentenciaSQL s;
    s << QStringLiteral("select * from Inventario") << QStringLiteral(" where Usuario = :InUsuario")
      << QStringLiteral(" order by Documento");
    s.Parametro(QStringLiteral("InUsuario"), fb::Value(qint64(Usuario)));
    return s;
}

// Any active transaction is rolled back before a fresh one starts. The new select text is then set
// while the data set is closed.
void PreparaMultiAlmacen(fb::DataSet& MultiAlmacen, const QString& Periodo) {
    MultiAlmacen.close();
    if (fb::Transaction* tr = MultiAlmacen.transaction()) {
        if (tr->active()) fb::rollbackQuietly(*tr);
        tr->start();
    }
    QStringList lineas{QStringLiteral("select M.Almacen, "), QStringLiteral("       M.Articulo, ")};
    // Each column line ends with a comma because the list continues with the almacén name lines
    // below.
    for (const char* c : {"Iniciales",  "Compras",    "Ventas",    "Entradas",         "Salidas",
                          "Actuales",   "Minimos",    "Maximos",   "Limite",           "VentasA",
                          "VentasH",    "ComprasH",   "ComprasA",  "PendientesServir", "PendientesRecibir",
                          "UEnero",     "UFebrero",   "UMarzo",    "UAbril",           "UMayo",
                          "UJunio",     "UJulio",     "UAgosto",   "USeptiembre",      "UOctubre",
                          "UNoviembre", "UDiciembre", "Reguladas", "Periodo"})
        lineas << QStringLiteral("       M.%1, ").arg(QLatin1String(c));
    lineas << QStringLiteral("       A.Denominacion, ") << QStringLiteral("       M.DenominacionArticulo,")
           << QStringLiteral("       M.AProducto,")
           << QStringLiteral("       M.DeProducto from MultiAlmacen M, Almacenes A")
           << QStringLiteral("where M.Articulo = :CodigoArticulos")
           << QStringLiteral("  and M.Almacen = A.CodigoAlmacenes") << QStringLiteral("  and M.Periodo = :InPeriodo")
           << QStringLiteral("order by M.Almacen");
    MultiAlmacen.selectSql = lineas;
    // Only InPeriodo gets a value here. :CodigoArticulos is not set in this function.
    MultiAlmacen.param(QStringLiteral("InPeriodo")).setString(Periodo);
}

// Unlike PreparaMultiAlmacen and CierraLectura, an active transaction here is committed rather
// than rolled back before a new one starts.
void ReiniciaLectura(fb::DataSet& Conjunto) {
    Conjunto.close();
    if (fb::Transaction* tr = Conjunto.transaction()) {
        if (tr->active()) {
            fb::TransactionGuard g(*tr);
            g.commit();
        }
        tr->start();
    }
}

// The transaction is rolled back if active and is not restarted.
void CierraLectura(fb::DataSet& Conjunto) {
    Conjunto.close();
    if (fb::Transaction* tr = Conjunto.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
}

// Columna's index order must match DatosCuenta's field order. If no account has that code, the
// result is nullopt.
std::optional<DatosCuenta> LeeDatosCuenta(fb::Attachment& Db, const QString& CodigoCuentas) {
    SentenciaSQL s;
    s << QStringLiteral("select Nif, Denominacion, Direccion,")
      << QStringLiteral("       Postal, Poblacion, ClaveVia, Numero,")
      << QStringLiteral("       Entidadbanco, SucursalBanco, DigitoControl,")
      << QStringLiteral("       CuentaBanco, Provincia from Cuentas")
      << QStringLiteral(" where CodigoCuentas = :InCodigoCuentas");
    s.Parametro(QStringLiteral("InCodigoCuentas"), fb::Value(CodigoCuentas));
    const std::vector<fb::Value> f = PrimeraFila(Db, s);
    if (f.empty()) return std::nullopt;
    return DatosCuenta{Columna(f, 0), Columna(f, 1), Columna(f, 2), Columna(f, 3), Columna(f, 4),  Columna(f, 5),
                       Columna(f, 6), Columna(f, 7), Columna(f, 8), Columna(f, 9), Columna(f, 10), Columna(f, 11)};
}

// With no row, or fewer columns, the missing values are empty texts. Unlike Columna, these values
// are not trimmed.
RiesgoCliente LeeRiesgoCliente(fb::Attachment& Db, qint64 Cliente) {
    SentenciaSQL s;
    s << QStringLiteral("select * from PrControlRiesgo( :InCliente )");
    s.Parametro(QStringLiteral("InCliente"), fb::Value(Cliente));
    const std::vector<fb::Value> fila = PrimeraFila(Db, s);
    auto columna = [&fila](size_t i) { return i < fila.size() ? fila[i].asString() : QString(); };
    return RiesgoCliente{columna(0), columna(1), columna(2)};
}

// Only Codigo is bound. Tabla and Columna are spliced into the text. "first 1" stops at the first
// match.
bool CodigoEnUso(fb::Attachment& Db, const QString& Tabla, const QString& Columna, const QString& Codigo) {
    SentenciaSQL uso;
    uso << QStringLiteral("Select first 1 ") + Columna + QStringLiteral(" from ") + Tabla
        << QStringLiteral(" where ") + Columna + QStringLiteral(" = :InCodigo");
    uso.Parametro(QStringLiteral("InCodigo"), fb::Value(Codigo));
    return !PrimeraFila(Db, uso).empty();
}

// A product counts as used when any sales line refers to it.
bool ProductoConDocumentos(fb::Attachment& Db, const QString& Producto) {
    SentenciaSQL uso;
    uso << QStringLiteral("Select first 1 Producto from LinVentas") << QStringLiteral(" where Producto = :InProducto");
    uso.Parametro(QStringLiteral("InProducto"), fb::Value(Producto));
    return !PrimeraFila(Db, uso).empty();
}

// Both deletes run in one transaction and commit together. The statement is reused, and its
// parameter is set again after each setSql.
void BorraProducto(fb::Attachment& Db, const QString& Producto) {
    fb::TransactionGuard g(Db);
    fb::Statement s(&Db, &g.transaction());
    for (const QString& sql : {QStringLiteral("delete from escandallos\nwhere producto = :InProducto"),
                               QStringLiteral("delete from Articulos\nwhere Barras2 = :InProducto")}) {
        s.setSql(sql);
        s.param(QStringLiteral("InProducto")).setString(Producto);
        s.execQuery();
    }
    g.commit();
}

// Every patient of clinic Origen is moved to Destino in a single committed update.
void MuevePacientes(fb::Attachment& Db, const QString& Origen, const QString& Destino) {
    SentenciaSQL s;
    s << QStringLiteral("update VPaciente") << QStringLiteral("   set Clinica = :InClinica")
      << QStringLiteral(" where Clinica = :InClinicaOriginal");
    s.Parametro(QStringLiteral("InClinica"), fb::Value(Destino));
    s.Parametro(QStringLiteral("InClinicaOriginal"), fb::Value(Origen));
    Ejecuta(Db, s);
}

void RehaceStockArticulo(fb::Attachment& Db, const QString& Articulo, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("execute procedure prStockArticulo( :InArticulo, :InPeriodo )");
    s.Parametro(QStringLiteral("InArticulo"), fb::Value(Articulo));
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    Ejecuta(Db, s);
}

// Ejecuta commits the procedure before the sums run in fresh transactions, so the sums read the
// rebuilt rows. An article with no rows sums to 0.
StocksAlmacenes RehaceMultiAlmacen(fb::Attachment& Db, const QString& Articulo, const QString& Periodo) {
    SentenciaSQL rehace;
    rehace << QStringLiteral("execute procedure prStocksMultiAlmacen1Articulo( :InPeriodo, :In1Articulo )");
    rehace.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    rehace.Parametro(QStringLiteral("In1Articulo"), fb::Value(Articulo));
    Ejecuta(Db, rehace);

    StocksAlmacenes r;
    r.SumaMulti = SumaArticulo(Db,
                               {QStringLiteral("select sum( Actuales ) from Multialmacen"),
                                QStringLiteral(" where Articulo = :InArticulo")},
                               Articulo, Periodo);
    r.Actuales = SumaArticulo(Db,
                              {QStringLiteral("select sum( UnidadesA ) from Stocks"),
                               QStringLiteral(" where CodigoStocks = :InArticulo")},
                              Articulo, Periodo);
    return r;
}

void GrabaPartidas(fb::Attachment& Db, GraficosProcesos& Graficos, qint32 Usuario, const QString& Tipo) {
    // The articles first: their texts are read while the rows go in.
    std::vector<std::pair<QString, fb::Value>> articulos;
    {
        fb::TransactionGuard lectura(Db);
        fb::Statement s(&Db, &lectura.transaction());
        s.setSql(QStringList{QStringLiteral("select CodigoArticulos, Tarifa1 from Articulos"),
                             QStringLiteral(" where Producto = 'Pa'"), QStringLiteral(" order by CodigoArticulos")});
        for (s.execQuery(); !s.eof(); s.next()) articulos.emplace_back(s.field(0).asString().trimmed(), s.field(1));
        s.close();
        lectura.rollback();
    }
    // One piece of work: a failure half-way leaves no rows behind.
    fb::TransactionGuard escritura(Db);
    fb::Statement ins(&Db, &escritura.transaction());
    ins.setSql(QStringList{QStringLiteral("insert into Inventario( Usuario, Articulo, Texto,"),
                           QStringLiteral("                        UnidadesA, PrecioA, Documento )"),
                           QStringLiteral("                values( :InUsuario, :InArticulo, :InTexto,"),
                           QStringLiteral("                        :InUnidadesA, :InPrecioA, :InLinea )")});
    qint64 linea = 0;
    for (const auto& [codigo, tarifa] : articulos) {
        QStringList texto;
        // An article whose text cannot be read adds no rows.
        if (!Graficos.LeeTextoGrafico(Tipo, codigo, texto)) continue;
        // A single empty line counts as no text, so that article also adds no rows.
        if (texto.size() == 1 && texto.front().isEmpty()) texto.clear();
        for (int i = 0; i < texto.size() + (texto.isEmpty() ? 0 : 1); ++i) {
            ins.param(QStringLiteral("InUsuario")).setInteger(Usuario);
            ins.param(QStringLiteral("InArticulo")).setString(i == 0 ? codigo : QString());
            // The column holds 100 characters; the listing prints 60 of them.
            ins.param(QStringLiteral("InTexto")).setString(texto.value(i).left(100));
            ins.param(QStringLiteral("InUnidadesA")).setInteger(0);
            // Every row of an article carries that article's Tarifa1. Units are always 0.
            ins.param(QStringLiteral("InPrecioA")).setValue(tarifa);
            // The rows print in the order they went in.
            ins.param(QStringLiteral("InLinea")).setInteger(++linea);
            ins.execQuery();
        }
    }
    ins.close();
    escritura.commit();
}

// Removes every inventory row written for that user, committed in one transaction.
void BorraPartidas(fb::Attachment& Db, qint32 Usuario) {
    SentenciaSQL s;
    s << QStringLiteral("delete from Inventario") << QStringLiteral(" where Usuario = :InUsuario");
    s.Parametro(QStringLiteral("InUsuario"), fb::Value(qint64(Usuario)));
    Ejecuta(Db, s);
}

}  // namespace consultas
