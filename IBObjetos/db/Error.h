// The one exception of the database layer: it carries Firebird's status vector as the server gave
// it (SQL code, GDS codes, message text), so callers can tell a constraint violation or a lock
// conflict from anything else.
#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IStatus;
}

namespace fb {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, int sqlCode = 0, std::vector<long> gdsCodes = {}, int osError = 0);

    // Built from a status vector in error state.
    static Error fromStatus(Firebird::IStatus* status);

    const QString& message() const { return message_; }
    int sqlCode() const { return sqlCode_; }
    const std::vector<long>& gdsCodes() const { return gds_; }
    long gdsCode() const { return gds_.empty() ? 0 : gds_.front(); }
    bool hasGds(long codigo) const;

    // The usual questions callers ask.
    bool isConstraintViolation() const;  // primary/foreign/unique/check
    bool isLockConflict() const;      // update conflict under no wait

    // The operating system's error number the status carried (errno), 0 when none.
    int osError() const { return osError_; }

    // Why a database could not be opened, for a user who only knows the file.
    enum class OpenProblem {
        Other, NotFound, Folder, NotADatabase, Damaged, InUse, NoPermission, ShutDown, Server, Login
    };
    OpenProblem openProblem() const;
    // The reason in the system's words ("La Base de Datos está dañada ..."); the file, when
    // given, tells an empty file from one cut short. Other problems give Firebird's own text.
    QString openProblemText(const QString& file = QString()) const;

private:
    QString message_;
    int sqlCode_;
    std::vector<long> gds_;
    int osError_ = 0;
};

}  // namespace fb
