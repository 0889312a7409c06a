// What the benchmarks that measure the program against isql-fb on a new company share: their size
// read from the environment, the company made with the reason of a failure on stderr, and the
// company "BENCH.FDB" in a temporary folder with a copy for isql, both attached with the
// parameters the creation used, and the program's side run on the data modules' attachment.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "bench/SentenciasMotor.h"

namespace bench {

// The whole number in the environment variable; defecto when it is not set or empty.
inline int Entorno(const char* nombre, int defecto) {
    const char* v = std::getenv(nombre);
    return v && *v ? std::atoi(v) : defecto;
}

// The company "nombre" made in the folder, left attached in ctx. False, with the reason on stderr,
// when it cannot be made.
inline bool CreaEmpresa(esquema::ContextoEsquema& ctx, const QString& carpeta, const QString& nombre) {
    ctx.ServidorInterBase = carpeta;
    if (!esquema::CreaBaseDatosEmpresa(ctx, nombre)) {
        std::fprintf(stderr, "La creación falló: %s\n",
                     ctx.UltimoFallo ? qUtf8Printable(ctx.UltimoFallo->texto()) : "");
        return false;
    }
    return true;
}

// The empty company "nombre" made in the folder. False, with the reason on stderr, when it cannot
// be made.
inline bool CreaEmpresaVacia(const QString& carpeta, const QString& nombre) {
    esquema::ContextoEsquema ctx;
    if (!CreaEmpresa(ctx, carpeta, nombre)) return false;
    ctx.DataFactu.disconnect();
    return true;
}

// The new company of one run, gone with its folder at the end.
class EmpresaNueva {
public:
    // Makes "BENCH.FDB"; false, with the reason on stderr, when it cannot be made.
    bool Crea() { return CreaEmpresa(ctx_, dir_.path(), QStringLiteral("BENCH.FDB")); }
    // The creation's attachment, connected until the caller disconnects it.
    fb::Attachment& db() { return ctx_.DataFactu; }
    QString Ruta() const { return ctx_.DataFactu.databaseName(); }
    QString Fichero(const QString& nombre) const { return dir_.filePath(nombre); }
    // The copy isql writes in, so that both sides start from the same file.
    QString Copia() const { return Fichero(QStringLiteral("ISQL.FDB")); }
    bool HazCopia() const { return QFile::copy(Ruta(), Copia()); }
    // The creation's attachment let go, the statements run on the company by isql and then the copy
    // made; false when the copy cannot be made.
    bool PreparaConIsql(const QStringList& sentencias) {
        db().disconnect();
        Isql(Ruta(), EscribeScript(Fichero(QStringLiteral("preparacion.sql")), sentencias));
        return HazCopia();
    }

    // a attached to the file at ruta as the creation attached the company.
    void Conecta(fb::Attachment& a, const QString& ruta) {
        a.setDatabaseName(ruta);
        a.setParams(db().params());
        a.connect();
    }

    // trabajo on the data modules' attachment (the modules must exist) connected to the company,
    // disconnected afterwards. False, with the engine's message on stderr, when an engine error
    // stops it.
    bool EnElPrograma(const std::function<void(fb::Attachment&)>& trabajo) {
        fb::Attachment& suya = DMFactu().DataFactu;
        try {
            Conecta(suya, Ruta());
            trabajo(suya);
            suya.disconnect();
        } catch (const fb::Error& e) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
            return false;
        }
        return true;
    }

private:
    QTemporaryDir dir_;
    esquema::ContextoEsquema ctx_;
};

}  // namespace bench
