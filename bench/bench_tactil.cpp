// The touch counter on a company of 300,000 articles (BENCH_ARTICULOS changes it) with one family
// of 60 articles that have pictures (the generated families hold thousands each; the screen opens
// on the first of them, which the opening time includes): that family's page made for the first time with its 60
// picture buttons (goal under 150 ms) and a touch on an article button to its line on screen
// (goal: 95th percentile under 50 ms), against the engine reading the same page and writing the
// same line alone. Start build/bin/bench_tactil by hand; ctest does not run it. BENCH_CARPETA keeps
// the grown company; BENCH_VUELTAS the touches (200).
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "IBObjetos/ui/TCanvasButton.h"
#include "bench/CajaMostrador.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");
// Must match the literal 'TERRAZA' in the count query below and the tab text Pagina searches for;
// renaming one without the others makes the company get a second family or the page lookup fail.
const QString kFamilia = QStringLiteral("TERRAZA");
// One number for three jobs: the articles Terraza writes, the buttons and photo rows the checks
// demand, and the modulus that picks touched buttons.
constexpr int kBotones = 60;

using bench::Percentil;

// A photo as a shop takes them: 640 x 480, JPEG.
QByteArray Foto(int n) {
    // The hue steps 37 degrees per picture, so n = 1 gives 37 and n = 10 gives 370 mod 360 = 10;
    // the 40 white ellipses, growing from 30 x 20, are spread by k * 53 mod 640 and k * 29 mod
    // 480, and the result is saved at quality 85.
    QImage i(640, 480, QImage::Format_RGB32);
    i.fill(QColor::fromHsv((n * 37) % 360, 160, 200));
    QPainter p(&i);
    p.setPen(Qt::white);
    for (int k = 0; k < 40; ++k) p.drawEllipse(QPoint((k * 53) % 640, (k * 29) % 480), 30 + k, 20 + k);
    p.end();
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "JPEG", 85);
    return datos;
}

// In one transaction, each of the kBotones articles gets a Graficos row of type FotoArtic whose
// Descripcion is the article code, the link the engine query below follows to find the photo.
void Terraza(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement a(&db, &t.transaction());
    a.setSql(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, Tarifa1, Iva, "
                            "Visible, Obsoleto) values (:c, :d, :f, :p, 2.5, 10, 'Si', 'No')"));
    fb::Statement g(&db, &t.transaction());
    g.setSql(QStringLiteral("insert into Graficos (Primario, TipoGrafico, Descripcion, Grafico) values "
                            "(gen_id(GeGraficos, 1), 'FotoArtic', :c, :g)"));
    for (int n = 1; n <= kBotones; ++n) {
        // Zero-padded to three digits: n = 7 gives "TZ007".
        const QString codigo = QStringLiteral("TZ%1").arg(n, 3, 10, QLatin1Char('0'));
        a.param(QStringLiteral("c")).setString(codigo);
        a.param(QStringLiteral("d")).setString(QStringLiteral("Terraza %1").arg(n));
        a.param(QStringLiteral("f")).setString(kFamilia);
        // Peso carries n so that ordering by Peso, as the engine query does, gives TZ001 to TZ060
        // in turn.
        a.param(QStringLiteral("p")).setInteger(n);
        a.execQuery();
        g.param(QStringLiteral("c")).setString(codigo);
        g.param(QStringLiteral("g")).setBytes(Foto(n));
        g.execQuery();
    }
    t.commit();
}

// Index of the first tab titled kFamilia; with none, bench::Falla is called instead.
int Pagina(THMOSTRADOR& m) {
    for (int n = 0; n < m.PPaginas->count(); ++n)
        if (m.PPaginas->tabText(n) == kFamilia) return n;
    bench::Falla(QStringLiteral("No hay página ") + kFamilia);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Arranque arranque(argc, argv);
    bench::RegistraMensajes();
    const qint64 articulos = bench::Entorno("BENCH_ARTICULOS", 300000);
    const int vueltas = bench::Entorno("BENCH_VUELTAS", 200);
    std::printf("Mostrador táctil sobre %lld artículos, página de %d fotos, %d pulsaciones\n",
                static_cast<long long>(articulos), kBotones, vueltas);
    return bench::MideSobreCopia(
        arranque.carpeta(),
        [&]() -> QString {
            fb::Attachment db;
            const QString ruta = bench::EmpresaGenerada(db, arranque.carpeta(),
                                                        QStringLiteral("TACTIL%1.FDB").arg(articulos), articulos, 0);
            if (ruta.isEmpty()) return QString();
            fb::TransactionGuard t(db);
            fb::Statement s(&db, &t.transaction());
            // Only a company without the family gets it, so a company kept in BENCH_CARPETA is not
            // written to again on the next run.
            s.setSql(QStringLiteral("select count(*) from Articulos where Familia = 'TERRAZA'"));
            s.execQuery();
            const bool falta = s.field(0).asInteger() == 0;
            s.close();
            t.commit();
            if (falta) Terraza(db);
            db.disconnect();
            return ruta;
        },
        [&](fb::Attachment& motor, const QString& medida) {
            bench::PonContadoMostrador(motor);
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos&) {
                bench::PonCajaMostrador();
                // Set before any THMOSTRADOR below is created.
                OpVentas().PantallaTactilCV = QStringLiteral("Si");
                // The data modules' connection, whose reads Tablas counts; motor stays a separate
                // attachment for the engine-side timings.
                fb::Attachment& db = DMFactu().DataFactu;

                std::vector<double> apertura, pagina, motorPagina;
                // Five fresh screens, so each page switch below is a first-time build; the medians
                // and maxima are taken over these five.
                for (int v = 0; v < 5; ++v) {
                    QElapsedTimer r;
                    r.start();
                    THMOSTRADOR m;
                    m.resize(1024, 768);
                    m.show();
                    QCoreApplication::processEvents();
                    // Nanoseconds over 1e6 keep the fraction: 12,345,678 ns is recorded as 12.35
                    // ms.
                    apertura.push_back(r.nsecsElapsed() / 1e6);
                    // From the blank working page: the first family page of the generated
                    // company holds thousands of buttons, whose hiding is not this page's cost.
                    m.PPaginas->setCurrentIndex(m.PaginaResta - 1);
                    QCoreApplication::processEvents();
                    // Found before the clock restarts, so the tab search is not part of the page
                    // time.
                    const int p = Pagina(m);
                    r.restart();
                    m.PPaginas->setCurrentIndex(p);
                    QCoreApplication::processEvents();
                    pagina.push_back(r.nsecsElapsed() / 1e6);
                    // Each of the kBotones buttons must have its article code, or the page time
                    // was taken on a partial page.
                    if (m.CodigosArticulo.size() != kBotones) bench::Falla(QStringLiteral("Página incompleta"));

                    // The engine's time covers the whole transaction: prepare, reading each row
                    // with its photo, and commit.
                    r.restart();
                    fb::TransactionGuard t(motor);
                    fb::Statement s(&motor, &t.transaction());
                    // At most one photo per article, matched on Descripcion = CodigoArticulos as
                    // Terraza wrote them; rows whose photo comes back empty are not counted.
                    s.setSql(QStringLiteral(
                        "select A.CodigoArticulos, A.Denominacion, (select first 1 G.Grafico from Graficos G "
                        "where G.TipoGrafico = 'FotoArtic' and G.Descripcion = A.CodigoArticulos) from Articulos A "
                        "where A.Familia = :f order by A.Peso"));
                    s.param(QStringLiteral("f")).setString(kFamilia);
                    int filas = 0;
                    for (s.execQuery(); !s.eof(); s.next()) filas += s.field(2).asBytes().isEmpty() ? 0 : 1;
                    s.close();
                    t.commit();
                    motorPagina.push_back(r.nsecsElapsed() / 1e6);
                    if (filas != kBotones) bench::Falla(QStringLiteral("El motor no leyó las fotos"));
                }
                std::printf("  apertura de la pantalla táctil: mediana %.1f ms, máxima %.1f ms\n",
                            Percentil(apertura, 0.5), Percentil(apertura, 1.0));
                std::printf("  página de %d fotos, primera vez: mediana %.1f ms, máxima %.1f ms (motor leyendo "
                            "página y fotos: mediana %.1f ms)\n",
                            kBotones, Percentil(pagina, 0.5), Percentil(pagina, 1.0), Percentil(motorPagina, 0.5));

                // The one screen kept for the touches; its lines build up across the loop.
                THMOSTRADOR m;
                m.resize(1024, 768);
                m.show();
                m.PPaginas->setCurrentIndex(Pagina(m));
                QCoreApplication::processEvents();
                bench::Tablas("filas leídas al mostrar la página", db, [&] {
                    THMOSTRADOR otra;
                    otra.show();
                    otra.PPaginas->setCurrentIndex(Pagina(otra));
                    QCoreApplication::processEvents();
                });
                // A reference into m, valid while m lives, which covers the whole loop and the
                // final Tablas.
                const auto& botones = m.BotonesPagina[m.PPaginas->currentIndex()].Botones;
                std::vector<double> programa, engine;
                for (int v = 0; v < vueltas; ++v) {
                    // Touches spread over the page: some merge with a line, some start one.
                    TCanvasButton* b = botones[size_t((v * 7) % kBotones)];
                    QElapsedTimer r;
                    r.start();
                    // (10, 10) falls inside the button, so the click reaches it.
                    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
                    QCoreApplication::processEvents();
                    programa.push_back(r.nsecsElapsed() / 1e6);
                    if (m.Lineas.empty()) bench::Falla(QStringLiteral("La pulsación no escribió línea"));

                    r.restart();
                    // The same index as the touched button, so the engine writes the line for the
                    // same article.
                    bench::LineaMotor(motor, QStringLiteral("select * from Articulos where CodigoArticulos = :c"),
                                      m.CodigosArticulo[(v * 7) % kBotones]);
                    engine.push_back(r.nsecsElapsed() / 1e6);
                    bench::NuevoTicketSiLargo(m, db, motor);
                }
                // Percentil over all vueltas touches; the 0.95 figure is the one the 50 ms goal is
                // set on.
                std::printf("  pulsación a línea en pantalla: p50 %.2f ms, p95 %.2f ms (motor p50 %.2f ms, p95 %.2f "
                            "ms)\n",
                            Percentil(programa, 0.5), Percentil(programa, 0.95), Percentil(engine, 0.5),
                            Percentil(engine, 0.95));
                // A single touch on the first button, to count the rows one touch reads from the
                // data modules' connection.
                bench::Tablas("filas leídas por una pulsación", db,
                              [&] { QTest::mouseClick(botones[0], Qt::LeftButton, {}, QPoint(10, 10)); });
            });
        });
}
