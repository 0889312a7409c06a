// What a purchase line costs the workstation that types it: one goods receipt, then lines saved one
// at a time by the purchases service as the screen saves them (the line priced, its key from the key
// procedure, the document's marks checked, the row written and committed in a writing transaction
// of its own), with every trigger of a company database on: totals per VAT class, stock, warehouse
// and last purchase price. Prints the milliseconds per line (the aim is under 20) and checks that the
// counters add up. Then the same rows from a plain isql script (one INSERT and one commit per line)
// on a copy of the same new company database.
// Start build/bin/bench_compras by hand; ctest does not run it. BENCH_LINEAS saves another number.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "bench/EmpresaNueva.h"
#include "bench/SentenciasMotor.h"

namespace {

const int kLineas = bench::Entorno("BENCH_LINEAS", 2000);
constexpr int kArticulos = 50;

QString Articulo(int a) {
    return QString(
               "insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
               " values( 'A%1', 'Artículo %1', 'Si', '2026' )")
        .arg(a);
}

TLineaCompras LineaDe(double documento, int l) {
    TLineaCompras x;
    x.Documento = documento;
    x.Periodo = QStringLiteral("2026");
    x.Articulo = QString("A%1").arg(1 + (l * 7) % kArticulos);
    x.Unidades = 1 + l % 7;
    x.Precio = 1.25 * (1 + l % 20);
    x.Descuento = l % 4 == 0 ? 10 : 0;
    x.Iva = l % 3 == 0 ? 10 : 21;
    x.TipoIva = l % 3 == 0 ? "1" : "2";
    return x;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::EmpresaNueva empresa;
    if (!empresa.Crea()) return 1;
    fb::Attachment& db = empresa.db();
    db.disconnect();
    if (!empresa.HazCopia()) return 1;
    db.connect();
    QStringList guion;
    for (int a = 1; a <= kArticulos; ++a) {
        bench::Ejecuta(db, Articulo(a));
        guion << Articulo(a) + ";";
    }
    db.disconnect();

    double programa = 0;
    double documento = 0;
    ModulosDatos modulos;
    const bool hecho = empresa.EnElPrograma([&](fb::Attachment&) {
        DocumentosCompras compras(modulos);
        TCabeceraCompras c;
        c.Periodo = QStringLiteral("2026");
        c.Albaran = QStringLiteral("A");
        c.Codigo = 1;
        c.FechaDocumento = QStringLiteral("1003");
        compras.GrabaCabecera(c);
        documento = c.Documento;
        QElapsedTimer reloj;
        reloj.start();
        for (int l = 0; l < kLineas; ++l) {
            TLineaCompras x = LineaDe(documento, l);
            compras.GrabaLinea(x);
        }
        programa = reloj.nsecsElapsed() / 1e9;
        std::printf("%d líneas de compra, una a una, en %.2f s: %.2f ms por línea\n", kLineas, programa,
                    1000 * programa / kLineas);
    });
    if (!hecho) return 1;

    db.connect();
    const double lineas = bench::Decimal(db, "select sum( Importe ) from LinCompras");
    const double totales = bench::Decimal(db, "select sum( Importes ) from TotCompras");
    const double unidades = bench::Decimal(db, "select sum( TotalUnidades ) from LinCompras");
    const double compradas = bench::Decimal(db, "select sum( UnidadesC ) from Stocks where Periodo = '2026'");
    db.disconnect();
    std::printf("Importes: líneas %.2f, totales %.2f; unidades: líneas %.0f, compradas %.0f\n", lineas, totales,
                unidades, compradas);
    const bool cuadra = std::fabs(lineas - totales) < 0.005 && std::fabs(unidades - compradas) < 0.005;
    if (!cuadra) std::fprintf(stderr, "Los contadores no cuadran con las líneas\n");

    // The engine alone: the same header and rows, amounts worked out here, a commit per line.
    guion << "commit;"
          << QString(
                 "insert into CabCompras( Documento, Periodo, Albaran, Codigo, FechaDocumento, FechaAlb )"
                 " values( %1, '2026', 'A00001', 1, '1003', '2026-03-10' );")
                 .arg(documento, 0, 'f', 0)
          << "commit;";
    bench::EscribeScript(empresa.Fichero("articulos.sql"), guion);
    bench::Isql(empresa.Copia(), empresa.Fichero("articulos.sql"));
    QStringList filas;
    for (int l = 0; l < kLineas; ++l) {
        TLineaCompras x = LineaDe(documento, l);
        DocumentosCompras::CalculaLineaCompras(x, false, false, false);
        filas << QString(
                     "insert into LinCompras( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades,"
                     " TotalUnidades, Precio, Descuento, Importe, CuotaIva, Total )"
                     " values( %1, %2, '2026', '%3', '%4', %5, %6, %6, %7, %8, %9, %10, %11 );")
                     .arg(l + 1)
                     .arg(documento, 0, 'f', 0)
                     .arg(x.Articulo, x.TipoIva)
                     .arg(x.Iva, 0, 'f', 2)
                     .arg(x.Unidades, 0, 'f', 2)
                     .arg(x.Precio, 0, 'f', 2)
                     .arg(x.Descuento, 0, 'f', 2)
                     .arg(x.Importe, 0, 'f', 2)
                     .arg(x.CuotaIva, 0, 'f', 2)
                     .arg(x.Total, 0, 'f', 2)
              << "commit;";
    }
    const double isql = bench::Isql(empresa.Copia(), bench::EscribeScript(empresa.Fichero("lineas.sql"), filas)) / 1e9;
    fb::Attachment otra;
    empresa.Conecta(otra, empresa.Copia());
    const double totalesIsql = bench::Decimal(otra, "select sum( Importes ) from TotCompras");
    otra.disconnect();
    std::printf("isql-fb, las mismas filas: %.2f s: %.2f ms por línea; el programa tarda %.2f veces lo del motor\n",
                isql, 1000 * isql / kLineas, isql > 0 ? programa / isql : 0.0);
    const bool iguales = std::fabs(totales - totalesIsql) < 0.005;
    if (!iguales) std::fprintf(stderr, "isql dejó otros totales: %.2f\n", totalesIsql);
    return cuadra && iguales ? 0 : 1;
}
