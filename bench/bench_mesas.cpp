// What repainting the state of a full table map costs a bar station: 100 tables on four rooms,
// 70 of them with open lines of three tills among 2,000 bar lines of other tills, the state of
// every table read in one statement and the map's room page drawn again. Prints the median and the
// 95th percentile in milliseconds (the aim is under 50) against the engine alone running the same
// read. Start build/bin/bench_mesas by hand; ctest does not run it. BENCH_VECES sets the repeats.
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/DisposicionMesas.h"
#include "ClienteServidor/Facturacion/pos/MapaMesas.h"
#include "bench/MedidaEmpresa.h"

namespace {

const int kVeces = std::getenv("BENCH_VECES") ? std::atoi(std::getenv("BENCH_VECES")) : 200;
constexpr int kMesas = 100;
constexpr int kCaja = 3;

using bench::Percentil;

void Prepara(fb::Attachment& db) {
    std::vector<TMesaDispuesta> mesas;
    for (int n = 1; n <= kMesas; ++n) {
        const int sala = 1 + (n - 1) / 25, sitio = (n - 1) % 25;
        mesas.push_back({MapaMesas::CaptionSala(sala), DisposicionMesas::NombreMesa(n), n, 20 + (sitio % 5) * 110,
                         20 + (sitio / 5) * 95, 60, 80, QString::number(n), QString(), n % 3 == 0});
    }
    // Table 100 is named "00": its number is 0 like the bar's, as the two-digit names have it.
    DisposicionMesas::Guarda(db, mesas);
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql("insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Caja, Mesa, Recuperado,"
             " Comensales ) values( gen_id( GeTickets, 1 ), :InDocumento, 'CANA', :InDenominacion, 1, :InCaja,"
             " :InMesa, :InRecuperado, :InComensales )");
    auto linea = [&](int documento, int caja, int mesa, const QString& denominacion, int recuperado) {
        s.param("InDocumento").setInteger(documento);
        s.param("InDenominacion").setString(denominacion);
        s.param("InCaja").setInteger(caja);
        s.param("InMesa").setInteger(mesa);
        s.param("InRecuperado").setInteger(recuperado);
        s.param("InComensales").setInteger(mesa % 6 + 1);
        s.execQuery();
    };
    for (int m = 1; m <= 70; ++m)
        for (int l = 0; l < 8; ++l)
            linea(1000 + m, 1 + (m + l) % 3, m, m % 10 == 0 && l == 0 ? QStringLiteral("Ticket nº T%1").arg(m) :
                                                   QStringLiteral("Caña"), m % 7 == 0 ? 1 : 0);
    for (int b = 0; b < 2000; ++b) linea(5000 + b / 10, 4 + b % 5, 0, QStringLiteral("Caña"), 0);
    g.commit();
}

}  // namespace

int main(int argc, char** argv) {
    bench::Arranque arranque(argc, argv);
    esquema::ContextoEsquema ctx;
    if (!bench::CreaEmpresa(ctx, arranque.carpeta(), QStringLiteral("MESAS.FDB"))) return 1;
    fb::Attachment& db = ctx.DataFactu;
    Prepara(db);

    MapaMesas mapa(db, TOpcionesMapa::De("4", "100", "Si", kCaja));
    mapa.CargaMesas();
    mapa.resize(1024, 700);
    mapa.show();
    QCoreApplication::processEvents();

    std::vector<int> numeros;
    for (int n = 1; n <= kMesas; ++n) numeros.push_back(n % 100);
    std::vector<double> programa, motor;
    QElapsedTimer t;
    for (int i = 0; i < kVeces; ++i) {
        t.start();
        mapa.PintaEstadoMesas();
        mapa.PMesas->currentWidget()->repaint();
        programa.push_back(double(t.nsecsElapsed()) / 1e6);

        t.start();
        fb::TransactionGuard g(db, {"read_committed", "rec_version", "nowait", "read"});
        fb::Statement s(&db, &g.transaction());
        s.setSql("select Mesa, Denominacion, Recuperado, Comensales from Tickets where Mesa between 0 and 99"
                 " and z(Documento) <> 0 and z(Caja) = 3 order by Mesa, Primario");
        int filas = 0;
        for (s.execQuery(); !s.eof(); s.next()) ++filas;
        s.close();
        g.commit();
        motor.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const auto estados = MesasTactil::Estados(db, kCaja, numeros);
    int abiertas = 0;
    for (const auto& [n, e] : estados) abiertas += e.Estado != EstadoMesa::Libre;
    std::printf("Estado de %d mesas (%d ocupadas en la caja %d), %d veces\n", kMesas, abiertas, kCaja, kVeces);
    std::printf("  programa (lectura + colores + pintado): p50 %.2f ms  p95 %.2f ms\n", Percentil(programa, 0.5),
                Percentil(programa, 0.95));
    std::printf("  motor (la misma lectura sola):          p50 %.2f ms  p95 %.2f ms\n", Percentil(motor, 0.5),
                Percentil(motor, 0.95));
    return Percentil(programa, 0.95) < 50 ? 0 : 2;
}
