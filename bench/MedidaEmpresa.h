// What the benchmarks that measure the program against the engine on a company share: their start,
// the median of several runs, one line of the table (program, engine, ratio), a number read from
// the engine, a company grown by the generator to N customers, kept under a name of its own so
// that a second run generates nothing, and the run on a copy of it with the data modules on it.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/EmpresaNueva.h"
#include "bench/ReproduceSentencias.h"
#include "bench/SentenciasMotor.h"
#include "bench/generador/GeneradorDatos.h"

namespace bench {

// The start every benchmark on a company shares: drawn off screen unless told otherwise, the
// application, the working folder (BENCH_CARPETA, kept, or a temporary one) prepared for schema
// runs, and the output flushed line by line so that a long run shows where it is.
class Arranque {
public:
    Arranque(int& argc, char** argv) : app_(SinPantalla(argc), argv) {
        carpeta_ = qEnvironmentVariable("BENCH_CARPETA", temporal_.path());
        QDir().mkpath(carpeta_);
        PreparaEntornoEsquema(carpeta_);
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    }
    const QString& carpeta() const { return carpeta_; }

private:
    static int& SinPantalla(int& argc) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
    QApplication app_;
    QTemporaryDir temporal_;
    QString carpeta_;
};

// The messages recorded from here on, so that a box answers at once; the record, to read them.
inline core::RegistroMensajes& RegistraMensajes() {
    auto registro = std::make_unique<core::RegistroMensajes>();
    core::RegistroMensajes& mensajes = *registro;
    core::ServicioMensajes::instala(std::move(registro));
    return mensajes;
}

[[noreturn]] inline void Falla(const QString& que) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(que));
    std::exit(1);
}

struct Medida {
    double ms = 0;
    int filas = 0;
};

// The median of the runs; preparar runs before each one, untimed.
inline Medida Mediana(int vueltas, const std::function<int()>& trabajo, const std::function<void()>& preparar = {}) {
    std::vector<double> ms;
    int filas = 0;
    for (int v = 0; v < vueltas; ++v) {
        if (preparar) preparar();
        QElapsedTimer reloj;
        reloj.start();
        filas = trabajo();
        ms.push_back(reloj.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], filas};
}

// The value below which the fraction p of the runs fall (0.5 the median, 1 the slowest).
inline double Percentil(std::vector<double> ms, double p) {
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, size_t(p * ms.size()))];
}

// The medians of the program's and the engine's runs taken in turns (which goes first changes
// each run), so that both meet the same state of the file: the garbage a delete leaves, the
// engine's background collector, the other work of the machine. preparar runs before each pair,
// untimed.
inline std::pair<Medida, Medida> Medianas(int vueltas, const std::function<int()>& programa,
                                          const std::function<int()>& motor,
                                          const std::function<void()>& preparar = {}) {
    std::vector<double> ms[2];
    int filas[2] = {0, 0};
    const std::function<int()>* trabajos[2] = {&programa, &motor};
    for (int v = 0; v < vueltas; ++v) {
        if (preparar) preparar();
        for (int k = 0; k < 2; ++k) {
            const int i = (v + k) % 2;
            QElapsedTimer reloj;
            reloj.start();
            filas[i] = (*trabajos[i])();
            ms[i].push_back(reloj.nsecsElapsed() / 1e6);
        }
    }
    for (auto& m : ms) std::sort(m.begin(), m.end());
    return {{ms[0][ms[0].size() / 2], filas[0]}, {ms[1][ms[1].size() / 2], filas[1]}};
}

inline void Fila(const char* que, const Medida& programa, const Medida& motor) {
    std::printf("  %-52s %8.2f ms %8.2f ms %6.2f   %4d filas%s\n", que, programa.ms, motor.ms,
                motor.ms > 0 ? programa.ms / motor.ms : 0.0, programa.filas,
                programa.filas == motor.filas ? "" : "  (el motor leyó otras)");
}

inline void Fila(const char* que, const std::pair<Medida, Medida>& medidas) {
    Fila(que, medidas.first, medidas.second);
}

// The head of the table the rows of Fila make.
inline void Cabecera() { std::printf("  %-52s %11s %11s %6s\n", "", "programa", "motor", "razón"); }

// mide for each size of BENCH_TAMANOS (comma-separated; porDefecto when it is not set), an engine
// error stopping the run with its message on stderr. The program's exit code: 1 when mide gives 1
// or an engine error stops it.
inline int PorTamano(const QString& porDefecto, const std::function<int(qint64)>& mide) {
    const QStringList tamanos = qEnvironmentVariable("BENCH_TAMANOS", porDefecto).split(u',', Qt::SkipEmptyParts);
    for (const QString& t : tamanos) {
        try {
            if (mide(t.trimmed().toLongLong()) != 0) return 1;
        } catch (const fb::Error& e) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
            return 1;
        }
    }
    return 0;
}

// The engine attached to the company at ruta as the administrator.
inline void ConectaAdministrador(fb::Attachment& db, const QString& ruta) {
    const fb::Credentials cred = fb::Credentials::administrator();
    db.setDatabaseName(ruta);
    db.setCredentials(cred.user, cred.password);
    db.connect();
}

// The company "nombre" in the folder (made empty first when missing) attached to db as the
// administrator and grown by the generator to the articles and sales lines asked for. Its path;
// empty, with the reason on stderr, when it cannot be made. Engine errors reach the caller.
inline QString EmpresaGenerada(fb::Attachment& db, const QString& carpeta, const QString& nombre, qint64 articulos,
                               qint64 lineas, const generador::Opciones& o = {}) {
    const QString ruta = QDir(carpeta).filePath(nombre);
    if (!QFile::exists(ruta) && !CreaEmpresaVacia(carpeta, nombre)) return QString();
    ConectaAdministrador(db, ruta);
    generador::GeneraEmpresa(db, articulos, lineas, o);
    return ruta;
}

// The company "<prefijo><clientes>.FDB" in the folder, grown from an empty company
// ("<prefijo>0.FDB", made first when missing) to the customers asked for. Its path; empty, with
// the reason on stderr, when it cannot be made. Engine errors reach the caller.
inline QString EmpresaConClientes(const QString& carpeta, const QString& prefijo, int clientes) {
    const QDir dir(carpeta);
    const QString nombreVacia = prefijo + QStringLiteral("0.FDB");
    const QString vacia = dir.filePath(nombreVacia);
    if (!QFile::exists(vacia) && !CreaEmpresaVacia(carpeta, nombreVacia)) return QString();
    const QString ruta = dir.filePath(QStringLiteral("%1%2.FDB").arg(prefijo).arg(clientes));
    if (!QFile::exists(ruta) && !QFile::copy(vacia, ruta)) {
        std::fprintf(stderr, "No se pudo copiar %s\n", qUtf8Printable(vacia));
        return QString();
    }
    fb::Attachment db;
    ConectaAdministrador(db, ruta);
    const int hay = static_cast<int>(
        Numero(db, QStringLiteral("select count(*) from Cuentas where CodigoCuentas starting with '430'")));
    if (hay < clientes) {
        esquema::SinEscrituraForzada sinForzar(ruta, db.params());
        const generador::Avance a = generador::GeneraClientes(db, hay + 1, clientes);
        sinForzar.termina();
        std::printf("%lld clientes en %.1f s: %.0f filas/s\n", static_cast<long long>(a.Filas), a.Segundos(),
                    a.FilasPorSegundo());
    }
    db.disconnect();
    return ruta;
}

// The company "<prefijo><n>.FDB" in the folder with n bills, made once: a new one gets the
// statements of cuentas, then each block of bills vencimientos(desde, hasta) inserts, in blocks of
// 100,000 so that no transaction grows without end. Its path; empty, with the reason on stderr,
// when it cannot be made. Engine errors reach the caller.
inline QString EmpresaConVencimientos(const QString& carpeta, const QString& prefijo, qint64 n,
                                      const QStringList& cuentas,
                                      const std::function<QString(qint64, qint64)>& vencimientos) {
    const QString nombre = QStringLiteral("%1%2.FDB").arg(prefijo).arg(n);
    const QString ruta = QDir(carpeta).filePath(nombre);
    if (!QFile::exists(ruta) && !CreaEmpresaVacia(carpeta, nombre)) return QString();
    fb::Attachment db;
    ConectaAdministrador(db, ruta);
    const qint64 hay = Numero(db, QStringLiteral("select count(*) from Tesoreria"));
    if (hay < n) {
        QElapsedTimer r;
        r.start();
        esquema::SinEscrituraForzada sinForzar(ruta, db.params());
        if (hay == 0)
            for (const QString& c : cuentas) Ejecuta(db, c);
        for (qint64 desde = hay + 1; desde <= n; desde += 100000)
            Ejecuta(db, vencimientos(desde, std::min(n, desde + 99999)));
        Ejecuta(db, QStringLiteral("set generator GeTesoreria to %1").arg(n));
        sinForzar.termina();
        std::printf("  %lld vencimientos generados en %.1f s\n", static_cast<long long>(n - hay), r.elapsed() / 1000.0);
    }
    db.disconnect();
    return ruta;
}

// A fresh copy of the company to measure on, so that the kept one stays as generated. False, with
// the reason on stderr, when it cannot be made.
inline bool CopiaParaMedir(const QString& ruta, const QString& medida) {
    QFile::remove(medida);
    if (!QFile::copy(ruta, medida)) {
        std::fprintf(stderr, "No se pudo copiar %s\n", qUtf8Printable(ruta));
        return false;
    }
    QFile::setPermissions(medida, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// The rows each table gave to an attachment (sequential, indexed), to tell an indexed read from a
// whole table read.
using Lecturas = std::map<QString, std::pair<qint64, qint64>>;

inline Lecturas LeeTablas(fb::Attachment& db) {
    Lecturas l;
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(
        "select trim( t.mon$table_name ), r.mon$record_seq_reads, r.mon$record_idx_reads"
        " from mon$table_stats t join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id"
        " where t.mon$stat_group = 1 and t.mon$stat_id = ( select mon$stat_id from mon$attachments"
        " where mon$attachment_id = current_connection )");
    for (s.execQuery(); !s.eof(); s.next()) l[s.field(0).asString()] = {s.field(1).asInt64(), s.field(2).asInt64()};
    s.close();
    t.rollback();
    return l;
}

// One run of trabajo with the tables it read (system tables left out).
inline void Tablas(const char* que, fb::Attachment& db, const std::function<void()>& trabajo) {
    const Lecturas antes = LeeTablas(db);
    trabajo();
    const Lecturas despues = LeeTablas(db);
    std::printf("    %s:", que);
    for (const auto& [tabla, d] : despues) {
        if (tabla.startsWith(QLatin1String("RDB$")) || tabla.startsWith(QLatin1String("MON$"))) continue;
        const auto a = antes.count(tabla) ? antes.at(tabla) : std::pair<qint64, qint64>{0, 0};
        const qint64 sec = d.first - a.first, ind = d.second - a.second;
        if (sec || ind)
            std::printf("  %s sec %lld índ %lld", qUtf8Printable(tabla), static_cast<long long>(sec),
                        static_cast<long long>(ind));
    }
    std::printf("\n");
}

// The data modules just made connected to the measured company, as an administrator working in
// the period.
inline void ConectaModulos(const QString& ruta, const fb::Credentials& cred, const QString& periodo) {
    TAp().EdicionCompleta = 0;
    TAp().Periodo = periodo;
    TAp().PerfilUsuario = QStringLiteral("Administrador");
    fb::Attachment& f = DMFactu().DataFactu;
    f.setDatabaseName(ruta);
    f.setCredentials(cred.user, cred.password);
    f.connect();
}

// A run on a fresh copy, "MEDIDA.FDB" in the folder, of the company that empresa makes or finds
// (its path; empty, with the reason on stderr, when it cannot be made): mide gets the engine
// attached to the copy and the copy's path, and the copy goes afterwards. The program's exit
// code: 1 when the company cannot be made or an engine error stops the run.
inline int MideSobreCopia(const QString& carpeta, const std::function<QString()>& empresa,
                          const std::function<void(fb::Attachment&, const QString&)>& mide) {
    const QString medida = QDir(carpeta).filePath(QStringLiteral("MEDIDA.FDB"));
    try {
        const QString ruta = empresa();
        if (ruta.isEmpty() || !CopiaParaMedir(ruta, medida)) return 1;
        fb::Attachment db;
        ConectaAdministrador(db, medida);
        mide(db, medida);
        db.disconnect();
        QFile::remove(medida);
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}

// mide with the data modules made afresh and connected to the measured company as the program
// connects them, disconnected afterwards.
inline void ConModulos(const QString& medida, const QString& periodo, const std::function<void(ModulosDatos&)>& mide) {
    ModulosDatos modulos;
    ConectaModulos(medida, fb::Credentials::administrator(), periodo);
    mide(modulos);
    DMFactu().DataFactu.disconnect();
}

}  // namespace bench
