// A customer's treasury statement and risk page on a company of 1,000,000 bills (BENCH_TAMANOS
// changes it), 10,000 of them the customer's: the risk page filled by the statements window and
// the receivables statement of that customer printed to PDF (goal under 200 ms each), against
// the engine running the same statements. Prints the medians and their ratio.
// Start build/bin/bench_extractos by hand; ctest does not run it. BENCH_CARPETA keeps the grown
// company in that folder so that a second run generates nothing; BENCH_VUELTAS the runs (9).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "ClienteServidor/Facturacion/negocio/tesoreria/ExtractosTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIAEXTRACTOS.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "bench/MedidaEmpresa.h"

namespace {

// Period given to the data modules and to the statement's data, matching the year of every
// generated bill date.
const QString kPeriodo = QStringLiteral("2026");
constexpr int kClientes = 100;  // each with a hundredth of the bills
// The customer measured: a bill i goes to customer mod(i, 100) + 1, so 37 gets every bill with i
// mod 100 = 36, n / 100 of them (10,000 at 1,000,000).
constexpr int kCliente = 37;

// The company "EXTRACTOS<n>.FDB" with n bills of 100 customers, made once.
QString EmpresaConVencimientos(const QString& carpeta, qint64 n) {
    // Makes the 100 customer accounts as "430" plus six digits (customer 37 is 430000037), each
    // with payment form 1 and a risk of 50000, then fills Tesoreria in the ranges the second
    // function is asked for.
    return bench::EmpresaConVencimientos(
        carpeta, QStringLiteral("EXTRACTOS"), n,
        {QStringLiteral("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, "
                        "Riesgo ) with recursive n( i ) as ( select 1 from rdb$database union all "
                        "select i + 1 from n where i < %1 ) "
                        "select '430' || lpad( cast( i as integer ), 6, '0' ), cast( i as "
                        "integer ), 'Cliente ' || cast( i as integer ), 1, 50000 from n")
             .arg(kClientes)},
        [](qint64 desde, qint64 hasta) {
            // Firebird caps recursion at 1024 levels, so n counts 1 to 1000 and k crosses it with
            // itself: (b - 1) * 1000 + a runs from 1 (a = b = 1) to 1,000,000 (a = b = 1000). Bill
            // 136 goes to customer 37, dated 2026-01-01 + 136, due 30 days later, for 136.5,
            // nothing collected since 136 mod 3 = 1; every third bill is fully collected.
            return QStringLiteral(
                       "insert into Tesoreria( Primario, Factura, FechaFra, Vencimiento, Tercero, "
                       "Denominacion, CodigoCuenta, Cobro, Cobrado, EmitidoRecibido, FormaPago, "
                       "MedioPago, Norma, RecibeDocumento, RecibidoDocumento ) "
                       "with recursive n( i ) as ( select 1 from rdb$database union all "
                       "select i + 1 from n where i < 1000 ), "
                       "k( i ) as ( select cast( ( b.i - 1 ) * 1000 + a.i as integer ) "
                       "from n a cross join n b ) "
                       "select i, 'F' || lpad( mod( i, 99999 ), 5, '0' ), "
                       "cast( '2026-01-01' as timestamp ) + mod( i, 365 ), "
                       "cast( '2026-01-01' as timestamp ) + mod( i, 365 ) + 30, cast( mod( i, %3 ) + 1 as integer ), "
                       "'Cliente ' || cast( mod( i, %3 ) + 1 as integer ), "
                       "'430' || lpad( cast( mod( i, %3 ) + 1 as integer ), 6, '0' ), "
                       "mod( i, 997 ) + 0.5, iif( mod( i, 3 ) = 0, mod( i, 997 ) + 0.5, 0 ), 'Emitido', 1, "
                       "'Recibo', iif( mod( i, 5 ) = 0, 'N58', '' ), iif( mod( i, 7 ) = 0, 'Si', 'No' ), "
                       "iif( mod( i, 14 ) = 0, 'Si', 'No' ) "
                       "from k where i between %1 and %2")
                .arg(desde)
                .arg(hasta)
                .arg(kClientes);
        });
}

// The engine alone running the rows of a statement.
int Filas(fb::Attachment& db, const SentenciaSQL& s) {
    // A read-only read-committed transaction that does not wait on locks, so the engine side only
    // reads.
    fb::TransactionGuard t(db, {"read_committed", "rec_version", "nowait", "read"});
    fb::Statement q(&db, &t.transaction());
    AsignaSentencia(q, s);
    int filas = 0;
    // Rows are fetched and counted, nothing else, so the time is the engine's alone.
    for (q.execQuery(); !q.eof(); q.next()) ++filas;
    q.close();
    t.commit();
    return filas;
}

// The risk page's three reads.
int RiesgoMotor(fb::Attachment& db) {
    // The first read: the pending bills of customer 37 (range 37 to 37, issued side) joined to the
    // customer's insured risk.
    SentenciaSQL cobros;
    cobros << QStringLiteral("select PR.*, VC.Riesgo as Asegurado from PRTesoreriaExtractoVentas( :InCodigoD, "
                             ":InCodigoH, :InEmitidoRecibido ) PR, VCLientes VC where Z(Pendiente) <> 0 and VC.Codigo "
                             "= PR.Codigo");
    cobros.Parametro(QStringLiteral("InCodigoD"), fb::Value(qint64(kCliente)));
    cobros.Parametro(QStringLiteral("InCodigoH"), fb::Value(qint64(kCliente)));
    cobros.Parametro(QStringLiteral("InEmitidoRecibido"), fb::Value(QStringLiteral("Emitido")));
    int filas = Filas(db, cobros);
    // Then the sales totals per period, once for the documents whose Factura is not blank and once
    // for those whose Factura is blank; the text is put in place of %1.
    for (const char* factura : {"<> ''", "= ''"}) {
        SentenciaSQL v;
        v << QStringLiteral("select sum( TV.Totales ) as Totales, CV.Periodo from CabVentas CV, TotVentas TV where "
                            "Cv.Documento = TV.Documento and TrimM(Cv.Factura) %1 and Cv.Codigo = :InCodigo group by "
                            "CV.Periodo")
                 .arg(QLatin1String(factura));
        v.Parametro(QStringLiteral("InCodigo"), fb::Value(qint64(kCliente)));
        filas += Filas(db, v);
    }
    // Rows of the three reads together; the window's side returns 1, so only the times compare.
    return filas;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Arranque arranque(argc, argv);
    bench::RegistraMensajes();
    const int vueltas = bench::Entorno("BENCH_VUELTAS", 9);
    std::printf("Extracto y riesgo de un cliente (%d clientes), %d vueltas\n", kClientes, vueltas);
    bench::Cabecera();
    // One company per size, 1,000,000 bills unless BENCH_TAMANOS says otherwise; 1 when the
    // company cannot be made.
    return bench::PorTamano(QStringLiteral("1000000"), [&](qint64 n) {
        const QString ruta = EmpresaConVencimientos(arranque.carpeta(), n);
        if (ruta.isEmpty()) return 1;
        fb::Attachment motor;
        // A connection of its own for the engine side, apart from the data modules' one.
        bench::ConectaAdministrador(motor, ruta);
        bench::ConModulos(ruta, kPeriodo, [&](ModulosDatos&) {
            THTESORERIAEXTRACTOS w;
            const auto riesgo = [&] {
                // 50000 is the risk every customer account was given.
                w.CalculaRiesgoCliente(50000, kCliente);
                return 1;
            };
            // One untimed call before the runs Medianas times, so first-call work falls outside
            // the median.
            riesgo();
            const QByteArray que =
                QStringLiteral("página de riesgo, %1 de %2 vencimientos").arg(n / kClientes).arg(n).toUtf8();
            bench::Fila(que.constData(), bench::Medianas(vueltas, riesgo, [&] { return RiesgoMotor(motor); }));

            TDatosExtracto d;
            d.Empresa = QStringLiteral("EMPRESA");
            d.Periodo = kPeriodo;
            // From and to the same code: the statement of customer 37 alone.
            d.CodigoD = d.CodigoH = kCliente;
            const QString pdf = QDir(arranque.carpeta()).filePath(QStringLiteral("extracto.pdf"));
            const auto extracto = [&] {
                IBQReportGet l;
                ExtractosTesoreria::PreparaCobros(l, DMFactu().DataFactu, d);
                l.TipoSalidaImpresora = tsPDF;
                l.Pdf().FileName = pdf;
                l.Pdf().AutoLaunch = false;
                l.Imprime();
                // The program's side returns the pages printed.
                return l.PaginasUltimaEjecucion();
            };
            extracto();
            const QByteArray que2 =
                QStringLiteral("extracto de cobros a PDF, %1 de %2 vencimientos").arg(n / kClientes).arg(n).toUtf8();
            bench::Fila(que2.constData(), bench::Medianas(vueltas, extracto, [&] {
                            // The engine side reads the same receivables statement of customer 37
                            // and only counts its rows.
                            return Filas(motor, ExtractosTesoreria::ConsultaCobros(kCliente, kCliente));
                        }));
            // One more risk-page call, counting the rows each table gave.
            bench::Tablas("filas leídas por la página de riesgo", DMFactu().DataFactu, [&] { riesgo(); });
        });
        // Disconnected only after the modules' block has ended.
        motor.disconnect();
        return 0;
    });
}
