// What a cash-book day costs: 2,000 collections of one day (BENCH_EFECTOS for another number),
// half counter cash, a quarter cash receipts of their own invoices, a quarter card payments through
// two banks at a 1.5 % fee, posted by the cash book service (the import of Cobros, the four passes:
// a key from the key procedure per line, the balances moved by the journal's triggers, the bills
// marked). The aim is under 5 s. Then the same journal rows and bill updates from a plain isql
// script (one commit) on a copy of the same company database, and the ratio. Start
// build/bin/bench_diariocaja by hand; ctest does not run it.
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
#include "ClienteServidor/Facturacion/negocio/DiarioCaja.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "bench/SentenciasMotor.h"

namespace {

const int kEfectos = std::getenv("BENCH_EFECTOS") ? std::atoi(std::getenv("BENCH_EFECTOS")) : 2000;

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
        filas << QString("update Tesoreria set Contabilizado = 'Si', FechaContabilizacion = FechaCP where Primario = %1;").arg(e);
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
    ap.Caja = QStringLiteral("570000001");
    ap.DepartamentoEnlaceTE = 1;
    ap.SerieAsientoEnlaceTE = QStringLiteral("C");
    ap.Cobros = 7;
    ap.NumeroAlmacenes = 0;
    fb::Attachment& suya = DMFactu().DataFactu;
    suya.setDatabaseName(base);
    suya.setParams(db.params());
    try {
        suya.connect();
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
