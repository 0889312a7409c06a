// Builds the template company database the tests copy: one full company database made the way
// the program makes a new company, written to the path given. Run once per test run (ctest
// fixture "plantilla"). The database is built in a private folder and moved into place only when
// it is complete, so a failed run never leaves a half-made template behind.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "IBObjetos/core/ServicioMensajes.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: crea_plantilla <fichero de la plantilla>\n");
        return 2;
    }
    const QFileInfo destino(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir trabajo(QDir::tempPath() + "/dalmuro-plantilla-XXXXXX");
    if (!trabajo.isValid()) return 1;
    // The program's own folders go to the private folder too.
    qputenv("DALMURO_DIR", trabajo.path().toLocal8Bit());

    auto registro = std::make_unique<core::RegistroMensajes>();
    core::RegistroMensajes* mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));

    bool hecho = false;
    {
        esquema::ContextoEsquema ctx;
        ctx.ServidorInterBase = trabajo.path();
        hecho = esquema::CreaBaseDatosEmpresa(ctx, "PLANTILLA.FDB");
        try {
            const QString base = ctx.DataFactu.databaseName();
            const QStringList params = ctx.DataFactu.params();
            ctx.DataFactu.disconnect();
            if (hecho) {
                // The program leaves a new company writing through to the disk...
                if (!esquema::EscrituraForzada(base, params)) {
                    std::fprintf(stderr, "La empresa nueva quedó sin escritura forzada\n");
                    hecho = false;
                }
                // ...which the tests' throw-away copies do without: every commit of theirs would wait for it.
                esquema::FijaEscrituraForzada(base, params, false);
            }
        } catch (const fb::Error& e) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
            hecho = false;
        }
    }
    for (const auto& m : mensajes->mensajes) std::fprintf(stderr, "mensaje: %s\n", qUtf8Printable(m.texto));
    if (!hecho) return 1;

    QDir().mkpath(destino.absolutePath());
    const QString provisional = destino.absoluteFilePath() + ".nuevo";
    QFile::remove(provisional);
    if (!QFile::copy(trabajo.filePath("PLANTILLA.FDB"), provisional)) return 1;
    QFile::remove(destino.absoluteFilePath());
    if (!QFile::rename(provisional, destino.absoluteFilePath())) return 1;
    std::printf("Plantilla: %s\n", qUtf8Printable(destino.absoluteFilePath()));
    return 0;
}
