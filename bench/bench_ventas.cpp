// What saving a sales document costs a workstation: 1,000 sales documents of 20 lines each saved
// whole by the sales documents service, the save the program runs (keys, number, header and lines
// in one writing transaction per document), with every trigger of the company database on: totals
// per VAT class, stock and warehouse counters, order counters. Prints documents and lines per second
// and checks that the counters add up. Then the same documents from a plain isql script (isql-fb, one
// INSERT per row as written, a commit per document) on a copy of the same new company database,
// and how many times as fast the program's saving is.
// Start build/bin/bench_ventas by hand; ctest does not run it. BENCH_DOCUMENTOS saves another number
// of documents; BENCH_TABLAS also prints the rows each table read; BENCH_SCRIPT names an isql
// script run on both databases before the documents (another version of a procedure, to compare).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "bench/EmpresaNueva.h"
#include "bench/SentenciasMotor.h"

namespace {

const int kDocumentos = bench::Entorno("BENCH_DOCUMENTOS", 1000);
constexpr int kLineas = 20;
constexpr int kArticulos = 50;

// One document's header and lines, the same values both ways.
struct Linea {
    qint64 primario;
    QString articulo, tipoIva;
    double iva, unidades, precio, importe;
};

Linea LineaDe(int d, int l) {
    const int unidades = 1 + (d + l) % 7;
    const double precio = 1.25 * (1 + l);
    return {static_cast<qint64>(d) * kLineas + l,
            QString("A%1").arg(1 + (d * 7 + l) % kArticulos),
            l % 3 == 0 ? "2" : "1",
            l % 3 == 0 ? 10.0 : 21.0,
            double(unidades),
            precio,
            unidades * precio};
}

QString Albaran(int d) { return QString::number(d).rightJustified(6, '0'); }

TDocumentoVentas DocumentoDe(int d) {
    TDocumentoVentas doc;
    doc.Periodo = QStringLiteral("2026");
    doc.Almacen = 1;
    doc.Codigo = 1;
    doc.Albaran = Albaran(d);
    doc.FechaAlb = QDate(2026, 3, 10);
    doc.TantoGeneral = 5;
    for (int l = 0; l < kLineas; ++l) {
        const Linea x = LineaDe(d, l);
        doc.Lineas.push_back({x.articulo, QString(), x.tipoIva, x.iva, x.unidades, x.precio, 0});
    }
    return doc;
}

const char* const kCabecera =
    "insert into CabVentas( Documento, Periodo, Almacen, Albaran, FechaAlb, Codigo, TantoGeneral )";
const char* const kLinea =
    "insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades, "
    "TotalUnidades, Precio, Importe )";

QString Articulo(int a) {
    return QString(
               "insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
               " values( 'A%1', 'Artículo %1', 'Si', '2026' )")
        .arg(a);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::EmpresaNueva empresa;
    if (!empresa.Crea()) return 1;
    fb::Attachment& db = empresa.db();
    // The same new company for isql, before anything is saved in it.
    db.disconnect();
    if (!empresa.HazCopia()) return 1;
    const QString previo = qEnvironmentVariable("BENCH_SCRIPT");
    if (!previo.isEmpty()) {
        bench::Isql(empresa.Ruta(), previo);
        bench::Isql(empresa.Copia(), previo);
    }
    db.connect();
    QStringList articulos;
    for (int a = 1; a <= kArticulos; ++a) {
        bench::Ejecuta(db, Articulo(a));
        articulos << Articulo(a) + ";";
    }
    articulos << "commit;";
    bench::Isql(empresa.Copia(), bench::EscribeScript(empresa.Fichero("articulos.sql"), articulos));
    double programa = 0;

    // The program's side: the data modules on the same file, each document saved whole by the sales
    // documents service as the program saves it (keys from the key procedures, the number taken
    // under its series' lock, header and lines in one writing transaction).
    ModulosDatos modulos;
    const bool hecho = empresa.EnElPrograma([&](fb::Attachment& suya) {
        DocumentosVentas ventas(modulos);
        std::vector<TDocumentoVentas> documentos;
        for (int d = 1; d <= kDocumentos; ++d) documentos.push_back(DocumentoDe(d));
        QElapsedTimer reloj;
        reloj.start();
        for (const TDocumentoVentas& doc : documentos) ventas.GrabaDocumento(doc);
        const double segundos = reloj.elapsed() / 1000.0;
        programa = segundos;
        std::printf("%d documentos de %d líneas en %.2f s: %.1f documentos/s, %.0f líneas/s\n", kDocumentos, kLineas,
                    segundos, kDocumentos / segundos, kDocumentos * kLineas / segundos);

        if (std::getenv("BENCH_TABLAS")) {
            fb::Transaction t(&suya);
            fb::Statement s(&suya, &t);
            s.setSql(
                "select trim( t.mon$table_name ), r.mon$record_seq_reads, r.mon$record_idx_reads, r.mon$record_updates,"
                " r.mon$record_inserts from mon$table_stats t join mon$record_stats r on r.mon$stat_id = "
                "t.mon$record_stat_id"
                " where t.mon$stat_group = 1 and t.mon$stat_id = ( select mon$stat_id from mon$attachments"
                " where mon$attachment_id = current_connection ) order by 2 desc");
            for (s.execQuery(); !s.eof(); s.next())
                std::printf("%-24s seq %10lld idx %10lld upd %8lld ins %8lld\n", qUtf8Printable(s.field(0).asString()),
                            s.field(1).asInt64(), s.field(2).asInt64(), s.field(3).asInt64(), s.field(4).asInt64());
            s.close();
            t.commit();
        }
    });
    if (!hecho) return 1;

    // The counters the triggers kept must add up to the lines.
    const double lineas = bench::Decimal(db, "select sum( Importe ) from LinVentas");
    const double totales = bench::Decimal(db, "select sum( Importes ) from TotVentas");
    const double unidades = bench::Decimal(db, "select sum( TotalUnidades ) from LinVentas");
    const double vendidas = bench::Decimal(db, "select sum( UnidadesV ) from Stocks where Periodo = '2026'");
    const double actuales = bench::Decimal(db, "select sum( UnidadesA ) from Stocks where Periodo = '2026'");
    std::printf("Importes: líneas %.2f, totales %.2f; unidades: líneas %.0f, vendidas %.0f, en stock %.0f\n", lineas,
                totales, unidades, vendidas, actuales);
    const bool cuadra = std::fabs(lineas - totales) < 0.005 && std::fabs(unidades - vendidas) < 0.005 &&
                        std::fabs(unidades + actuales) < 0.005;
    if (!cuadra) std::fprintf(stderr, "Los contadores no cuadran con las líneas\n");
    db.disconnect();

    QStringList documentos;
    for (int d = 1; d <= kDocumentos; ++d) {
        documentos
            << QString("%1 values( %2, '2026', 1, '%3', '2026-03-10', 1, 5 );").arg(kCabecera).arg(d).arg(Albaran(d));
        for (int l = 0; l < kLineas; ++l) {
            const Linea x = LineaDe(d, l);
            documentos << QString("%1 values( %2, %3, '2026', '%4', '%5', %6, %7, %7, %8, %9 );")
                              .arg(kLinea)
                              .arg(x.primario)
                              .arg(d)
                              .arg(x.articulo, x.tipoIva)
                              .arg(x.iva, 0, 'f', 2)
                              .arg(x.unidades, 0, 'f', 2)
                              .arg(x.precio, 0, 'f', 2)
                              .arg(x.importe, 0, 'f', 2);
        }
        documentos << "commit;";
    }
    const double isql =
        bench::Isql(empresa.Copia(), bench::EscribeScript(empresa.Fichero("documentos.sql"), documentos)) / 1e9;
    fb::Attachment otra;
    empresa.Conecta(otra, empresa.Copia());
    const double totalesIsql = bench::Decimal(otra, "select sum( Importes ) from TotVentas");
    const double liquidoIsql = bench::Decimal(otra, "select sum( Liquido ) from TotVentas");
    otra.disconnect();
    db.connect();
    const double liquido = bench::Decimal(db, "select sum( Liquido ) from TotVentas");
    db.disconnect();
    std::printf("isql-fb, las mismas filas: %.2f s: %.1f documentos/s; el programa, %.2f veces más rápido\n", isql,
                kDocumentos / isql, programa > 0 ? isql / programa : 0.0);
    // Both ways must leave the same totals.
    const bool iguales = std::fabs(totales - totalesIsql) < 0.005 && std::fabs(liquido - liquidoIsql) < 0.005;
    if (!iguales) std::fprintf(stderr, "isql dejó otros totales: %.2f / %.2f\n", totalesIsql, liquidoIsql);
    return cuadra && iguales ? 0 : 1;
}
