// What posting marked collections costs: 1,000 collected bills (BENCH_EFECTOS for another number)
// marked by one user, in groups of ten through three bank accounts, one payment method with a bank
// expense, posted by the treasury posting service in one transaction (a key from the key procedure
// per line, the balances moved by the journal's triggers, the bills flagged). The aim is under 5 s.
// Then the same journal rows and bill updates from a plain isql script (one commit) on a copy of
// the same company database, and the ratio. Start build/bin/bench_contabiliza by hand; ctest does
// not run it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ContabilizacionTesoreria.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "bench/SentenciasMotor.h"

namespace {

const int kEfectos = std::getenv("BENCH_EFECTOS") ? std::atoi(std::getenv("BENCH_EFECTOS")) : 1000;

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

QString Texto(const fb::Value& v) {
    return v.isNull() ? QStringLiteral("null") : "'" + v.asString().replace("'", "''") + "'";
}

QString Numero(const fb::Value& v) { return v.isNull() ? QStringLiteral("null") : QString::number(v.asDouble(), 'f', 2); }

// The journal rows the program wrote and the bills it flagged, as the engine's own statements.
QStringList MismasFilas(fb::Attachment& db) {
    QStringList filas;
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql("select Primario, Departamento, Asiento, Codigo, Denominacion, Factura, Fecha, Periodo, FechaAsiento, "
             "Concepto, Observaciones, ContraPartida, Coste, Debe, Haber from Apuntes order by Primario");
    for (s.execQuery(); !s.eof(); s.next())
        filas << QString("insert into Apuntes( Primario, Departamento, Asiento, Codigo, Denominacion, Factura, Fecha, "
                         "Periodo, FechaAsiento, Concepto, Observaciones, ContraPartida, Coste, Debe, Haber ) values( "
                         "gen_id( GeApunte, 1 ), %1, %2, %3, %4, %5, %6, %7, '2026-03-04', %8, %9, %10, %11, %12, %13 );")
                     .arg(s.field(1).asInteger())
                     .arg(Texto(s.field(2)), Texto(s.field(3)), Texto(s.field(4)), Texto(s.field(5)), Texto(s.field(6)),
                          Texto(s.field(7)))
                     .arg(s.field(9).isNull() ? QStringLiteral("null") : QString::number(s.field(9).asInteger()))
                     .arg(Texto(s.field(10)), Texto(s.field(11)))
                     .arg(s.field(12).isNull() ? QStringLiteral("null") : QString::number(s.field(12).asInteger()))
                     .arg(Numero(s.field(13)), Numero(s.field(14)));
    s.close();
    for (int e = 1; e <= kEfectos; ++e)
        filas << QString("update Tesoreria set Contabilizado = 'Si', ISeleccion = null where Primario = %1;").arg(e);
    filas << "commit;";
    return filas;
}

double Descuadre(fb::Attachment& db) {
    return bench::Decimal(db, "select sum( z(Debe) ) - sum( z(Haber) ) from Apuntes");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    esquema::ContextoEsquema ctx;
    ctx.ServidorInterBase = dir.path();
    if (!esquema::CreaBaseDatosEmpresa(ctx, "BENCH.FDB")) {
        std::fprintf(stderr, "La creación falló: %s\n",
                     ctx.UltimoFallo ? qUtf8Printable(ctx.UltimoFallo->texto()) : "");
        return 1;
    }
    fb::Attachment& db = ctx.DataFactu;
    db.disconnect();
    const QString base = db.databaseName(), copia = dir.filePath("ISQL.FDB");
    bench::Isql(base, bench::EscribeScript(dir.filePath("preparacion.sql"), Preparacion()));
    if (!QFile::copy(base, copia)) return 1;

    double programa = 0;
    int lineas = 0;
    ModulosDatos modulos;
    TRegistroAp& ap = TAp();
    ap.Periodo = QStringLiteral("2026");
    ap.CodigoUsuario = 5;
    ap.DepartamentoEnlaceTE = 1;
    ap.SerieAsientoEnlaceTE = QStringLiteral("T");
    ap.Cobros = 7;
    fb::Attachment& suya = DMFactu().DataFactu;
    suya.setDatabaseName(base);
    suya.setParams(db.params());
    try {
        suya.connect();
        QElapsedTimer reloj;
        reloj.start();
        const auto r = ContabilizacionTesoreria(modulos).Contabiliza(ContabilizacionTesoreria::Clase::Cobros,
                                                                     ContabilizacionTesoreria::ParametrosSesion());
        programa = reloj.nsecsElapsed() / 1e9;
        lineas = r.Lineas;
        std::printf("%d efectos contabilizados en %d líneas del asiento %s en %.3f s (%.2f ms por efecto; objetivo "
                    "< 5 s)\n",
                    r.Efectos, r.Lineas, qUtf8Printable(r.Asiento), programa, 1000 * programa / kEfectos);
        suya.disconnect();
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }

    db.connect();
    const QStringList filas = MismasFilas(db);
    const double descuadrePrograma = Descuadre(db);
    db.disconnect();
    const double isql = bench::Isql(copia, bench::EscribeScript(dir.filePath("asiento.sql"), filas)) / 1e9;
    fb::Attachment otra;
    otra.setDatabaseName(copia);
    otra.setParams(db.params());
    otra.connect();
    const qint64 lineasIsql = bench::Numero(otra, "select count(*) from Apuntes");
    otra.disconnect();
    std::printf("isql-fb, las mismas %lld líneas y %d marcas en una transacción: %.3f s; el programa tarda %.2f veces "
                "lo del motor\n",
                static_cast<long long>(lineasIsql), kEfectos, isql, isql > 0 ? programa / isql : 0.0);
    const bool cuadra = std::fabs(descuadrePrograma) < 0.005 && lineasIsql == lineas;
    if (!cuadra) std::fprintf(stderr, "El asiento no cuadra (%.2f) o las líneas no coinciden\n", descuadrePrograma);
    return cuadra && programa < 5 ? 0 : 1;
}
