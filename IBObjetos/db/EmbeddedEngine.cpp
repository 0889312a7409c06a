/*
 * Prepares a folder of this process's own from which the embedded Firebird engine runs shared
 * (SuperClassic). It finds the installed engine's root from the folder of the client library
 * already mapped into the process, links each installed entry into the folder, copies the
 * character-set modules and writes a configuration that forces the shared mode. Then it points
 * FIREBIRD and FIREBIRD_LOCK at the folder. The engine reads these when it loads, so share()
 * refuses once it is loaded, and load() forces that loading early through an attachment that is
 * bound to fail.
 */
#include "IBObjetos/db/EmbeddedEngine.h"

#include <ibase.h>
#include <link.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

#include "IBObjetos/db/Master.h"
#include "IBObjetos/db/RegistroDb.h"

namespace fb {

namespace {

namespace fs = std::filesystem;

fs::path ruta(const QString& s) { return fs::path(s.toStdString()); }

// The folder of the client library this process loaded.
int buscaCliente(dl_phdr_info* info, size_t, void* data) {
    // dl_iterate_phdr calls this once per loaded object; dlpi_name is that object's path.
    const QString nombre = QString::fromLocal8Bit(info->dlpi_name);
    // A prefix test, so versioned names such as libfbclient.so.2 match too; returning 0 lets the
    // iteration go on.
    if (!QFileInfo(nombre).fileName().startsWith(QLatin1String("libfbclient.so"))) return 0;
    *static_cast<QString*>(data) = QFileInfo(QFileInfo(nombre).canonicalFilePath()).absolutePath();
    // Non-zero stops dl_iterate_phdr at the first match.
    return 1;
}

// The installed engine's root (messages, plugins, character sets): in Debian's layout a folder
// "firebird/3.0" beside the client library; in Firebird's own layout the library's "lib" parent.
QString raizInstalada() {
    QString carpeta;
    dl_iterate_phdr(&buscaCliente, &carpeta);
    if (carpeta.isEmpty()) return QString();
    // The two layouts are tried in order; the first holding both firebird.msg and plugins wins,
    // and canonicalPath resolves the "..".
    for (const QString& c : {carpeta + QStringLiteral("/firebird/3.0"), carpeta + QStringLiteral("/..")}) {
        const QDir d(c);
        if (d.exists(QStringLiteral("firebird.msg")) && d.exists(QStringLiteral("plugins"))) return d.canonicalPath();
    }
    return QString();
}

// Points enlace at destino; replaced in one step, so a copy starting meanwhile never misses it.
void enlaza(const fs::path& destino, const fs::path& enlace) {
    std::error_code ec;
    // The error_code forms do not throw: a missing link reads as not a link. A link that already
    // points at destino is left untouched.
    if (fs::is_symlink(fs::symlink_status(enlace, ec)) && fs::read_symlink(enlace, ec) == destino) return;
    // The pid suffix keeps two processes preparing the same folder from using the same temporary
    // name.
    const fs::path temporal = enlace.string() + ".nuevo-" + std::to_string(::getpid());
    fs::remove(temporal, ec);
    // create_symlink and rename are the throwing forms; their filesystem_error reaches the catch
    // in share().
    fs::create_symlink(destino, temporal);
    fs::rename(temporal, enlace);
}

// A copy kept up to date by size and time; the engine refuses a character-set module reached
// through a link.
void copia(const QString& origen, const QString& destino) {
    const QFileInfo o(origen), d(destino);
    // Skipped only for a real file whose size and time match the source; a link left at destino is
    // always replaced by a copy.
    if (d.exists() && !d.isSymLink() && d.size() == o.size() && d.lastModified() == o.lastModified()) return;
    const QString temporal = destino + QStringLiteral(".nuevo-%1").arg(::getpid());
    QFile::remove(temporal);
    // QFile::copy does not overwrite, hence the remove just before.
    if (!QFile::copy(origen, temporal)) throw fs::filesystem_error("copia", ruta(origen), ruta(temporal), {});
    QFile t(temporal);
    if (t.open(QIODevice::ReadWrite)) {
        // The copy takes the source's modification time, so the test above matches on the next
        // start and no copy is made.
        t.setFileTime(o.lastModified(), QFileDevice::FileModificationTime);
        t.close();
    }
    fs::rename(ruta(temporal), ruta(destino));
}

// The installed configuration with the shared mode in place of whatever mode it names.
QByteArray configuracion(const QString& raiz) {
    QByteArray texto;
    QFile instalada(raiz + QStringLiteral("/firebird.conf"));
    // Without an installed file, texto stays empty and the result holds only the settings added
    // below.
    if (instalada.open(QIODevice::ReadOnly)) texto = instalada.readAll();
    static const QRegularExpression modo(QStringLiteral("^\\s*ServerMode\\s*="),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cache(QStringLiteral("^\\s*DefaultDbCachePages\\s*="),
                                          QRegularExpression::CaseInsensitiveOption);
    QByteArray salida("# Written by the program at each start: the installed settings, run shared.\n");
    bool hayCache = false;
    for (const QByteArray& linea : texto.split('\n')) {
        const QString l = QString::fromUtf8(linea);
        // Blank lines, comments and every ServerMode line, in any case, are dropped; the empty
        // piece after the last newline goes with them.
        if (l.trimmed().isEmpty() || l.trimmed().startsWith('#') || modo.match(l).hasMatch()) continue;
        // Remembers whether the installed file sets its own cache size, so that the default below
        // is not added as a second setting.
        hayCache = hayCache || cache.match(l).hasMatch();
        salida += linea + '\n';
    }
    salida += "ServerMode = SuperClassic\n";
    // Shared, each attachment has a cache of its own, by default an eighth of the exclusive one.
    if (!hayCache) salida += "DefaultDbCachePages = 2048\n";
    return salida;
}

// A file with the same content is not rewritten, so its time is kept.
void escribeSiCambia(const QString& fichero, const QByteArray& contenido) {
    QFile actual(fichero);
    if (actual.open(QIODevice::ReadOnly) && actual.readAll() == contenido) return;
    actual.close();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a
    // half-written configuration is never seen.
    QSaveFile f(fichero);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size() || !f.commit())
        throw fs::filesystem_error(f.errorString().toStdString(), ruta(fichero), {});
}

}  // namespace

bool EmbeddedEngine::loaded() { return masterLoaded(); }

bool EmbeddedEngine::share(const QString& folder, QString* reason) {
    const auto falla = [reason](const QString& motivo) {
        qCWarning(lcDb, "El motor de la base de datos queda sin compartir: %s", qUtf8Printable(motivo));
        if (reason) *reason = motivo;
        return false;
    };
    // An engine placed from outside is kept as is, and the call counts as a success.
    if (qEnvironmentVariableIsSet("FIREBIRD")) return true;
    // The engine reads FIREBIRD only when it loads, so changing it now would have no effect.
    if (loaded()) return falla(QStringLiteral("el motor ya estaba cargado"));
    const QString raiz = raizInstalada();
    if (raiz.isEmpty()) return falla(QStringLiteral("no se encuentra la instalación de Firebird"));
    const QString propia = QDir(folder).absolutePath();
    try {
        QDir().mkpath(propia + QStringLiteral("/lock"));
        QDir().mkpath(propia + QStringLiteral("/intl"));
        const QDir instalada(raiz);
        for (const QFileInfo& e : instalada.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            const QString nombre = e.fileName();
            // The folder gets its own configuration, and intl is filled one file at a time below.
            if (nombre == QLatin1String("firebird.conf") || nombre == QLatin1String("intl")) continue;
            enlaza(ruta(e.filePath()), ruta(propia + '/' + nombre));
        }
        const QDir intl(raiz + QStringLiteral("/intl"));
        for (const QFileInfo& e : intl.entryInfoList(QDir::Files | QDir::System)) {
            const QString destino = propia + QStringLiteral("/intl/") + e.fileName();
            if (e.suffix() == QLatin1String("so"))
                copia(e.filePath(), destino);
            else
                enlaza(ruta(e.filePath()), ruta(destino));
        }
        escribeSiCambia(propia + QStringLiteral("/firebird.conf"), configuracion(raiz));
    } catch (const fs::filesystem_error& e) {
        // Any filesystem_error from enlaza, copia or escribeSiCambia ends here, before the
        // environment is set.
        return falla(QStringLiteral("no se puede preparar %1: %2").arg(propia, QString::fromLocal8Bit(e.what())));
    }
    qputenv("FIREBIRD", QFile::encodeName(propia));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(propia + QStringLiteral("/lock")));
    return true;
}

void EmbeddedEngine::load() {
    // An attachment to a file that cannot exist: the engine loads and says no.
    Status st;
    // Getting the dispatcher loads the engine; the provider is released once the attach has been
    // tried.
    Firebird::IProvider* prov = master()->getDispatcher();
    // The pid-named folder is never created, so the attach fails with an error status that is
    // ignored.
    const QByteArray nada =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/dalmuro-sin-carpeta-%1/nada.fdb").arg(::getpid()));
    Firebird::IAttachment* att = prov->attachDatabase(st.w(), nada.constData(), 0, nullptr);
    prov->release();
    // Detaches only if the attach unexpectedly succeeded.
    if (att) att->detach(st.w());
}

}  // namespace fb
