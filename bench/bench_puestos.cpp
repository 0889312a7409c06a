// Several workstations saving at once through a Firebird server: a private server on the loopback
// address (the test scripts start and stop it), a company database made through it, then one
// workstation and afterwards eight, each a process of its own with its own data modules, saving
// sales documents of 10 lines on the same five articles through the sales documents service's
// whole-document save under the writing policy. Prints documents per second for each round and
// the retries, and checks that no save failed or went missing, every document is whole, and the
// totals and stock counters are exact against what the workstations were told to save.
// Start build/bin/bench_puestos by hand; ctest does not run it. BENCH_PUESTOS and BENCH_DOCUMENTOS
// change the round's workstations (8) and documents per workstation (100). BENCH_PROPIOS=1 gives
// each workstation five articles of its own instead of the five all share, so that the stations
// meet only on the document keys and the engine, not on the same stock rows: the mode the goal of
// eight stations saving four times what one does is measured on. BENCH_MATA=N kills one
// workstation with SIGKILL N ms into the round: then the check is that every document that
// reached the database is whole and the counters match its lines.
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/EmpresaNueva.h"
#include "bench/SentenciasMotor.h"

namespace {

using bench::Ejecuta;

constexpr int kLineas = 10;
constexpr int kArticulos = 5;

using bench::Entorno;

// Article i of a workstation: one of the five all share, or with articles of its own one of its five.
QString Articulo(int puesto, int i, bool propios) {
    return propios ? QStringLiteral("P%1A%2").arg(puesto).arg(i + 1) : QStringLiteral("A%1").arg(i + 1);
}

// Document d of workstation p: each article twice, in an order that changes from one document
// and one workstation to the next (rotated, and reversed every other document).
TDocumentoVentas Documento(int puesto, int d, bool propios) {
    TDocumentoVentas doc;
    doc.Periodo = QStringLiteral("2026");
    doc.Codigo = 1;
    doc.Albaran = QStringLiteral("%1%2").arg(puesto).arg(d, 5, 10, QLatin1Char('0'));
    doc.FechaAlb = QDate(2026, 3, 10);
    for (int l = 0; l < kLineas; ++l) {
        int a = (puesto + d + l) % kArticulos;
        if (d % 2) a = kArticulos - 1 - a;
        TLineaDocumentoVentas lin;
        lin.Articulo = Articulo(puesto, a, propios);
        lin.Denominacion = QStringLiteral("Artículo %1").arg(a + 1);
        lin.TipoIva = l % 3 == 0 ? QStringLiteral("2") : QStringLiteral("1");
        lin.Iva = l % 3 == 0 ? 10 : 21;
        lin.Unidades = 1 + (d + l + puesto) % 4;
        lin.Precio = 1.25 * (1 + l);
        doc.Lineas.push_back(lin);
    }
    return doc;
}

// ---- A workstation: its own data modules and connection; waits for the go on stdin, saves its
// documents and prints "saved conflicts attempts failed maxAttempts slowestMs seconds".
int Puesto(const QString& base, int puesto, int documentos, bool propios) {
    ModulosDatos modulos;
    TDMFactu& f = DMFactu();
    f.DataFactu.setDatabaseName(base);
    const fb::Credentials c = fb::Credentials::administrator();
    f.DataFactu.setCredentials(c.user, c.password);
    f.DataFactu.connect();
    DocumentosVentas ventas(modulos);
    std::vector<TDocumentoVentas> docs;
    for (int d = 1; d <= documentos; ++d) docs.push_back(Documento(puesto, d, propios));

    std::printf("listo\n");
    std::fflush(stdout);
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly)) return 2;
    entrada.readLine();

    int grabados = 0, conflictos = 0, intentos = 0, fallidos = 0, maxIntentos = 0;
    qint64 masLento = 0;
    QElapsedTimer reloj, uno;
    reloj.start();
    for (const TDocumentoVentas& doc : docs) {
        uno.start();
        try {
            const TDocumentoGrabado g = ventas.GrabaDocumento(doc);
            ++grabados;
            conflictos += g.Grabacion.conflicts;
            intentos += g.Grabacion.attempts;
            maxIntentos = std::max(maxIntentos, g.Grabacion.attempts);
        } catch (const fb::Error& e) {
            ++fallidos;
            std::fprintf(stderr, "puesto %d, albarán %s: %s\n", puesto, qUtf8Printable(doc.Albaran),
                         qUtf8Printable(e.message()));
        }
        masLento = std::max(masLento, uno.elapsed());
    }
    std::printf("%d %d %d %d %d %lld %.3f\n", grabados, conflictos, intentos, fallidos, maxIntentos,
                static_cast<long long>(masLento), reloj.elapsed() / 1000.0);
    std::fflush(stdout);
    f.DataFactu.disconnect();
    return fallidos ? 1 : 0;
}

// ---- The run.

struct Servidor {
    QString carpeta;
    QString scripts = QStringLiteral(DALMURO_SERVIDOR_PRUEBAS);
    QString puerto, password;

    bool arranca() {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(scripts + QStringLiteral("/start-server.sh"), {carpeta});
        if (!p.waitForFinished(180000) || p.exitCode() != 0) return false;
        puerto = Lee(QStringLiteral("server.port"));
        password = Lee(QStringLiteral("sysdba.password"));
        return !puerto.isEmpty() && !password.isEmpty();
    }
    void para() {
        if (carpeta.isEmpty()) return;
        QProcess::execute(scripts + QStringLiteral("/stop-server.sh"), {carpeta});
    }
    QString Lee(const QString& fichero) const {
        QFile f(carpeta + QLatin1Char('/') + fichero);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
};

struct Ronda {
    int puestos = 0;
    int grabados = 0, conflictos = 0, intentos = 0, fallidos = 0, maxIntentos = 0;
    qint64 masLento = 0;
    double segundos = 0;
    bool bien = true;
};

Ronda Corre(const QString& base, int primerPuesto, int puestos, int documentos, bool propios, int mataMs) {
    Ronda r;
    r.puestos = puestos;
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int i = 0; i < puestos; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--puesto"), base, QString::number(primerPuesto + i), QString::number(documentos),
                  QString::number(propios ? 1 : 0)});
        procesos.push_back(std::move(p));
    }
    for (auto& p : procesos) {
        while (!p->canReadLine())
            if (!p->waitForReadyRead(60000)) {
                std::fprintf(stderr, "Un puesto no arrancó\n");
                r.bien = false;
                return r;
            }
        p->readLine();
    }
    QElapsedTimer reloj;
    reloj.start();
    for (auto& p : procesos) {
        p->write("\n");
        p->waitForBytesWritten();
    }
    if (mataMs > 0) {
        QThread::msleep(mataMs);
        ::kill(static_cast<pid_t>(procesos.front()->processId()), SIGKILL);
        std::printf("  puesto %d muerto con SIGKILL a los %d ms\n", primerPuesto, mataMs);
    }
    for (size_t i = 0; i < procesos.size(); ++i) {
        QProcess& p = *procesos[i];
        p.waitForFinished(-1);
        const QList<QByteArray> v = p.readAll().trimmed().split(' ');
        if (v.size() != 7) {
            if (!(mataMs > 0 && i == 0)) r.bien = false;
            continue;
        }
        r.grabados += v[0].toInt();
        r.conflictos += v[1].toInt();
        r.intentos += v[2].toInt();
        r.fallidos += v[3].toInt();
        r.maxIntentos = std::max(r.maxIntentos, v[4].toInt());
        r.masLento = std::max<qint64>(r.masLento, v[5].toLongLong());
    }
    r.segundos = reloj.elapsed() / 1000.0;
    return r;
}

bool Igual(double a, double b) { return std::fabs(a - b) < 0.005; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Each retry is logged; hundreds of them say nothing here that the figures do not.
    QLoggingCategory::setFilterRules(QStringLiteral("dalmuro.db.info=false"));
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--puesto"))
        return Puesto(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt() != 0);

    const int puestos = Entorno("BENCH_PUESTOS", 8);
    const int documentos = Entorno("BENCH_DOCUMENTOS", 100);
    const int mataMs = Entorno("BENCH_MATA", 0);
    const bool propios = Entorno("BENCH_PROPIOS", 0) != 0;

    QTemporaryDir dir;
    Servidor srv;
    srv.carpeta = dir.filePath(QStringLiteral("fbserver"));
    if (!srv.arranca()) {
        std::fprintf(stderr, "El servidor Firebird no arrancó\n");
        return 1;
    }
    // The workstations inherit the credentials; the password never goes on a command line.
    qputenv("ISC_USER", "SYSDBA");
    qputenv("ISC_PASSWORD", srv.password.toUtf8());
    const QString carpetaDatos = srv.carpeta + QStringLiteral("/data");

    bool bien = true;
    {
        esquema::ContextoEsquema ctx;
        QElapsedTimer creacion;
        creacion.start();
        if (!bench::CreaEmpresa(ctx, QStringLiteral("127.0.0.1/") + srv.puerto + QLatin1Char(':') + carpetaDatos,
                                QStringLiteral("PUESTOS.FDB"))) {
            srv.para();
            return 1;
        }
        const QString base = ctx.NombreCompleto(QStringLiteral("PUESTOS.FDB"));
        fb::Attachment& db = ctx.DataFactu;
        // Workstation 0 works the first round alone, 1..N the second.
        std::vector<QString> articulos;
        for (int p = 0; p <= (propios ? puestos : 0); ++p)
            for (int a = 0; a < kArticulos; ++a) articulos.push_back(Articulo(p, a, propios));
        for (const QString& art : articulos)
            Ejecuta(db, QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                       " values( '%1', 'Artículo %1', 'Si', '2026' )")
                            .arg(art));
        std::printf("Empresa creada a través del servidor en %.1f s; %s\n", creacion.elapsed() / 1000.0,
                    propios ? "cada puesto con sus artículos" : "todos los puestos sobre los mismos artículos");

        // Round 1: one workstation (number 0); round 2: the others at once (1..N).
        std::vector<Ronda> rondas;
        rondas.push_back(Corre(base, 0, 1, documentos, propios, 0));
        rondas.push_back(Corre(base, 1, puestos, documentos, propios, mataMs));
        for (const Ronda& r : rondas) {
            std::printf(
                "%d puesto(s) x %d documentos de %d líneas: %d grabados, %d fallidos en %.2f s = %.1f documentos/s\n",
                r.puestos, documentos, kLineas, r.grabados, r.fallidos, r.segundos, r.grabados / r.segundos);
            std::printf(
                "  %d conflictos repetidos, %d intentos en total (%.2f por documento), como mucho %d en uno; "
                "el documento más lento %lld ms\n",
                r.conflictos, r.intentos, r.grabados ? double(r.intentos) / r.grabados : 0.0, r.maxIntentos,
                static_cast<long long>(r.masLento));
            bien = bien && r.bien && r.fallidos == 0;
        }
        std::printf("%d puestos contra 1: %.2fx los documentos por segundo\n", puestos,
                    (rondas[1].grabados / rondas[1].segundos) / (rondas[0].grabados / rondas[0].segundos));

        // What the workstations were told to save, worked out here and not read back.
        const bool mata = mataMs > 0;
        std::map<QString, double> unidades;
        int esperados = 0;
        auto suma = [&](int puesto) {
            for (int d = 1; d <= documentos; ++d) {
                ++esperados;
                for (const TLineaDocumentoVentas& l : Documento(puesto, d, propios).Lineas)
                    unidades[l.Articulo] += l.Unidades;
            }
        };
        suma(0);
        for (int p = 1; p <= puestos; ++p) suma(p);

        const int cabeceras = static_cast<int>(bench::Decimal(db, "select count(*) from CabVentas"));
        const int incompletos =
            static_cast<int>(bench::Decimal(db,
                                            "select count(*) from CabVentas c where ( select count(*) from LinVentas l"
                                            " where l.Documento = c.Documento ) <> 10"));
        const int huerfanas = static_cast<int>(
            bench::Decimal(db,
                           "select count(*) from LinVentas l where not exists( select 1 from CabVentas c"
                           " where c.Documento = l.Documento )"));
        const int descuadrados = static_cast<int>(bench::Decimal(
            db,
            "select count(*) from TotVentas t where abs( t.Importes - ( select sum( l.Importe ) from LinVentas l"
            " where l.Documento = t.Documento ) ) > 0.005"));
        const int repetidos =
            static_cast<int>(bench::Decimal(db, "select count(*) - count( distinct Albaran ) from CabVentas"));
        std::printf(
            "Documentos: %d en la base (%d esperados), %d sin sus 10 líneas, %d líneas sin cabecera, "
            "%d totales que no cuadran, %d albaranes repetidos\n",
            cabeceras, esperados, incompletos, huerfanas, descuadrados, repetidos);
        bien = bien && incompletos == 0 && huerfanas == 0 && descuadrados == 0 && repetidos == 0 &&
               (mata ? cabeceras <= esperados : cabeceras == esperados);
        for (const QString& art : articulos) {
            const double lineas =
                bench::Decimal(db, "select sum( TotalUnidades ) from LinVentas where Articulo = '" + art + "'");
            const double vendidas =
                bench::Decimal(db, "select sum( UnidadesV ) from Stocks where Periodo = '2026' and CodigoStocks = '" +
                                       art + "'");
            const double actuales =
                bench::Decimal(db, "select sum( UnidadesA ) from Stocks where Periodo = '2026' and CodigoStocks = '" +
                                       art + "'");
            std::printf("  %s: pedidas %.0f, en líneas %.0f, vendidas %.0f, en stock %.0f\n", qUtf8Printable(art),
                        unidades[art], lineas, vendidas, actuales);
            bien =
                bien && Igual(lineas, vendidas) && Igual(lineas, -actuales) && (mata || Igual(lineas, unidades[art]));
        }
        db.disconnect();
    }
    srv.para();
    std::printf("%s\n", bien ? "Todo cuadra" : "NO CUADRA");
    return bien ? 0 : 1;
}
