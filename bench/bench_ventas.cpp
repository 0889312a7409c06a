// What the sales triggers cost a workstation: 1,000 sales documents of 20 lines each saved through
// plain SQL as the client saves them (header, then lines, one transaction per document), with every
// trigger of the company database on: totals per VAT class, stock and warehouse counters, order
// counters. Prints documents and lines per second, the time spent in statements and in commits, and
// checks that the counters add up.
// Start build/bin/bench_ventas by hand; ctest does not run it. BENCH_DOCUMENTOS saves another number
// of documents; BENCH_TABLAS also prints the rows each table read.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

const int kDocumentos = std::getenv("BENCH_DOCUMENTOS") ? std::atoi(std::getenv("BENCH_DOCUMENTOS")) : 1000;
constexpr int kLineas = 20;
constexpr int kArticulos = 50;

void Ejecuta(fb::Attachment& db, const QString& sql) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execQuery();
    t.commit();
}

double Numero(fb::Attachment& db, const QString& sql) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execQuery();
    const double v = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asDouble();
    s.close();
    t.commit();
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    esquema::ContextoEsquema ctx;
    ctx.ServidorInterBase = dir.path();
    if (!esquema::CreaBaseDatosEmpresa(ctx, "BENCH.FDB")) {
        std::fprintf(stderr, "La creación falló: %s\n", ctx.UltimoFallo ? qUtf8Printable(ctx.UltimoFallo->texto()) : "");
        return 1;
    }
    fb::Attachment& db = ctx.DataFactu;
    for (int a = 1; a <= kArticulos; ++a)
        Ejecuta(db, QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                            " values( 'A%1', 'Artículo %1', 'Si', '2026' )")
                        .arg(a));

    try {
        fb::Transaction t(&db);
        fb::Statement cab(&db, &t);
        cab.setSql("insert into CabVentas( Documento, Periodo, Almacen, Albaran, FechaAlb, Codigo, TantoGeneral )"
                   " values( :Documento, '2026', 1, :Albaran, '2026-03-10', 1, 5 )");
        fb::Statement lin(&db, &t);
        lin.setSql("insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades, TotalUnidades,"
                   " Precio, Importe ) values( :Primario, :Documento, '2026', :Articulo, :TipoIva, :Iva, :Unidades,"
                   " :Unidades, :Precio, :Importe )");
        qint64 confirmando = 0;  // commits wait for the disk; the triggers run before
        QElapsedTimer reloj;
        reloj.start();
        for (int d = 1; d <= kDocumentos; ++d) {
            t.start();
            cab.param("Documento").setInteger(d);
            cab.param("Albaran").setString(QString::number(d).rightJustified(6, '0'));
            cab.execQuery();
            for (int l = 0; l < kLineas; ++l) {
                const int unidades = 1 + (d + l) % 7;
                const double precio = 1.25 * (1 + l);
                lin.param("Primario").setInteger(static_cast<qint64>(d) * kLineas + l);
                lin.param("Documento").setInteger(d);
                lin.param("Articulo").setString(QString("A%1").arg(1 + (d * 7 + l) % kArticulos));
                lin.param("TipoIva").setString(l % 3 == 0 ? "2" : "1");
                lin.param("Iva").setDouble(l % 3 == 0 ? 10 : 21);
                lin.param("Unidades").setDouble(unidades);
                lin.param("Precio").setDouble(precio);
                lin.param("Importe").setDouble(unidades * precio);
                lin.execQuery();
            }
            const qint64 antes = reloj.nsecsElapsed();
            t.commit();
            confirmando += reloj.nsecsElapsed() - antes;
        }
        const double segundos = reloj.elapsed() / 1000.0;
        std::printf("%d documentos de %d líneas en %.2f s: %.1f documentos/s, %.0f líneas/s\n", kDocumentos, kLineas,
                    segundos, kDocumentos / segundos, kDocumentos * kLineas / segundos);
        std::printf("de ellos %.2f s en sentencias con sus triggers y %.2f s en confirmaciones\n",
                    segundos - confirmando / 1e9, confirmando / 1e9);
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }

    if (std::getenv("BENCH_TABLAS")) {
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        s.setSql("select trim( t.mon$table_name ), r.mon$record_seq_reads, r.mon$record_idx_reads, r.mon$record_updates,"
                 " r.mon$record_inserts from mon$table_stats t join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id"
                 " where t.mon$stat_group = 1 and t.mon$stat_id = ( select mon$stat_id from mon$attachments"
                 " where mon$attachment_id = current_connection ) order by 2 desc");
        for (s.execQuery(); !s.eof(); s.next())
            std::printf("%-24s seq %10lld idx %10lld upd %8lld ins %8lld\n", qUtf8Printable(s.field(0).asString()),
                        s.field(1).asInt64(), s.field(2).asInt64(), s.field(3).asInt64(), s.field(4).asInt64());
        s.close();
        t.commit();
    }

    // The counters the triggers kept must add up to the lines.
    const double lineas = Numero(db, "select sum( Importe ) from LinVentas");
    const double totales = Numero(db, "select sum( Importes ) from TotVentas");
    const double unidades = Numero(db, "select sum( TotalUnidades ) from LinVentas");
    const double vendidas = Numero(db, "select sum( UnidadesV ) from Stocks where Periodo = '2026'");
    const double actuales = Numero(db, "select sum( UnidadesA ) from Stocks where Periodo = '2026'");
    std::printf("Importes: líneas %.2f, totales %.2f; unidades: líneas %.0f, vendidas %.0f, en stock %.0f\n", lineas,
                totales, unidades, vendidas, actuales);
    const bool cuadra = std::fabs(lineas - totales) < 0.005 && std::fabs(unidades - vendidas) < 0.005 &&
                        std::fabs(unidades + actuales) < 0.005;
    if (!cuadra) std::fprintf(stderr, "Los contadores no cuadran con las líneas\n");
    db.disconnect();
    return cuadra ? 0 : 1;
}
