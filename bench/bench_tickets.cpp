// What writing a counter ticket costs the till: ten work lines rung up, then the ticket written by
// the writing service (header with its number taken under the series' lock, ten lines, the charge
// amounts, the work lines removed, one transaction) with every trigger of a company database on:
// totals per VAT class and stock. Prints the median and the 95th percentile in milliseconds per
// ticket (the aim is under 30) and checks that the counters add up.
// Start build/bin/bench_tickets by hand; ctest does not run it. BENCH_TICKETS writes another number.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/EmpresaNueva.h"
#include "bench/SentenciasMotor.h"

namespace {

const int kTickets = bench::Entorno("BENCH_TICKETS", 300);
constexpr int kLineas = 10;
constexpr int kArticulos = 40;

void PonLineas(fb::Attachment& db, double documento, int t) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(
        "insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Precio, Importe, Iva, CuotaIva,"
        " Total, TipoIva, PrecioIvaIncluido, TotalIvaIncluido, Caja, Mesa )"
        " values( gen_id( GeTickets, 1 ), :InDocumento, :InArticulo, 'Artículo', 1, 2.5, 2.5, 21, 0.53, 3.03, '1',"
        " 3.03, 3.03, 1, 0 )");
    for (int l = 0; l < kLineas; ++l) {
        s.param("InDocumento").setDouble(documento);
        s.param("InArticulo").setString(QString("A%1").arg(1 + (t * 7 + l) % kArticulos));
        s.execQuery();
    }
    g.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::EmpresaNueva empresa;
    if (!empresa.Crea()) return 1;
    fb::Attachment& db = empresa.db();
    // The company writes through to the disk; BENCH_FORZADA=0 shows the cost apart from the disk's.
    const bool forzada = !(std::getenv("BENCH_FORZADA") && std::atoi(std::getenv("BENCH_FORZADA")) == 0);
    if (!forzada) {
        db.disconnect();
        esquema::FijaEscrituraForzada(db.databaseName(), db.params(), false);
        db.connect();
    }
    for (int a = 1; a <= kArticulos; ++a)
        bench::Ejecuta(db, QString("insert into Articulos( CodigoArticulos, Denominacion, Iva, Stock, Periodo )"
                                   " values( 'A%1', 'Artículo %1', '21', 'Si', '2026' )")
                               .arg(a));
    bench::Ejecuta(db,
                   "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                   " values( '430000001', 1, 'CLI', 'Clientes Contado' )");
    TPuestoTicket p;
    p.Periodo = QStringLiteral("2026");
    p.Caja = 1;
    p.SerieTicket = QStringLiteral("T");
    p.CuentaTpv = QStringLiteral("430000001");
    p.VentasDefecto = QStringLiteral("700000001");
    std::vector<double> ms;
    try {
        for (int t = 0; t < kTickets; ++t) {
            TTicketAbierto ticket;
            ticket.DocumentoActual = 1000 + t;
            ticket.FechaHoraTicket = QDateTime(QDate(2026, 3, 15), QTime(12, 0));
            PonLineas(db, ticket.DocumentoActual, t);
            TCobroTicket c;
            c.EstadoCobro = 0;
            c.FormaPagoCobro = 1;
            c.EntregaCobro = 40;
            c.DevueltaCobro = 9.7;
            QElapsedTimer reloj;
            reloj.start();
            EscrituraTicket::GrabaTicket(db, p, ticket, c);
            ms.push_back(reloj.nsecsElapsed() / 1e6);
        }
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "%d tickets de %d líneas, escritura forzada %s: mediana %.2f ms, p95 %.2f ms por ticket (objetivo < 30)\n",
        kTickets, kLineas, forzada ? "sí" : "no", ms[ms.size() / 2], ms[ms.size() * 95 / 100]);
    const double lineas = bench::Decimal(db, "select count(*) from LinVentas");
    const double vendidas = bench::Decimal(db, "select sum( UnidadesV ) from Stocks where Periodo = '2026'");
    const double trabajo = bench::Decimal(db, "select count(*) from Tickets");
    std::printf("Líneas escritas %.0f, unidades vendidas %.0f, líneas de trabajo que quedan %.0f\n", lineas, vendidas,
                trabajo);
    const bool cuadra = lineas == kTickets * kLineas && vendidas == lineas && trabajo == 0;
    if (!cuadra) std::fprintf(stderr, "Los contadores no cuadran con las líneas\n");
    db.disconnect();
    return cuadra ? 0 : 1;
}
