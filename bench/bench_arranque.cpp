// What the start costs: from main() to the main window on a company database that already exists
// in the embedded engine, phase by phase, as a user starts the program (a new process each time:
// the engine, Qt and the fonts load every time), with the login typed by a script. Against the
// engine alone in a new process attaching the same file and reading the rows the start needs with
// plain statements. The goal: under 1 s, and no phase reading a whole table: a last run counts,
// per phase, the rows each table gave by reading it in order (natural reads) and through an index,
// from the engine's own monitoring tables, beside the rows the table holds; and the connection
// phase is taken apart (attachment and its events, version check, index measuring).
// The company is grown by the sample-data generator (BENCH_ARTICULOS articles and as many sales
// lines, 100,000 by default), so that a whole-table read shows in the time and in the counts.
// Start build/bin/bench_arranque by hand; ctest does not run it. BENCH_VUELTAS the starts per
// median (7); BENCH_CARPETA keeps the company (and its ini) in that folder for a second run;
// BENCH_MOTOR_PROPIO=1 runs the engine's side with the file for its process alone.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "ClienteServidor/Facturacion/FormasPrograma.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/Programa.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/EmbeddedEngine.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/EmpresaNueva.h"
#include "bench/ReproduceSentencias.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

using bench::Entorno;

QString FicheroEmpresa() { return QStringLiteral("EMPRESA%1.FDB").arg(core::Reloj::hoy().toString("yy")); }

// ---- Rows read per table on one attachment, from the engine's monitoring tables.

struct Lecturas {
    qint64 Secuenciales = 0;
    qint64 Indice = 0;
};
using LecturasTablas = std::map<QString, Lecturas>;

LecturasTablas LeeLecturas(fb::Attachment& db) {
    LecturasTablas r;
    fb::TransactionGuard t(db);  // a read: ends rolled back
    fb::Statement s(&db, &t.transaction());
    s.setSql(
        QStringLiteral("select trim( t.mon$table_name ), r.mon$record_seq_reads, r.mon$record_idx_reads"
                       "  from mon$table_stats t join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id"
                       " where t.mon$stat_group = 1 and t.mon$stat_id = ( select mon$stat_id from mon$attachments"
                       " where mon$attachment_id = current_connection )"));
    for (s.execQuery(); !s.eof(); s.next())
        r[s.field(0).asString()] = Lecturas{s.field(1).asInt64(), s.field(2).asInt64()};
    s.close();
    return r;
}

LecturasTablas Diferencia(const LecturasTablas& ahora, const LecturasTablas& antes) {
    LecturasTablas d;
    for (const auto& [tabla, l] : ahora) {
        const auto a = antes.find(tabla);
        Lecturas x = l;
        if (a != antes.end()) {
            x.Secuenciales -= a->second.Secuenciales;
            x.Indice -= a->second.Indice;
        }
        // The monitoring tables themselves are what the count costs, not the start.
        if ((x.Secuenciales || x.Indice) && !tabla.startsWith(QLatin1String("MON$"))) d[tabla] = x;
    }
    return d;
}

// ---- One start, as main() makes it, in this process (the child).

struct Fase {
    QString Nombre;
    double Ms = 0;
    LecturasTablas Leidas;
};

QElapsedTimer gDesdeMain;
std::vector<Fase>* gFases = nullptr;
bool gCuentaLecturas = false;
LecturasTablas gAnteriores;
QtMessageHandler gAnterior = nullptr;

// The main window writes "Arranque: <fase> <ms> ms" at the end of each phase; a counting start
// reads the monitoring tables there, so the reads fall to the phase that made them.
void Captura(QtMsgType tipo, const QMessageLogContext& ctx, const QString& texto) {
    static bool dentro = false;
    static const QRegularExpression linea(QStringLiteral("^Arranque: (.+) (\\d+(?:\\.\\d+)?) ms$"));
    if (tipo == QtInfoMsg && !dentro && gFases) {
        const auto m = linea.match(texto);
        if (m.hasMatch()) {
            Fase f{m.captured(1), m.captured(2).toDouble(), {}};
            if (gCuentaLecturas && ModulosDatos::instancia()) {
                fb::Attachment& db = ModulosDatos::instancia()->DMFactu().DataFactu;
                if (db.connected()) {
                    dentro = true;
                    try {
                        const LecturasTablas ahora = LeeLecturas(db);
                        f.Leidas = Diferencia(ahora, gAnteriores);
                        gAnteriores = ahora;
                    } catch (const fb::Error& e) {
                        std::fprintf(stderr, "Sin lecturas: %s\n", qUtf8Printable(e.message()));
                    }
                    dentro = false;
                }
            }
            gFases->push_back(f);
        }
    }
    // The log is written as the program writes it.
    if (gAnterior) gAnterior(tipo, ctx, texto);
}

int UnArranque(int argc, char** argv, bool cuentaLecturas) {
    gDesdeMain.start();
    std::vector<Fase> fases;
    gFases = &fases;
    gCuentaLecturas = cuentaLecturas;
    // What main() does, in its order.
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dalmuro");
    core::FicheroRegistro::instala();
    gAnterior = qInstallMessageHandler(Captura);
    fb::EmbeddedEngine::share(core::Carpetas::base() + QStringLiteral("firebird"));
    fb::EmbeddedEngine::load();
    RegistraFormasPrograma();

    // The user types the initial password and presses "Ok".
    int vistas = 0;
    PonEjecutorLogin([&vistas](THPALABRAPASO& d) {
        ++vistas;
        d.EPalabraPaso->setText(esquema::PalabraPasoInicial());
        d.BOk->click();
        return d.result();
    });
    bool bien = false;
    {
        Programa programa;
        bien = programa.Arranca();
        const double hastaVentana = gDesdeMain.nsecsElapsed() / 1e6;
        // At once: the parent reads the moment this line arrives.
        std::printf("VENTANA\t%.2f\n", hastaVentana);
        std::fflush(stdout);
        for (const Fase& f : fases) {
            std::printf("FASE\t%s\t%.2f\n", qUtf8Printable(f.Nombre), f.Ms);
            for (const auto& [tabla, l] : f.Leidas)
                std::printf("LEIDAS\t%s\t%s\t%lld\t%lld\n", qUtf8Printable(f.Nombre), qUtf8Printable(tabla),
                            static_cast<long long>(l.Secuenciales), static_cast<long long>(l.Indice));
        }
        gFases = nullptr;
    }
    std::printf("LOGIN\t%d\n", vistas);
    std::fflush(stdout);
    return bien && vistas == 1 ? 0 : 1;
}

// ---- The engine alone, in a new process: attach and read the rows the start needs.

int ElMotor(int argc, char** argv, const QString& ruta) {
    QElapsedTimer reloj;
    reloj.start();
    QCoreApplication app(argc, argv);
    // The engine shared with other processes, as the program runs it (BENCH_MOTOR_PROPIO=1: the
    // file for this process alone, to see what the sharing costs).
    if (Entorno("BENCH_MOTOR_PROPIO", 0) == 0)
        fb::EmbeddedEngine::share(core::Carpetas::base() + QStringLiteral("firebird"));
    fb::Attachment db;
    db.setDatabaseName(ruta);
    const fb::Credentials c = fb::Credentials::administrator();
    db.setCredentials(c.user, c.password);
    db.connect();
    const double conexion = reloj.nsecsElapsed() / 1e6;
    const QString periodo = core::Reloj::hoy().toString("yyyy");
    const QString anterior = QString::number(periodo.toInt() - 1);
    qint64 filas = 0;
    {
        fb::TransactionGuard t(db);
        fb::Statement s(&db, &t.transaction());
        const auto lee = [&](const QString& sql, const QList<std::pair<QString, fb::Value>>& valores) {
            s.setSql(sql);
            for (const auto& [nombre, valor] : valores) s.param(nombre).setValue(valor);
            for (s.execQuery(); !s.eof(); s.next()) {
                for (int i = 0; i < s.fieldCount(); ++i) (void)s.field(i).asString();
                ++filas;
            }
            s.close();
        };
        // The parameters and switches, the users for the list and the chosen one's password, the
        // period rows of this year and the last, the user's till series.
        lee(QStringLiteral("select * from Configuracion"), {});
        lee(QStringLiteral("select * from Usuarios order by CodigoUsuarios"), {});
        lee(QStringLiteral("select PalabraPaso from Usuarios where CodigoUsuarios = :C"),
            {{"C", fb::Value(qint64(1))}});
        for (const QString& p : {periodo, anterior}) {
            lee(QStringLiteral("select Count( CodigoTotCuentas ) from TotCuentas where Periodo = :P"),
                {{"P", fb::Value(p)}});
            lee(QStringLiteral("select Count( CodigoStocks ) from Stocks where Periodo = :P"), {{"P", fb::Value(p)}});
        }
        lee(QStringLiteral("select SerieTicketTPV, SerieFacturaTPV from Usuarios where CodigoUsuarios = :C"),
            {{"C", fb::Value(qint64(1))}});
        t.commit();
    }
    const double ms = reloj.nsecsElapsed() / 1e6;
    std::printf("MOTOR\t%.2f\t%lld\t%.2f\n", ms, static_cast<long long>(filas), conexion);
    std::fflush(stdout);
    db.disconnect();
    return 0;
}

// ---- The connection phase taken apart, in a new process: the attachment with the main module's
// connection events, the version check, the measuring of never-measured indices.

int LaConexion(int argc, char** argv) {
    QElapsedTimer reloj;
    reloj.start();
    QApplication app(argc, argv);
    fb::EmbeddedEngine::share(core::Carpetas::base() + QStringLiteral("firebird"));
    fb::EmbeddedEngine::load();
    const double motor = reloj.nsecsElapsed() / 1e6;
    ModulosDatos modulos;
    TDMFactu& dm = modulos.DMFactu();
    dm.LeeIniSistema();
    if (TAp().BaseDatos.isEmpty()) dm.EligeBaseDatos();
    const double modulosMs = reloj.nsecsElapsed() / 1e6;
    dm.DataFactu.setDatabaseName(TDMFactu::NombreBaseDatos(dm.ServidorInterBase, TAp().BaseDatos, QString()));
    const fb::Credentials c = fb::Credentials::administrator(dm.FicheroIni());
    dm.DataFactu.setCredentials(c.user, c.password);
    dm.DataFactu.connect();
    const double conectado = reloj.nsecsElapsed() / 1e6;
    TAp().VersionPrograma = QString::fromLatin1(esquema::VersionEsquema);
    DMProcesos().ActualizaVersionBaseDatos();
    const double version = reloj.nsecsElapsed() / 1e6;
    esquema::MideIndicesSinEstadistica(dm.DataFactu);
    const double indices = reloj.nsecsElapsed() / 1e6;
    std::printf("CONEXION\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\n", motor, modulosMs - motor, conectado - modulosMs,
                version - conectado, indices - version);
    return 0;
}

// ---- The parent: the company, the runs, the figures.

struct Salida {
    QMap<QString, double> Fases;
    QList<QString> Orden;
    double Ventana = 0;
    double Proceso = 0;  // from the process's start, as the parent sees it
    double Motor = 0;
    double MotorConexion = 0;  // of which the attachment, the engine's loading included
    QList<QStringList> Leidas;
    QList<double> Conexion;  // engine loaded, modules made, attached, version, indices
    bool Bien = true;
};

// A start that fails stops the benchmark, unless tolera: then Bien says how it went.
Salida Ejecuta(const QString& carpeta, const QStringList& argumentos, bool tolera = false) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DALMURO_DIR", carpeta);
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("DALMURO_MENSAJES", "consola");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // The program's log goes to stderr as well: kept aside, read only when a start fails.
    const QString registro = QDir(carpeta).filePath(QStringLiteral("bench_arranque.log"));
    p.setStandardErrorFile(registro);
    p.setReadChannel(QProcess::StandardOutput);
    QElapsedTimer reloj;
    reloj.start();
    p.start(QCoreApplication::applicationFilePath(), argumentos);
    Salida s;
    QByteArray todo;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable()) {
        p.waitForReadyRead(50);
        while (p.canReadLine()) {
            const QByteArray linea = p.readLine().trimmed();
            todo += linea + '\n';
            const QStringList c = QString::fromUtf8(linea).split('\t');
            if (c[0] == "VENTANA") {
                s.Proceso = reloj.nsecsElapsed() / 1e6;
                s.Ventana = c.value(1).toDouble();
            } else if (c[0] == "FASE") {
                if (!s.Fases.contains(c[1])) s.Orden << c[1];
                s.Fases[c[1]] += c.value(2).toDouble();
            } else if (c[0] == "CONEXION") {
                for (int i = 1; i < c.size(); ++i) s.Conexion << c[i].toDouble();
            } else if (c[0] == "LEIDAS") {
                s.Leidas << c.mid(1);
            } else if (c[0] == "MOTOR") {
                s.Proceso = reloj.nsecsElapsed() / 1e6;
                s.Motor = c.value(1).toDouble();
                s.MotorConexion = c.value(3).toDouble();
            }
        }
    }
    s.Bien = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!s.Bien && !tolera) {
        QFile f(registro);
        f.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "La vuelta falló (%d):\n%s\n%s\n", p.exitCode(), todo.constData(),
                     f.readAll().constData());
        std::exit(1);
    }
    return s;
}

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

qint64 Filas(fb::Attachment& db, const QString& tabla) {
    // The name comes from the engine's own list of tables; still, only a plain identifier goes
    // into the text (dialect 1 has no quoted names).
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identificador.match(tabla).hasMatch()) return -1;
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral("select count(*) from ") + tabla);
    s.execQuery();
    const qint64 n = s.field(0).asInt64();
    s.close();
    return n;
}

void MuestraLecturas(const Salida& cuenta, const QString& ruta);

int Padre() {
    QTemporaryDir temporal;
    const QString carpeta = qEnvironmentVariable("BENCH_CARPETA", temporal.path());
    QDir().mkpath(carpeta);
    bench::PreparaEntornoEsquema(carpeta);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 7));
    const qint64 articulos = Entorno("BENCH_ARTICULOS", 100000);
    const QString ruta = core::Carpetas::datos() + FicheroEmpresa();

    try {
        if (!QFile::exists(ruta) && !bench::CreaEmpresaVacia(core::Carpetas::datos(), FicheroEmpresa())) return 1;
        fb::Attachment db;
        db.setDatabaseName(ruta);
        const fb::Credentials c = fb::Credentials::administrator();
        db.setCredentials(c.user, c.password);
        db.connect();
        generador::Opciones o;
        o.Periodo = core::Reloj::hoy().toString("yyyy");
        generador::GeneraEmpresa(db, articulos, articulos, o);
        db.disconnect();
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }

    // The first start writes the workstation's ini and does once what a company needs once.
    Salida primera = Ejecuta(carpeta, {"--arranque"}, true);
    if (!primera.Bien) {
        // A database of an older version is adjusted, and the program asks to be started again.
        std::printf("\nEl primer arranque ajustó la base de datos: se arranca otra vez\n");
        primera = Ejecuta(carpeta, {"--arranque"});
    }
    std::printf("\nPrimer arranque: %.0f ms hasta la ventana\n", primera.Ventana);

    std::vector<double> ventana, proceso, motor, motorProceso, motorConexion;
    QMap<QString, std::vector<double>> fases;
    QList<QString> orden;
    for (int v = 0; v < vueltas; ++v) {
        const Salida s = Ejecuta(carpeta, {"--arranque"});
        ventana.push_back(s.Ventana);
        proceso.push_back(s.Proceso);
        for (const QString& f : s.Orden) {
            if (!orden.contains(f)) orden << f;
            fases[f].push_back(s.Fases[f]);
        }
        const Salida m = Ejecuta(carpeta, {"--motor", ruta});
        motor.push_back(m.Motor);
        motorConexion.push_back(m.MotorConexion);
        motorProceso.push_back(m.Proceso);
    }
    std::printf("\nEmpresa de %lld artículos y %lld líneas de venta; mediana de %d arranques\n",
                static_cast<long long>(articulos), static_cast<long long>(articulos), vueltas);
    for (const QString& f : orden) std::printf("  %-40s %8.1f ms\n", qUtf8Printable(f), Mediana(fases[f]));
    const double v = Mediana(ventana), m = Mediana(motor);
    std::printf("  %-40s %8.1f ms\n", "main -> ventana principal", v);
    std::printf("  %-40s %8.1f ms\n", "proceso -> ventana principal", Mediana(proceso));
    std::printf("  %-40s %8.1f ms\n", "motor: main -> filas leídas", m);
    std::printf("  %-40s %8.1f ms\n", "motor: proceso -> filas leídas", Mediana(motorProceso));
    std::printf("  %-40s %8.1f ms\n", "motor: de ello, main -> conectado", Mediana(motorConexion));
    std::printf("  razón %.1f\n", m > 0 ? v / m : 0.0);

    // The connection phase taken apart (medians).
    std::vector<std::vector<double>> partes(5);
    for (int i = 0; i < vueltas; ++i) {
        const Salida c = Ejecuta(carpeta, {"--conexion"});
        for (int j = 0; j < 5 && j < c.Conexion.size(); ++j) partes[j].push_back(c.Conexion[j]);
    }
    const char* nombres[] = {"main -> motor cargado", "módulos de datos", "conexión y sus eventos",
                             "versión de la base", "índices sin medir"};
    std::printf("\nLa fase de conexión por partes\n");
    for (int j = 0; j < 5; ++j) std::printf("  %-40s %8.1f ms\n", nombres[j], Mediana(partes[j]));

    // Who read what, phase by phase, against what each table holds.
    const Salida cuenta = Ejecuta(carpeta, {"--arranque", "--lecturas"});
    try {
        MuestraLecturas(cuenta, ruta);
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}

void MuestraLecturas(const Salida& cuenta, const QString& ruta) {
    fb::Attachment db;
    db.setDatabaseName(ruta);
    const fb::Credentials c = fb::Credentials::administrator();
    db.setCredentials(c.user, c.password);
    db.connect();
    std::printf("\nFilas leídas por fase (en orden / por índice / filas de la tabla)\n");
    QMap<QString, qint64> tamanos;
    bool entera = false;
    for (const QStringList& l : cuenta.Leidas) {
        const QString& tabla = l[1];
        if (!tamanos.contains(tabla)) tamanos[tabla] = Filas(db, tabla);
        const qint64 sec = l[2].toLongLong(), ind = l[3].toLongLong(), tam = tamanos[tabla];
        // Small tables are read whole on purpose (the parameters, the users' list); a large one
        // read row by row through an index is read whole all the same. The system tables give the
        // engine the metadata of what is prepared: listed, not judged.
        const bool toda = tam > 1000 && sec + ind >= tam && !tabla.startsWith(QLatin1String("RDB$"));
        entera = entera || toda;
        std::printf("  %-20s %-26s %10lld %10lld %10lld%s\n", qUtf8Printable(l[0]), qUtf8Printable(tabla), sec, ind,
                    tam, toda ? "  TABLA ENTERA" : "");
    }
    db.disconnect();
    std::printf(entera ? "\nAlguna fase lee una tabla grande entera.\n"
                       : "\nNinguna fase lee una tabla grande entera.\n");
}

}  // namespace

int main(int argc, char** argv) {
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (modo == "--arranque") return UnArranque(argc, argv, argc > 2 && QByteArray(argv[2]) == "--lecturas");
    if (modo == "--conexion") return LaConexion(argc, argv);
    if (modo == "--motor" && argc > 2) return ElMotor(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    return Padre();
}
