// What the version adjustment's schema work costs: AjustaVersionTablas and RecompilaBaseDatos on a
// copy of a company database (every server object and key dropped and made again, every table
// looked at and extended, the indices checked), with forced writes off as the adjustment runs them,
// against the engine alone replaying the same statements on another copy: the DDL the run sent
// (captured through the schema's statement observer and the script component, in its order), one
// transaction each, forced writes off until the end and then on again with the file synced.
// The replay must run every statement, or it stops. Prints the times of a few runs and their ratio.
// Start build/bench/bench_ajuste by hand; ctest does not run it.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "bench/ReproduceSentencias.h"

namespace {

constexpr int kVueltas = 3;

void Falla(const esquema::ContextoEsquema& ctx, const char* que) {
    std::fprintf(stderr, "%s falló: %s\n", que, ctx.UltimoFallo ? qUtf8Printable(ctx.UltimoFallo->texto()) : "");
    std::exit(1);
}

void Copia(const QString& origen, const QString& destino) {
    QFile::remove(destino);
    if (!QFile::copy(origen, destino)) {
        std::fprintf(stderr, "No se pudo copiar %s\n", qUtf8Printable(origen));
        std::exit(1);
    }
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// The schema part of the adjustment on the database at ruta, as TDMProcesos runs it after the
// backup; with captura, the statements it sent.
qint64 Ajusta(const QString& carpeta, const QString& fichero, QStringList* captura) {
    esquema::ContextoEsquema ctx;
    ctx.ServidorInterBase = carpeta;
    const fb::Credentials cred = fb::Credentials::administrator();
    ctx.DataFactu.setDatabaseName(ctx.NombreCompleto(fichero));
    ctx.DataFactu.setCredentials(cred.user, cred.password);
    if (captura) esquema::ObservadorSentencias() = [captura](const QString& s) { *captura << s; };
    QElapsedTimer t;
    t.start();
    {
        esquema::SinEscrituraForzada sinForzar(ctx.DataFactu.databaseName(), ctx.DataFactu.params());
        if (!esquema::AjustaVersionTablas(ctx, ctx.DataFactu.databaseName())) Falla(ctx, "AjustaVersionTablas");
        if (!esquema::RecompilaBaseDatos(ctx, ctx.DataFactu, ctx.ScriptFactu)) Falla(ctx, "RecompilaBaseDatos");
        sinForzar.termina();
    }
    const qint64 ms = t.elapsed();
    esquema::ObservadorSentencias() = nullptr;
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir propia;
    bench::PreparaEntornoEsquema(propia.path());

    QTemporaryDir dir;
    {
        esquema::ContextoEsquema ctx;
        ctx.ServidorInterBase = dir.path();
        if (!esquema::CreaBaseDatosEmpresa(ctx, "BASE.FDB")) Falla(ctx, "La creación");
        ctx.DataFactu.disconnect();
    }
    // The first adjustment of a new database also gives the declared calculated fields their
    // columns; from the second on, each one is what a version change does.
    Ajusta(dir.path(), "BASE.FDB", nullptr);

    const QString base = dir.filePath("BASE.FDB"), ajuste = dir.filePath("AJUSTE.FDB"),
                  motor = dir.filePath("MOTOR.FDB");
    QStringList captura;
    Copia(base, ajuste);
    Ajusta(dir.path(), "AJUSTE.FDB", &captura);
    std::printf("Capturado: %lld sentencias\n", static_cast<long long>(captura.size()));

    std::vector<qint64> empresa, solo;
    for (int i = 0; i < kVueltas; ++i) {
        Copia(base, ajuste);
        empresa.push_back(Ajusta(dir.path(), "AJUSTE.FDB", nullptr));
        Copia(base, motor);
        QElapsedTimer t;
        t.start();
        bench::Ejecuta(motor, captura, false);
        bench::Termina(motor);
        solo.push_back(t.elapsed());
    }
    std::sort(empresa.begin(), empresa.end());
    std::sort(solo.begin(), solo.end());
    const qint64 me = empresa[kVueltas / 2], mm = solo[kVueltas / 2];
    std::printf("Ajuste y recompilación:   mediana %lld ms (mín %lld, máx %lld)\n", static_cast<long long>(me),
                static_cast<long long>(empresa.front()), static_cast<long long>(empresa.back()));
    std::printf("Motor solo (mismas sent.): mediana %lld ms (mín %lld, máx %lld)\n", static_cast<long long>(mm),
                static_cast<long long>(solo.front()), static_cast<long long>(solo.back()));
    std::printf("Relación ajuste/motor:    %.2f\n", mm > 0 ? double(me) / double(mm) : 0.0);
    return 0;
}
