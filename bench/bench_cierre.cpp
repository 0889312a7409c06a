// What the daily closing's invoicing costs: a company with T tickets of one day (2,000 by default)
// rung up by two tills on four payment methods, and the median of several runs of
//   - the invoicing of the day's tickets (CierreDiarioVentas::FacturaTicketsHasta): one invoice per
//     day and method, each with its procedure, receivables and listed mark in one transaction under
//     the series' lock;
//   - the engine doing the same work on fb::Statement: the grouped read, then per invoice the
//     number, the ticket procedure, the totals read, the receivables procedure and the listed mark
//     in one transaction.
// Every run starts from the tickets uninvoiced again (untimed). The goal: under 5 s.
// Start build/bin/bench_cierre by hand; ctest does not run it. BENCH_TICKETS the volume (2000),
// BENCH_VUELTAS the runs per median (3), BENCH_CARPETA keeps the company there.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CierreDiarioVentas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/MedidaEmpresa.h"

namespace {

// The period written on every ticket and passed to the grouped read and to each procedure; the
// closing's adjustments and modules get it too.
const QString kPeriodo = QStringLiteral("2026");
const QDate kDia(2026, 3, 20);
// Tickets take method 1 + t % 4, so every method from 1 to 4 gets a quarter of them; on one day
// that makes four groups, so each side is expected to make four invoices per run.
constexpr int kFormas = 4;

using bench::Ejecuta;
using bench::Entorno;
using bench::Falla;
using bench::Medida;

// Builds the company file CIERRE<tickets>.FDB in the folder, or returns it unchanged if it already
// exists, so a kept folder skips generation; returns an empty string when the empty company cannot
// be created.
QString Empresa(const QString& carpeta, int tickets) {
    const QString nombre = QStringLiteral("CIERRE%1.FDB").arg(tickets);
    const QString ruta = QDir(carpeta).filePath(nombre);
    if (QFile::exists(ruta)) return ruta;
    if (!bench::CreaEmpresaVacia(carpeta, nombre)) return QString();
    fb::Attachment db;
    bench::ConectaAdministrador(db, ruta);
    // Every ticket header names customer 99 with account 430000099; update or insert keeps a rerun
    // on a partly made file from failing on duplicates.
    Ejecuta(db, QStringLiteral("update or insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                               "values ('430000099', 99, 'CLI', 'Contado') matching (CodigoCuentas)"));
    const char* const medios[kFormas] = {"Efectivo Mostrador", "Tarjeta Crédito", "Efectivo", "Talón"};
    for (int f = 0; f < kFormas; ++f)
        Ejecuta(db, QStringLiteral("update or insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago) "
                                   "values (%1, '%2', '%2') matching (CodigoFormasPago)")
                        .arg(f + 1)
                        .arg(QString::fromUtf8(medios[f])));
    Ejecuta(db, QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion) values ('VARIOS', 'Varios')"));
    // All headers and lines go in one transaction, committed once after the loop.
    fb::TransactionGuard g(db);
    fb::Statement cab(&db, &g.transaction()), lin(&db, &g.transaction());
    cab.setSql(
        QStringLiteral("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, Codigo, Cliente, Denominacion, "
                       "FormaPago, Caja) values (:InDocumento, :InPeriodo, :InTicket, :InFecha, 99, '430000099', "
                       "'Contado', :InForma, :InCaja)"));
    // One line each: the header's triggers keep its totals from its lines.
    lin.setSql(
        QStringLiteral("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                       "TotalUnidades, Precio, Importe, CuotaIva, Total, TipoIva, Iva, TotalIvaIncluido) values "
                       "(:InDocumento, :InDocumento, :InPeriodo, 'VARIOS', 'Varios', 1, 1, :InTotal, :InTotal, 0, "
                       ":InTotal, '1', 0, :InTotal)"));
    // Ticket t = 7 gets number "T00007", method 1 + 7 % 4 = 4 and till 1 + 7 % 2 = 2.
    for (int t = 1; t <= tickets; ++t) {
        cab.param(QStringLiteral("InDocumento")).setInteger(t);
        cab.param(QStringLiteral("InPeriodo")).setString(kPeriodo);
        cab.param(QStringLiteral("InTicket")).setString(QStringLiteral("T%1").arg(t, 5, 10, QLatin1Char('0')));
        cab.param(QStringLiteral("InFecha")).setDateTime(QDateTime(kDia, QTime(0, 0)));
        cab.param(QStringLiteral("InForma")).setInteger(1 + t % kFormas);
        cab.param(QStringLiteral("InCaja")).setInteger(1 + t % 2);
        cab.execQuery();
        lin.param(QStringLiteral("InDocumento")).setInteger(t);
        lin.param(QStringLiteral("InPeriodo")).setString(kPeriodo);
        // The amount runs from 1 to 10 in quarter steps and repeats every 37 tickets: t = 7 gives
        // 1 + 7 * 0.25 = 2.75.
        lin.param(QStringLiteral("InTotal")).setDouble(1 + (t % 37) * 0.25);
        lin.execQuery();
    }
    g.commit();
    db.disconnect();
    return ruta;
}

// Puts the day back uninvoiced before each timed run: headers lose their invoice and invoice date,
// totals get their full amount as pending again and the listed mark back to 'No', and every
// receivable is deleted.
void Deshace(fb::Attachment& db) {
    Ejecuta(db, QStringLiteral(
                    "update CabVentas set Factura = null, FechaFra = null, ACuenta = 0 where Factura is not null"));
    Ejecuta(db, QStringLiteral("update TotVentas set ACuenta = 0, Liquido = Totales, ListadaFactura = 'No'"));
    Ejecuta(db, QStringLiteral("delete from RecibosTesoreria"));
}

// The engine's side: the same statements the closing runs, without the lock and the numbering.
int FacturaMotor(fb::Attachment& db) {
    // One entry per day and payment method: the ticket date as read, and the method code.
    std::vector<std::pair<fb::Value, qint64>> grupos;
    {
        fb::TransactionGuard g(db);
        fb::Statement s(&db, &g.transaction());
        s.setSql(
            QStringLiteral("Select FechaTic, FormaPago From CabVentas where FechaTic >= :D and FechaTic < :H and "
                           "Periodo = :P and TrimM(Factura) = '' and TrimM(Ticket) <> '' and Ticket between "
                           "'T00001' and 'T99999' and coalesce(Almacen, 0) = 0 and FormaPago is not null "
                           "group by FechaTic, FormaPago order by FechaTic, FormaPago"));
        // From the start of the year to the day after kDia, exclusive, so every ticket of kDia
        // falls inside.
        s.param(QStringLiteral("D")).setDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        s.param(QStringLiteral("H")).setDateTime(QDateTime(kDia.addDays(1), QTime(0, 0)));
        s.param(QStringLiteral("P")).setString(kPeriodo);
        for (s.execQuery(); !s.eof(); s.next()) grupos.emplace_back(s.field(0), qint64(s.field(1).asDouble()));
        s.close();
    }
    int n = 0;
    for (const auto& [fecha, forma] : grupos) {
        // Numbers N00001, N00002 and so on restart with each run; Deshace has already cleared the
        // previous run's numbers from the tickets.
        const QString factura = QStringLiteral("N%1").arg(++n, 5, 10, QLatin1Char('0'));
        fb::TransactionGuard g(db);
        fb::Statement s(&db, &g.transaction());
        s.setSql(QStringLiteral("execute procedure prFacturaTickets(:P, 0, :F, 'T00001', 'T99999', :D, :FP)"));
        s.param(QStringLiteral("P")).setString(kPeriodo);
        s.param(QStringLiteral("F")).setString(factura);
        s.param(QStringLiteral("D")).setValue(fecha);
        s.param(QStringLiteral("FP")).setInteger(forma);
        s.execQuery();
        // The same statement is reused: the sum of the totals of the tickets now bearing this
        // invoice, and their invoice date, become the amount and date of the receivables
        // procedure.
        s.setSql(
            QStringLiteral("select sum(T.Totales), max(C.FechaFra) from CabVentas C join TotVentas T on T.Documento = "
                           "C.Documento where C.Periodo = :P and C.Factura = :F"));
        s.param(QStringLiteral("P")).setString(kPeriodo);
        s.param(QStringLiteral("F")).setString(factura);
        s.execQuery();
        const double total = s.field(0).asDouble();
        const fb::Value fechaFra = s.field(1);
        // Closed before the statement is given its next SQL.
        s.close();
        s.setSql(QStringLiteral("execute procedure PrActualizaRecibosVentas(:P, :F, 0, :FP, :D, 99, 0, :A)"));
        s.param(QStringLiteral("P")).setString(kPeriodo);
        s.param(QStringLiteral("F")).setString(factura);
        s.param(QStringLiteral("FP")).setInteger(forma);
        s.param(QStringLiteral("D")).setValue(fechaFra);
        s.param(QStringLiteral("A")).setDouble(total);
        s.execQuery();
        s.setSql(QStringLiteral("execute procedure prListadaFacturaCabVentas(:P, :F)"));
        s.param(QStringLiteral("P")).setString(kPeriodo);
        s.param(QStringLiteral("F")).setString(factura);
        s.execQuery();
        g.commit();
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    const QString& carpeta = arranque.carpeta();
    bench::RegistraMensajes();
    // The clock is fixed at 19:00 on the tickets' day, so the closing's "today" is that day.
    core::Reloj::fija(QDateTime(kDia, QTime(19, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 3));
    // At least 8 tickets, so both tills and all four methods appear: t % 4 and t % 2 take every
    // value within the first four tickets.
    const int tickets = std::max(8, Entorno("BENCH_TICKETS", 2000));
    return bench::MideSobreCopia(
        carpeta, [&] { return Empresa(carpeta, tickets); },
        [&](fb::Attachment& db, const QString& medida) {
            std::printf("\n%d tickets de un día, 2 cajas, %d formas de pago; mediana de %d vueltas\n", tickets, kFormas,
                        vueltas);
            std::printf("  %-52s %11s %11s %6s\n", "", "programa", "motor", "veces");
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos& modulos) {
                // Tickets in series T and invoices in series M, set both in the sales options and
                // in the closing's adjustments.
                modulos.OpVentas().SerieTPVCV = QStringLiteral("T");
                modulos.OpVentas().SerieTPVFraCV = QStringLiteral("M");
                TAjustesCierre a;
                a.Periodo = kPeriodo;
                a.SerieTPVCV = QStringLiteral("T");
                a.SerieTPVFraCV = QStringLiteral("M");
                std::vector<double> ms[2];
                int facturas[2] = {0, 0};
                for (int v = 0; v < vueltas; ++v)
                    for (int k = 0; k < 2; ++k) {
                        // The order alternates: run 0 times the program then the engine, run 1 the
                        // engine then the program, so neither side always follows the other.
                        const int i = (v + k) % 2;
                        // The reset happens before the timer starts, so it stays out of the
                        // measure.
                        Deshace(db);
                        QElapsedTimer reloj;
                        reloj.start();
                        if (i == 0) {
                            // Invoices every uninvoiced ticket up to 20 March. A single invoice
                            // with an error text aborts the benchmark through Falla.
                            const auto r = CierreDiarioVentas::FacturaTicketsHasta(db, a, QStringLiteral("20/03"));
                            for (const TFacturaDiaria& f : r)
                                if (!f.Error.isEmpty()) Falla(CierreDiarioVentas::MensajeFallo(f));
                            facturas[0] = int(r.size());
                        } else {
                            facturas[1] = FacturaMotor(db);
                        }
                        // Nanoseconds to milliseconds, filed under the side that ran, not under
                        // the loop position k.
                        ms[i].push_back(reloj.nsecsElapsed() / 1e6);
                    }
                // After sorting, index size / 2 is the median: the middle of 3 runs is index 1;
                // with an even count it takes the upper middle.
                for (auto& m : ms) std::sort(m.begin(), m.end());
                // One row with both medians and the invoice count each side made, so a count that
                // differs shows beside the times.
                bench::Fila("Facturación de los tickets del día", Medida{ms[0][ms[0].size() / 2], facturas[0]},
                            Medida{ms[1][ms[1].size() / 2], facturas[1]});
            });
        });
}
