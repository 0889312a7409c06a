// The bills maintenance window on companies of 10,000, 100,000 and 1,000,000 bills (BENCH_TAMANOS,
// comma-separated, changes them): the window made and shown on its first page, which is the page
// of the newest bills (goal under 50 ms, flat with the size), against the engine alone reading the
// same page; and the list read again and painted on the open window. Prints the medians, their
// ratio and the rows each table gave to the opening.
// Start build/bin/bench_tesoreria by hand; ctest does not run it. BENCH_CARPETA keeps the grown
// companies in that folder so that a second run generates nothing; BENCH_VUELTAS the openings (9).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "bench/MedidaEmpresa.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");

// The company "TESORERIA<n>.FDB" with n bills of 1,000 customers and suppliers, made once.
QString EmpresaConVencimientos(const QString& carpeta, qint64 n) {
    QStringList cuentas;
    for (const char* prefijo : {"430", "400"})
        cuentas << QStringLiteral(
                       "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago ) "
                       "with recursive n( i ) as ( select 1 from rdb$database union all "
                       "select i + 1 from n where i < 1000 ) "
                       "select '%1' || lpad( cast( i as integer ), 6, '0' ), cast( i as "
                       "integer ), 'Tercero ' || cast( i as integer ), 1 from n")
                       .arg(QLatin1String(prefijo));
    return bench::EmpresaConVencimientos(
        carpeta, QStringLiteral("TESORERIA"), n, cuentas, [](qint64 desde, qint64 hasta) {
            // Numbers made by the engine (a thousand squared), with no PSQL variable in the text.
            return QStringLiteral(
                       "insert into Tesoreria( Primario, Factura, FechaFra, Vencimiento, Tercero, "
                       "Denominacion, CodigoCuenta, Cobro, Pago, Cobrado, EmitidoRecibido, FormaPago, "
                       "MedioPago, RecibidoDocumento ) "
                       "with recursive n( i ) as ( select 1 from rdb$database union all "
                       "select i + 1 from n where i < 1000 ), "
                       "k( i, c ) as ( select cast( ( b.i - 1 ) * 1000 + a.i as integer ), cast( a.i as integer ) "
                       "from n a cross join n b ) "
                       "select i, 'F' || lpad( mod( i, 99999 ), 5, '0' ), "
                       "cast( '2026-01-01' as timestamp ) + mod( i, 365 ), "
                       "cast( '2026-01-01' as timestamp ) + mod( i, 365 ) + 30, c, 'Tercero ' || c, "
                       "iif( mod( i, 4 ) = 0, '400', '430' ) || lpad( c, 6, '0' ), "
                       "iif( mod( i, 4 ) = 0, 0, mod( i, 997 ) + 0.5 ), "
                       "iif( mod( i, 4 ) = 0, mod( i, 991 ) + 0.25, 0 ), "
                       "iif( mod( i, 3 ) = 0, mod( i, 997 ) + 0.5, 0 ), "
                       "iif( mod( i, 4 ) = 0, 'Recibido', 'Emitido' ), 1, 'Recibo', 'No' "
                       "from k where i between %1 and %2")
                .arg(desde)
                .arg(hasta);
        });
}

// The engine reading the page the window opens on: the newest 100 bills.
int PaginaMotor(fb::Attachment& db) {
    fb::TransactionGuard t(db, {"read_committed", "rec_version", "nowait", "read"});
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral("select first 100 * from Tesoreria where Tercero is not null order by Primario desc"));
    int filas = 0;
    for (s.execQuery(); !s.eof(); s.next()) ++filas;
    s.close();
    t.commit();
    return filas;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Arranque arranque(argc, argv);
    bench::RegistraMensajes();
    const int vueltas = bench::Entorno("BENCH_VUELTAS", 9);
    std::printf("Vencimientos de tesorería: primera página de la ventana, %d aperturas\n", vueltas);
    bench::Cabecera();
    return bench::PorTamano(QStringLiteral("10000,100000,1000000"), [&](qint64 n) {
        const QString ruta = EmpresaConVencimientos(arranque.carpeta(), n);
        if (ruta.isEmpty()) return 1;
        fb::Attachment motor;
        bench::ConectaAdministrador(motor, ruta);
        bench::ConModulos(ruta, kPeriodo, [&](ModulosDatos&) {
            DMTeso().PrimarioBusqueda = 0;
            const auto abre = [] {
                THTESORERIA v;
                v.show();
                QCoreApplication::processEvents();
                return v.Tesoreria().recordCount();
            };
            abre();  // the first opening warms the caches and prepares the statements
            const auto m = bench::Medianas(vueltas, abre, [&] { return PaginaMotor(motor); });
            const QByteArray que = QStringLiteral("abrir en la última página, %1 vencimientos").arg(n).toUtf8();
            bench::Fila(que.constData(), m);
            bench::Tablas("filas leídas al abrir", DMFactu().DataFactu, [&] { abre(); });
            // The list alone on the open window: read again and painted ("Tesoreria" of the menu).
            THTESORERIA v;
            v.show();
            QCoreApplication::processEvents();
            const auto recarga = [&] {
                v.CargaTesoreria();
                v.repaint();
                return v.Tesoreria().recordCount();
            };
            const auto l = bench::Medianas(vueltas, recarga, [&] { return PaginaMotor(motor); });
            const QByteArray lista = QStringLiteral("releer la lista abierta, %1 vencimientos").arg(n).toUtf8();
            bench::Fila(lista.constData(), l);
        });
        motor.disconnect();
        return 0;
    });
}
