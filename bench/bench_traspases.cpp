// What saving a transfer costs: 1,000 lines (BENCH_LINEAS for another number) of fifty articles
// from warehouse 1 to 2, saved by the transfers service in one writing transaction with every
// trigger of a company database on (each line's key from the key procedure, the warehouse
// counters moved by the triggers). The aim is under 3 s. Then the same rows from a plain isql
// script (the same INSERTs, one commit) on a copy of the same new company database, and the ratio.
// Start build/bin/bench_traspases by hand; ctest does not run it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/stock/TraspasesStock.h"
#include "bench/EmpresaNueva.h"
#include "bench/SentenciasMotor.h"

namespace {

const int kLineas = bench::Entorno("BENCH_LINEAS", 1000);
constexpr int kArticulos = 50;

QStringList Preparacion() {
    QStringList g;
    for (int a = 1; a <= 2; ++a)
        g << QString("update or insert into Almacenes( CodigoAlmacenes, Denominacion ) values( %1, 'Almacen %1' ) "
                     "matching( CodigoAlmacenes );")
                 .arg(a);
    for (int a = 1; a <= kArticulos; ++a) {
        g << QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo ) values( 'T%1', "
                     "'Artículo %1', 'Si', '2026' );")
                 .arg(a);
        for (int w = 1; w <= 2; ++w)
            g << QString("update or insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( 'T%1', %2, '2026' ) "
                         "matching( Articulo, Almacen, Periodo );")
                     .arg(a)
                     .arg(w);
    }
    g << "commit;";
    return g;
}

TLineaTraspase LineaDe(int l) {
    TLineaTraspase x;
    x.Traspase = QStringLiteral("A00001");
    x.Articulo = QString("T%1").arg(1 + (l * 7) % kArticulos);
    x.Denominacion = QString("Artículo %1").arg(1 + (l * 7) % kArticulos);
    x.Origen = 1;
    x.Destino = 2;
    x.Unidades = 1 + l % 5;
    x.FechaTraspase = QStringLiteral("0503");
    x.Periodo = QStringLiteral("2026");
    return x;
}

double Movido(fb::Attachment& db) {
    return bench::Decimal(db, "select sum( Entradas ) from MultiAlmacen where Almacen = 2 and Periodo = '2026'");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::EmpresaNueva empresa;
    if (!empresa.Crea()) return 1;
    if (!empresa.PreparaConIsql(Preparacion())) return 1;
    fb::Attachment& db = empresa.db();

    double programa = 0;
    ModulosDatos modulos;
    TAp().Periodo = QStringLiteral("2026");
    const bool hecho = empresa.EnElPrograma([&](fb::Attachment&) {
        std::vector<TLineaTraspase> lineas;
        for (int l = 0; l < kLineas; ++l) lineas.push_back(LineaDe(l));
        QElapsedTimer reloj;
        reloj.start();
        TraspasesStock::DelPrograma().Graba(lineas);
        programa = reloj.nsecsElapsed() / 1e9;
        std::printf("Traspase de %d líneas con sus disparadores en %.3f s (%.2f ms por línea; objetivo < 3 s)\n",
                    kLineas, programa, 1000 * programa / kLineas);
    });
    if (!hecho) return 1;

    QStringList filas;
    double unidades = 0;
    for (int l = 0; l < kLineas; ++l) {
        const TLineaTraspase x = LineaDe(l);
        unidades += x.Unidades;
        filas << QString("insert into Traspases( Primario, Traspase, Articulo, Denominacion, Origen, Destino, Unidades, "
                         "Fecha, FechaTraspase, Periodo ) values( %1, 'A00001', '%2', '%3', 1, 2, %4, '2026-03-05', "
                         "'0503', '2026' );")
                     .arg(l + 1)
                     .arg(x.Articulo, x.Denominacion)
                     .arg(x.Unidades, 0, 'f', 0);
    }
    filas << "commit;";
    const double isql =
        bench::Isql(empresa.Copia(), bench::EscribeScript(empresa.Fichero("traspase.sql"), filas)) / 1e9;

    db.connect();
    const double movidoPrograma = Movido(db);
    db.disconnect();
    fb::Attachment otra;
    empresa.Conecta(otra, empresa.Copia());
    const double movidoIsql = Movido(otra);
    otra.disconnect();
    std::printf("isql-fb, las mismas filas en una transacción: %.3f s; el programa tarda %.2f veces lo del motor\n",
                isql, isql > 0 ? programa / isql : 0.0);
    std::printf("Unidades entradas en el almacén 2: programa %.0f, motor %.0f, líneas %.0f\n", movidoPrograma,
                movidoIsql, unidades);
    const bool cuadra = std::fabs(movidoPrograma - unidades) < 0.5 && std::fabs(movidoIsql - unidades) < 0.5;
    if (!cuadra) std::fprintf(stderr, "Los contadores no cuadran con las líneas\n");
    return cuadra && programa < 3 ? 0 : 1;
}
