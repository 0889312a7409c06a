// What the current inventory costs on a company grown by the sample-data generator (N articles,
// two warehouses with a row each per article): the whole run of InventarioStock::Ejecuta (a run
// number, the work table filled by prInventarioSimple, the grouped listing printed to a PDF file,
// the run's rows deleted) against the engine doing the same database work on fb::Statement (the
// procedure, the grouped select with every row fetched, the delete). The goal: the PDF under 10 s
// for 100,000 articles.
// Start build/bin/bench_inventario by hand; ctest does not run it. BENCH_ARTICULOS (100000) the
// volume; BENCH_VUELTAS the runs per median (3); BENCH_CARPETA keeps the company there, so that a
// second run generates nothing (the measuring works on a copy); BENCH_PDF_AL_FINAL=1 paints the
// pages into the PDF after the run, not on the painting threads as the run goes.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/stock/InventarioStock.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");

using bench::Entorno;
using bench::Numero;

// Two warehouses and every article's row in each; then the period's figures of every article,
// varied so that the listing prints numbers (some negative, some zero). A new warehouse row
// starts at zero and its triggers carry the initial units up to Stocks, whose update trigger
// works out the current units and value again: the figures go in last, initial units at the end.
void Almacenes(fb::Attachment& db) {
    bench::Ejecuta(db, QStringLiteral("update or insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 1, 'Central' ) matching( CodigoAlmacenes )"));
    bench::Ejecuta(db, QStringLiteral("update or insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 2, 'Tienda' ) matching( CodigoAlmacenes )"));
    for (int almacen : {1, 2})
        bench::Ejecuta(db, QStringLiteral("insert into MultiAlmacen( Articulo, Almacen, Periodo, Actuales, Iniciales )"
                                          " select CodigoStocks, %1, Periodo, 0, 0 from Stocks S"
                                          " where Periodo = '%2' and not exists( select 1 from MultiAlmacen M where"
                                          " M.Articulo = S.CodigoStocks and M.Almacen = %1 and M.Periodo = S.Periodo )")
                               .arg(almacen)
                               .arg(kPeriodo));
    bench::Ejecuta(db, QStringLiteral("update Stocks set UnidadesI = 0, PrecioUltimaC = 1.25,"
                                      " UnidadesC = mod( cast( CodigoStocks as integer ), 37 ),"
                                      " PrecioC = mod( cast( CodigoStocks as integer ), 37 ) * 1.25,"
                                      " UnidadesV = 15 + mod( cast( CodigoStocks as integer ), 3 ),"
                                      " PrecioV = ( 15 + mod( cast( CodigoStocks as integer ), 3 ) ) * 2.10"
                                      " where Periodo = '%1'")
                           .arg(kPeriodo));
    bench::Ejecuta(db, QStringLiteral("update Stocks set UnidadesI = 10, PrecioI = 12.50 where Periodo = '%1'").arg(kPeriodo));
    bench::Ejecuta(db, QStringLiteral("update MultiAlmacen M set Actuales = ( select S.UnidadesA from Stocks S where"
                                      " S.CodigoStocks = M.Articulo and S.Periodo = M.Periodo ) where Periodo = '%1'")
                           .arg(kPeriodo));
}

QString Empresa(const QString& carpeta, qint64 articulos) {
    const QString nombre = QStringLiteral("INVENTARIO%1.FDB").arg(articulos);
    fb::Attachment db;
    generador::Opciones o;
    o.Periodo = kPeriodo;
    const QString ruta = bench::EmpresaGenerada(db, carpeta, nombre, articulos, 0, o);
    if (ruta.isEmpty()) return QString();
    if (Numero(db, QStringLiteral("select count(*) from MultiAlmacen")) < 2 * articulos ||
        Numero(db, QStringLiteral("select count(*) from Stocks where Periodo = '%1' and UnidadesI <> 0").arg(kPeriodo)) == 0) {
        esquema::SinEscrituraForzada sinForzar(db.databaseName(), db.params());
        QElapsedTimer reloj;
        reloj.start();
        Almacenes(db);
        std::printf("almacenes y existencias en %.1f s\n", reloj.nsecsElapsed() / 1e9);
        sinForzar.termina();
    }
    db.disconnect();
    return ruta;
}

// Processor seconds of the whole process (every thread), user and system: on a shared machine
// the wall time mostly says how long the run waited for a processor.
double SegundosProcesador(int quien = RUSAGE_SELF) {
    rusage r{};
    getrusage(quien, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

struct Procesador {
    double programa = 0, hiloPrograma = 0, motor = 0;
    int vueltas = 0;
};

InventarioStock::TFiltroInventario Filtro() {
    InventarioStock::TFiltroInventario f;
    f.ArticuloH = f.FamiliaH = f.ReferenciaH = QString(20, QLatin1Char('z'));
    f.ProveedorD = 0;
    f.Columnas = InventarioStock::ColumnasListado::Todas;
    f.Periodo = kPeriodo;
    return f;
}

// The lines printed; the run's number in `usuario`, for the check that it left no rows behind.
int RunPrograma(fb::Attachment& db, const QString& pdf, int* paginas, qint32* usuario) {
    // Every PDF listing extends the command file: each run starts from none, as the first listing
    // of a batch does, so that the runs measure the same work.
    QFile::remove(EntornoImpresion::FicheroComandosPdf());
    IBQReportGet l;
    l.TipoSalidaImpresora = tsPDF;
    l.Pdf().FileName = pdf;
    l.Pdf().PintaAlAvanzar = Entorno("BENCH_PDF_AL_FINAL", 0) == 0;
    int lineas = 0;
    l.DespuesPintarLinea = [&lineas](QObject*) { ++lineas; };
    const InventarioStock::TEjecucionInventario r =
        InventarioStock::Ejecuta(l, db, Filtro(), QStringLiteral("Empresa"), tpDecimal2, {});
    if (!r.Impreso) bench::Falla(QStringLiteral("El inventario no se imprimió"));
    if (paginas) *paginas = l.PaginasUltimaEjecucion();
    *usuario = r.Usuario;
    return lineas;
}

int RunMotor(fb::Attachment& db) {
    const qint32 usuario = InventarioStock::NuevaEjecucion(db);
    const InventarioStock::TFiltroInventario f = Filtro();
    InventarioStock::LlenaInventario(db, f, usuario);
    int filas = 0;
    {
        fb::TransactionGuard t(db);
        fb::Statement s(&db, &t.transaction());
        AsignaSentencia(s, InventarioStock::Consulta(f, usuario));
        for (s.execQuery(); !s.eof(); s.next()) ++filas;
        s.close();
        t.commit();
    }
    InventarioStock::BorraInventario(db, usuario);
    return filas;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    const QString& carpeta = arranque.carpeta();
    bench::RegistraMensajes();
    core::Reloj::fija(QDateTime(QDate(kPeriodo.toInt(), 3, 15), QTime(12, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 3));
    const qint64 articulos = std::max(1000, Entorno("BENCH_ARTICULOS", 100000));

    return bench::MideSobreCopia(
        carpeta, [&] { return Empresa(carpeta, articulos); },
        [&](fb::Attachment& db, const QString&) {
            std::printf("\n%lld artículos en dos almacenes, inventario permanente a PDF\n", static_cast<long long>(articulos));
            std::printf("  %-52s %11s %11s %6s\n", "", "programa", "motor", "ratio");
            int paginas = 0;
            const QString pdf = QDir(carpeta).filePath(QStringLiteral("inventario.pdf"));
            Procesador cpu;
            // Checked outside the timing: counting the deleted rows makes the engine collect
            // their old versions there and then, seconds of work that no inventory run does.
            qint32 usuario = 0;
            auto comprueba = [&] {
                if (usuario != 0 && InventarioStock::FilasInventario(db, usuario) != 0)
                    bench::Falla(QStringLiteral("El inventario dejó filas en la tabla de trabajo"));
                usuario = 0;
            };
            const auto m = bench::Medianas(
                vueltas,
                [&] {
                    const double antes = SegundosProcesador(), antesHilo = SegundosProcesador(RUSAGE_THREAD);
                    const int lineas = RunPrograma(db, pdf, &paginas, &usuario);
                    cpu.programa += SegundosProcesador() - antes;
                    cpu.hiloPrograma += SegundosProcesador(RUSAGE_THREAD) - antesHilo;
                    ++cpu.vueltas;
                    return lineas;
                },
                [&] {
                    const double antes = SegundosProcesador();
                    const int filas = RunMotor(db);
                    cpu.motor += SegundosProcesador() - antes;
                    return filas;
                },
                comprueba);
            comprueba();
            bench::Fila(qPrintable(QStringLiteral("inventario permanente, %1 páginas").arg(paginas)), m);
            const int n = std::max(1, cpu.vueltas);
            std::printf("  procesador por vuelta: programa %.1f s (hilo principal %.1f s), motor %.1f s\n",
                        cpu.programa / n, cpu.hiloPrograma / n, cpu.motor / n);
        });
}
