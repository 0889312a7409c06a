/*
 * Turns a Firebird status vector into an fb::Error and classifies it. fromStatus walks the vector
 * to collect the gds codes and the first OS error number, takes the text from the engine's
 * formatStatus and the SQL code from isc_sqlcode. The query methods test the collected codes.
 * openProblem ranks the causes of a failed open, and openProblemText turns that cause into a
 * Spanish message, falling back to the engine's own text.
 */
#include "IBObjetos/db/Error.h"

#include <firebird/Interface.h>
#include <ibase.h>
#include <iberror.h>

#include <QFileInfo>
#include <cerrno>

#include "IBObjetos/db/Master.h"

namespace fb {

Error::Error(const QString& message, int sqlCode, std::vector<long> gdsCodes, int osError)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlCode_(sqlCode),
      gds_(std::move(gdsCodes)),
      osError_(osError) {}

Error Error::fromStatus(Firebird::IStatus* status) {
    const intptr_t* v = status->getErrors();
    std::vector<long> gds;
    int osError = 0;
    // Entries are a tag followed by its value; isc_arg_cstring carries a length and a pointer, so
    // it takes three entries.
    for (int i = 0; v[i] != isc_arg_end;) {
        switch (v[i]) {
            case isc_arg_gds:
                gds.push_back(static_cast<long>(v[i + 1]));
                i += 2;
                break;
            case isc_arg_unix:
                // Only the first OS error is kept.
                if (!osError) osError = static_cast<int>(v[i + 1]);
                i += 2;
                break;
            case isc_arg_cstring:
                i += 3;
                break;
            default:
                i += 2;
                break;
        }
    }
    // formatStatus cuts the text to the buffer's 4096 bytes.
    char texto[4096];
    master()->getUtilInterface()->formatStatus(texto, sizeof texto, status);
    // isc_sqlcode wants an ISC_STATUS array ending in isc_arg_end, so the entries are copied over
    // and the terminator is added again.
    std::vector<ISC_STATUS> copia;
    for (int i = 0; v[i] != isc_arg_end; ++i) copia.push_back(v[i]);
    copia.push_back(isc_arg_end);
    const int sqlCode = isc_sqlcode(copia.data());
    return Error(QString::fromUtf8(texto), sqlCode, std::move(gds), osError);
}

bool Error::hasGds(long codigo) const {
    for (long g : gds_)
        if (g == codigo) return true;
    return false;
}

bool Error::isConstraintViolation() const {
    return hasGds(isc_foreign_key) || hasGds(isc_unique_key_violation) ||
           hasGds(isc_no_dup) || hasGds(isc_check_constraint) || hasGds(isc_not_valid);
}

bool Error::isLockConflict() const {
    return hasGds(isc_lock_conflict) || hasGds(isc_update_conflict) || hasGds(isc_deadlock);
}

// Order decides the result. A lock-directory gds code counts as NoPermission whatever the OS
// error. An isc_io_error with ENOENT returns NotFound before the damage tests are reached.
Error::OpenProblem Error::openProblem() const {
    if (hasGds(isc_already_opened)) return OpenProblem::InUse;
    if (hasGds(isc_lock_dir_access)) return OpenProblem::NoPermission;
    switch (osError_) {
        case EACCES:
        case EPERM:
        case EROFS: return OpenProblem::NoPermission;
        case EISDIR: return OpenProblem::Folder;
        case ENOENT:
        case ENOTDIR: return OpenProblem::NotFound;
        default: break;
    }
    if (hasGds(isc_bad_db_format) || hasGds(isc_wrong_ods)) return OpenProblem::NotADatabase;
    if (hasGds(isc_db_corrupt) || hasGds(isc_bug_check) || hasGds(isc_page_type_err) || hasGds(isc_bad_checksum))
        return OpenProblem::Damaged;
    // The system never encrypts its databases: a page that looks encrypted is a damaged one.
    if (hasGds(isc_no_crypt_plugin) || hasGds(isc_decrypt_error)) return OpenProblem::Damaged;
    // A read that comes back short: the file ends before its pages do.
    if (hasGds(isc_io_error) && (osError_ == 0 || osError_ == EIO)) return OpenProblem::Damaged;
    if (hasGds(isc_login)) return OpenProblem::Login;
    if (hasGds(isc_shutdown)) return OpenProblem::ShutDown;
    if (hasGds(isc_network_error) || hasGds(isc_net_connect_err) || hasGds(isc_unavailable))
        return OpenProblem::Server;
    return OpenProblem::Other;
}

QString Error::openProblemText(const QString& file) const {
    switch (openProblem()) {
        case OpenProblem::NotFound: return QStringLiteral("El fichero no existe ...");
        case OpenProblem::Folder: return QStringLiteral("Es una carpeta, no un fichero de Base de Datos ...");
        case OpenProblem::NotADatabase: return QStringLiteral("El fichero no es una Base de Datos ...");
        case OpenProblem::Damaged:
            // A zero-length file gets its own message instead of the generic damaged one.
            if (!file.isEmpty() && QFileInfo(file).isFile() && QFileInfo(file).size() == 0)
                return QStringLiteral("El fichero está vacío: no es una Base de Datos ...");
            return QStringLiteral("La Base de Datos está dañada o incompleta ...");
        case OpenProblem::InUse: return QStringLiteral("Otro programa tiene abierta la Base de Datos ...");
        case OpenProblem::NoPermission: return QStringLiteral("No tiene permiso para abrir el fichero ...");
        case OpenProblem::Server: return QStringLiteral("No se puede llegar al servidor de la Base de Datos ...");
        case OpenProblem::ShutDown: return QStringLiteral("La Base de Datos está cerrada por mantenimiento ...");
        case OpenProblem::Login: return QStringLiteral("Usuario o contraseña del administrador no válidos ...");
        case OpenProblem::Other: break;
    }
    // Other shows the engine's formatted text.
    return message_;
}

}  // namespace fb
