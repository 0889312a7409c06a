// The counter screen on a company of 300,000 articles (BENCH_ARTICULOS changes it): the screen
// opened (goal under 1 s, reading no whole table: the rows each table gave are printed) and an
// article scanned into a priced line on screen, by code and by bar code (goal: 95th percentile
// under 50 ms), against the engine running the same look-up and insert alone.
// Start build/bin/bench_mostrador by hand; ctest does not run it. BENCH_CARPETA keeps the grown
// company in that folder so that a second run generates nothing; BENCH_VUELTAS the scans (200).
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "bench/CajaMostrador.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");

using bench::Percentil;

}  // namespace

int main(int argc, char** argv) {
    bench::Arranque arranque(argc, argv);
    bench::RegistraMensajes();
    const qint64 articulos = bench::Entorno("BENCH_ARTICULOS", 300000);
    const int vueltas = bench::Entorno("BENCH_VUELTAS", 200);
    std::printf("Mostrador sobre %lld artículos, %d lecturas\n", static_cast<long long>(articulos), vueltas);
    return bench::MideSobreCopia(
        arranque.carpeta(),
        [&]() -> QString {
            fb::Attachment db;
            const QString ruta = bench::EmpresaGenerada(db, arranque.carpeta(),
                                                        QStringLiteral("MOSTRADOR%1.FDB").arg(articulos), articulos, 0);
            if (ruta.isEmpty()) return QString();
            db.disconnect();
            return ruta;
        },
        [&](fb::Attachment& motor, const QString& medida) {
            bench::PonContadoMostrador(motor);
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos&) {
                bench::PonCajaMostrador();
                fb::Attachment& db = DMFactu().DataFactu;

                std::vector<double> apertura;
                for (int v = 0; v < 5; ++v) {
                    QElapsedTimer r;
                    r.start();
                    THMOSTRADOR m;
                    m.show();
                    QCoreApplication::processEvents();
                    apertura.push_back(r.nsecsElapsed() / 1e6);
                }
                std::printf("  apertura de la pantalla: mediana %.1f ms, máxima %.1f ms\n", Percentil(apertura, 0.5),
                            Percentil(apertura, 1.0));
                bench::Tablas("filas leídas al abrir", db, [] {
                    THMOSTRADOR m;
                    m.show();
                    QCoreApplication::processEvents();
                });

                THMOSTRADOR m;
                m.show();
                std::vector<double> programa, engine;
                for (int v = 0; v < vueltas; ++v) {
                    const qint64 i = 1 + (qint64(v) * 7919) % articulos;
                    const QString texto =
                        v % 2 ? generador::BarrasArticulo(i) : generador::CodigoArticulo(i);  // scanned or typed
                    QElapsedTimer r;
                    r.start();
                    m.EArticulo->setText(texto);
                    QTest::keyClick(m.EArticulo, Qt::Key_Return);
                    QCoreApplication::processEvents();
                    programa.push_back(r.nsecsElapsed() / 1e6);
                    if (m.Lineas.empty() || m.Lineas.back().Articulo != generador::CodigoArticulo(i))
                        bench::Falla(QStringLiteral("No se leyó el artículo ") + texto);

                    r.restart();
                    bench::LineaMotor(motor,
                                      QStringLiteral("select * from Articulos where CodigoArticulos = :c or Barras = "
                                                     ":c or Barras1 = :c or Barras2 = :c"),
                                      texto);
                    engine.push_back(r.nsecsElapsed() / 1e6);
                    bench::NuevoTicketSiLargo(m, db, motor);
                }
                std::printf("  lectura a línea con precio: p50 %.2f ms, p95 %.2f ms (motor p50 %.2f ms, p95 %.2f ms)\n",
                            Percentil(programa, 0.5), Percentil(programa, 0.95), Percentil(engine, 0.5),
                            Percentil(engine, 0.95));
                bench::Tablas("filas leídas por una lectura", db, [&] {
                    m.EArticulo->setText(generador::BarrasArticulo(articulos / 2));
                    QTest::keyClick(m.EArticulo, Qt::Key_Return);
                });
            });
        });
}
