// What posting marked collections costs: 1,000 collected bills (BENCH_EFECTOS for another number)
// marked by one user, in groups of ten through three bank accounts, one payment method with a bank
// expense, posted by the treasury posting service in one transaction (a key from the key procedure
// per line, the balances moved by the journal's triggers, the bills flagged). The aim is under 5 s.
// Then the same journal rows and bill updates from a plain isql script (one commit) on a copy of
// the same company database, and the ratio. Start build/bin/bench_contabiliza by hand; ctest does
// not run it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ContabilizacionTesoreria.h"
#include "bench/AsientoIsql.h"

namespace {

const int kEfectos = bench::Entorno("BENCH_EFECTOS", 1000);

QStringList Preparacion() {
    QStringList g;
    g << "insert into Cuentas( CodigoCuentas, Denominacion ) values( '626000001', 'SERVICIOS BANCARIOS' );";
    for (int b = 1; b <= 3; ++b)
        g << QString("insert into Cuentas( CodigoCuentas, Denominacion ) values( '57200000%1', 'BANCO %1' );").arg(b);
    for (int c = 1; c <= 50; ++c)
        g << QString("insert into Cuentas( CodigoCuentas, Denominacion ) values( '4300%1', 'CLIENTE %1' );")
                 .arg(c, 5, 10, QChar('0'));
    g << "insert into FormasPago( CodigoFormasPago, Denominacion, Gasto, CtaGasto ) values( 90, 'RECIBO', 1.5, "
         "'626000001' );";
    for (int e = 1; e <= kEfectos; ++e) {
        const int c = 1 + e % 50;
        g << QString("insert into Tesoreria( Primario, EmitidoRecibido, CodigoCuenta, Denominacion, Factura, Cobro, "
                     "Cobrado, Tesoreria, Grupo, Formapago, ISeleccion, FechaCP, Almacen ) values( %1, 'Emitido', "
                     "'4300%2', 'CLIENTE %3', 'F%4', %5, %5, '57200000%6', 'G%7', 90, 5, '2026-03-04', 1 );")
                 .arg(e)
                 .arg(c, 5, 10, QChar('0'))
                 .arg(c)
                 .arg(e, 5, 10, QChar('0'))
                 .arg(10 + e % 90)
                 .arg(1 + (e / 10) % 3)
                 .arg(e / 10);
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
    ap.CodigoUsuario = 5;
    ap.DepartamentoEnlaceTE = 1;
    ap.SerieAsientoEnlaceTE = QStringLiteral("T");
    ap.Cobros = 7;
    const bool hecho = empresa.EnElPrograma([&](fb::Attachment&) {
        QElapsedTimer reloj;
        reloj.start();
        const auto r = ContabilizacionTesoreria(modulos).Contabiliza(ContabilizacionTesoreria::Clase::Cobros,
                                                                     ContabilizacionTesoreria::ParametrosSesion());
        programa = reloj.nsecsElapsed() / 1e9;
        lineas = r.Lineas;
        std::printf("%d efectos contabilizados en %d líneas del asiento %s en %.3f s (%.2f ms por efecto; objetivo "
                    "< 5 s)\n",
                    r.Efectos, r.Lineas, qUtf8Printable(r.Asiento), programa, 1000 * programa / kEfectos);
    });
    if (!hecho) return 1;

    const bool cuadra =
        bench::ComparaAsiento(empresa, programa, lineas, kEfectos,
                              "update Tesoreria set Contabilizado = 'Si', ISeleccion = null where Primario = %1;");
    return cuadra && programa < 5 ? 0 : 1;
}
