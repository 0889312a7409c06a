// What the article purchase statistics cost on 1,000,000 purchase lines: each of the eight fills of
// the work table (articles, families, suppliers or agents; by dates or by months), run by the
// statistics service (EstadisticaComprasArticulos::Llena, its statement with bound parameters),
// against isql-fb running the same statement with the values written in, and committing. Between
// runs the work table is emptied, untimed. The goal: the program at most 1.2 times the engine.
// Start build/bin/bench_estadisticacompras by hand; ctest does not run it. BENCH_LINEAS (1000000)
// the purchase lines, in documents of 20; BENCH_ARTICULOS (20000); BENCH_VUELTAS the runs per
// median (3); BENCH_CARPETA keeps the company there, so that a second run generates nothing.
// The purchases are written by PSQL blocks of 2,500 documents, each committed, with the purchase
// triggers off (the statistics read no counter the triggers keep), each header with its month as
// the trigger would set it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "ClienteServidor/Facturacion/negocio/compras/EstadisticaComprasArticulos.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorCompras.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

namespace E = EstadisticaComprasArticulos;

const QString kPeriodo = QStringLiteral("2026");
constexpr int kProveedores = 200;

QStringList Disparadores(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(
        "select trim( rdb$trigger_name ) from rdb$triggers where coalesce( rdb$system_flag, 0 ) = 0"
        " and rdb$relation_name in ( 'CABCOMPRAS', 'LINCOMPRAS' ) and coalesce( rdb$trigger_inactive, 0 ) = 0");
    QStringList r;
    for (s.execQuery(); !s.eof(); s.next()) r << s.field(0).asString();
    s.close();
    t.rollback();
    return r;
}

// Documents a block writes, each block its own statement and transaction: one block of a million
// lines did not end in nine minutes, while 200,000 took 11 s.
constexpr int kDocumentosBloque = 2500;

void Compras(fb::Attachment& db, int documentos, qint64 articulos) {
    const QStringList disparadores = Disparadores(db);
    for (const QString& d : disparadores) bench::Ejecuta(db, "alter trigger " + d + " inactive");
    // Invoice date on two documents in three; the month of the invoice, else of the note. In dialect
    // 1 mod() gives a double: cast before it becomes text.
    // The block's ":d" are its own variables, not parameters.
    for (int desde = 0; desde < documentos; desde += kDocumentosBloque) {
        QElapsedTimer reloj;
        reloj.start();
        fb::TransactionGuard t(db);
        fb::Statement s(&db, &t.transaction());
        s.setParamCheck(false);
        s.setSql(
            QStringLiteral(
                "execute block as declare d integer = %4; declare l integer; declare fa timestamp; declare ff timestamp;"
                " begin while ( d < %1 ) do begin d = d + 1;"
                "  fa = cast( '2026-01-01' as timestamp ) + mod( d, 360 );"
                "  ff = case when mod( d, 3 ) = 0 then null else fa + 5 end;"
                "  insert into CabCompras( Documento, Periodo, Albaran, Entrada, FechaAlb, FechaFra, FechaDocumento, "
                "Codigo,"
                "   Proveedor, Denominacion, Almacen, Representante, Mes, SuAlbaran ) values( :d, '2026',"
                "   'A' || lpad( cast( mod( :d, 99999 ) as integer ), 5, '0' ), case when :ff is null then null else 'E' ||"
                "   lpad( cast( mod( :d, 99999 ) as integer ), 5, '0' ) end, :fa, :ff, '0101', mod( :d, %2 ) + 1, "
                "'400000001', 'Proveedor',"
                "   mod( :d, 3 ) + 1, mod( :d, 10 ), extract( month from coalesce( :ff, :fa ) ), 'M' || cast( mod( :d, 500 "
                ") as integer ) );"
                "  l = 0; while ( l < 20 ) do begin"
                "   insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, Unidades, TotalUnidades,"
                "    Precio, Importe, ReferenciaCliente ) values( :d * 20 + :l, :d, '2026',"
                "    lpad( cast( mod( :d * 7 + :l * 131, %3 ) + 1 as integer ), 7, '0' ), 'Linea ' || cast( mod( :l, 3 ) "
                "as integer ), 1 + mod( :l, 5 ),"
                "    1 + mod( :l, 5 ), 2.5, 2.5 * ( 1 + mod( :l, 5 ) ), mod( :d, 7 ) );"
                "   l = l + 1; end end end")
                .arg(std::min(desde + kDocumentosBloque, documentos))
                .arg(kProveedores)
                .arg(articulos)
                .arg(desde));
        s.execQuery();
        t.commit();
        std::printf("  documentos %d a %d en %.1f s\n", desde + 1, std::min(desde + kDocumentosBloque, documentos),
                    reloj.nsecsElapsed() / 1e9);
        std::fflush(stdout);
    }
    for (const QString& d : disparadores) bench::Ejecuta(db, "alter trigger " + d + " active");
}

// The company "ESTADISTICA<lineas>_<articulos>.FDB" in the folder; its path, empty when it cannot be made.
QString Empresa(const QString& carpeta, qint64 lineas, qint64 articulos) {
    const QString nombre = QStringLiteral("ESTADISTICA%1_%2.FDB").arg(lineas).arg(articulos);
    fb::Attachment db;
    generador::Opciones o;
    o.Periodo = kPeriodo;
    const QString ruta = bench::EmpresaGenerada(db, carpeta, nombre, articulos, 0, o);
    if (ruta.isEmpty()) return QString();
    const qint64 hay = bench::Numero(db, QStringLiteral("select count(*) from LinCompras"));
    if (hay < lineas) {
        esquema::SinEscrituraForzada sinForzar(db.databaseName(), db.params());
        if (bench::Numero(db, "select count(*) from Cuentas where TipoCuenta = 'PRO'") < kProveedores)
            generador::GeneraProveedores(db, 1, kProveedores, o);
        QElapsedTimer reloj;
        reloj.start();
        Compras(db, static_cast<int>(lineas / 20), articulos);
        std::printf("%lld líneas de compra en %.1f s\n", static_cast<long long>(lineas), reloj.nsecsElapsed() / 1e9);
        sinForzar.termina();
    }
    db.disconnect();
    return ruta;
}

// A value written into the text for isql, as the parameter would bind it.
QString Literal(const fb::Value& v) {
    if (v.isNull()) return QStringLiteral("null");
    if (v.isInteger()) return QString::number(v.asInt64());
    if (v.isDateTime()) return "'" + v.asDateTime().date().toString(QStringLiteral("yyyy-MM-dd")) + "'";
    return "'" + v.asString().replace(QLatin1Char('\''), QStringLiteral("''")) + "'";
}

QString ConLiterales(const SentenciaSQL& s) {
    QString texto = s.Lineas.join(QLatin1Char('\n'));
    // The longest names first, so that ":InArticuloD" is not taken for part of another.
    auto parametros = s.Parametros;
    std::sort(parametros.begin(), parametros.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [nombre, valor] : parametros)
        texto.replace(QRegularExpression(":" + nombre + "\\b", QRegularExpression::CaseInsensitiveOption),
                      Literal(valor));
    return texto;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Arranque arranque(argc, argv);
    const qint64 lineas = bench::Entorno("BENCH_LINEAS", 1000000);
    const qint64 articulos = bench::Entorno("BENCH_ARTICULOS", 20000);
    const int vueltas = bench::Entorno("BENCH_VUELTAS", 3);
    const QString guion = QDir(arranque.carpeta()).filePath(QStringLiteral("estadistica.sql"));
    return bench::MideSobreCopia(
        arranque.carpeta(), [&] { return Empresa(arranque.carpeta(), lineas, articulos); },
        [&](fb::Attachment& db, const QString& medida) {
            std::printf("Estadística de artículos de compras, %lld líneas, %lld artículos (programa, motor)\n",
                        static_cast<long long>(lineas), static_cast<long long>(articulos));
            // The engine works on a second copy: an embedded engine holds the file it attaches.
            const QString otra = QDir(arranque.carpeta()).filePath(QStringLiteral("MEDIDA2.FDB"));
            if (!bench::CopiaParaMedir(medida, otra)) bench::Falla(QStringLiteral("Sin copia para isql"));
            const auto enOtra = [&](const std::function<qint64(fb::Attachment&)>& trabajo) {
                fb::Attachment d;
                bench::ConectaAdministrador(d, otra);
                const qint64 r = trabajo(d);
                d.disconnect();
                return r;
            };
            const QString borra = QStringLiteral("delete from Estadisticas");
            const auto vacia = [&] {
                bench::Ejecuta(db, borra);
                enOtra([&](fb::Attachment& d) {
                    bench::Ejecuta(d, borra);
                    return qint64(0);
                });
            };
            const QString cuenta = QStringLiteral("select count(*) from Estadisticas");
            struct Caso {
                const char* que;
                E::TAgrupar agrupar;
                E::TColumnas columnas;
            };
            const Caso casos[] = {
                {"artículos, fechas", E::TAgrupar::SinAgrupar, E::TColumnas::Fechas},
                {"familias, fechas", E::TAgrupar::Familia, E::TColumnas::Fechas},
                {"proveedores, fechas", E::TAgrupar::Proveedor, E::TColumnas::Fechas},
                {"representantes, fechas", E::TAgrupar::Representante, E::TColumnas::Fechas},
                {"artículos, meses", E::TAgrupar::SinAgrupar, E::TColumnas::Meses},
                {"familias, meses", E::TAgrupar::Familia, E::TColumnas::Meses},
                {"proveedores, meses", E::TAgrupar::Proveedor, E::TColumnas::Meses},
                {"representantes, meses", E::TAgrupar::Representante, E::TColumnas::Meses},
            };
            for (const Caso& c : casos) {
                E::TPeticion p;
                p.Filtro.Periodo = kPeriodo;
                p.Agrupar = c.agrupar;
                p.Columnas = c.columnas;
                bench::EscribeScript(guion, {ConLiterales(E::Relleno(p, 1)) + ";", "commit;"});
                // The rows written are counted after the timed runs, so that each side times its fill only.
                auto medidas = bench::Medianas(
                    vueltas,
                    [&] {
                        E::Llena(db, p, 1);
                        return 0;
                    },
                    [&] {
                        bench::Isql(otra, guion);
                        return 0;
                    },
                    vacia);
                medidas.first.filas = static_cast<int>(bench::Numero(db, cuenta));
                medidas.second.filas =
                    static_cast<int>(enOtra([&](fb::Attachment& d) { return bench::Numero(d, cuenta); }));
                bench::Fila(c.que, medidas);
                std::printf("    %.0f líneas/s\n", lineas / (medidas.first.ms / 1000));
                vacia();
            }
            QFile::remove(otra);
        });
}
