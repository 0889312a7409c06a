// What a cash-book day costs: 2,000 collections of one day (BENCH_EFECTOS for another number),
// half counter cash, a quarter cash receipts of their own invoices, a quarter card payments through
// two banks at a 1.5 % fee, posted by the cash book service (the import of Cobros, the four passes:
// a key from the key procedure per line, the balances moved by the journal's triggers, the bills
// marked). The aim is under 5 s. Then the same journal rows and bill updates from a plain isql
// script (one commit) on a copy of the same company database, and the ratio. Start
// build/bin/bench_diariocaja by hand; ctest does not run it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/DiarioCaja.h"
#include "bench/AsientoIsql.h"

namespace {

const int kEfectos = bench::Entorno("BENCH_EFECTOS", 2000);

QStringList Preparacion() {
    QStringList g;
    g << "insert into Cuentas( CodigoCuentas, Denominacion ) values( '626000001', 'SERVICIOS BANCARIOS' );";
    g << "update or insert into Cuentas( CodigoCuentas, Denominacion ) values( '570000001', 'CAJA' ) matching( "
         "CodigoCuentas );";
    for (int b = 1; b <= 2; ++b)
        g << QString("insert into Cuentas( CodigoCuentas, Denominacion ) values( '57200000%1', 'BANCO %1' );").arg(b);
    for (int c = 1; c <= 50; ++c)
        g << QString("insert into Cuentas( CodigoCuentas, Denominacion ) values( '4300%1', 'CLIENTE %1' );")
                 .arg(c, 5, 10, QChar('0'));
    g << "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Gasto, CtaGasto ) values( 90, 'TARJETA', "
         "'Tarjeta Crédito', 1.5, '626000001' );";
    g << "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 91, 'CONTADO', 'Efectivo' );";
    for (int e = 1; e <= kEfectos; ++e) {
        const int c = 1 + e % 50;
        // Half counter cash, a quarter receipts in cash, a quarter cards.
        const int clase = e % 4;
        const QString medio = clase < 2 ? "Efectivo Mostrador" : clase == 2 ? "Recibo" : "Tarjeta Crédito";
        const QString tesoreria = clase < 3 ? "570000001" : QString("57200000%1").arg(1 + (e / 4) % 2);
        g << QString("insert into Tesoreria( Primario, EmitidoRecibido, CodigoCuenta, Tercero, Denominacion, Factura, "
                     "Cobro, Cobrado, MedioPago, Tesoreria, Formapago, FechaCP, Almacen, Observaciones ) values( %1, "
                     "'Emitido', '4300%2', %3, 'CLIENTE %3', 'F%4', %5, %5, '%6', '%7', %8, '2026-03-04', 1, 'Cobro %1' );")
                 .arg(e)
                 .arg(c, 5, 10, QChar('0'))
                 .arg(c)
                 .arg(e, 5, 10, QChar('0'))
                 .arg(10 + e % 90)
                 .arg(medio, tesoreria)
                 .arg(clase == 3 ? 90 : 91);
    }
    g << "commit;";
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::EmpresaNueva empresa;
    if (!empresa.Crea()) return 1;
    if (!empresa.PreparaConIsql(Preparacion())) return 1;

    double programa = 0;
    int lineas = 0;
    ModulosDatos modulos;
    TRegistroAp& ap = TAp();
    ap.Periodo = QStringLiteral("2026");
    ap.Caja = QStringLiteral("570000001");
    ap.DepartamentoEnlaceTE = 1;
    ap.SerieAsientoEnlaceTE = QStringLiteral("C");
    ap.Cobros = 7;
    ap.NumeroAlmacenes = 0;
    const bool hecho = empresa.EnElPrograma([&](fb::Attachment& suya) {
        QElapsedTimer reloj;
        reloj.start();
        DiarioCaja servicio(modulos);
        const auto p = DiarioCaja::ParametrosSesion(QDate(2026, 3, 1), QDate(2026, 3, 31));
        auto r = servicio.Contabiliza(p);
        servicio.ContabilizaOtrosMedios(p, r);
        programa = reloj.nsecsElapsed() / 1e9;
        for (const auto& f : r.Fallos) std::fprintf(stderr, "%s\n", qUtf8Printable(f.Texto));
        lineas = static_cast<int>(bench::Numero(suya, "select count(*) from Apuntes"));
        std::printf("%d efectos contabilizados en %d líneas en %.3f s (%.2f ms por efecto; objetivo < 5 s)\n",
                    r.NumeroContabilizados, lineas, programa, 1000 * programa / kEfectos);
    });
    if (!hecho) return 1;

    const bool cuadra = bench::ComparaAsiento(
        empresa, programa, lineas, kEfectos,
        "update Tesoreria set Contabilizado = 'Si', FechaContabilizacion = FechaCP where Primario = %1;");
    return cuadra && programa < 5 ? 0 : 1;
}
