#include "IBObjetos/db/Error.h"

#include <firebird/Interface.h>
#include <ibase.h>
#include <iberror.h>

#include "IBObjetos/db/Master.h"

namespace fb {

Error::Error(const QString& message, int sqlCode, std::vector<long> gdsCodes)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlCode_(sqlCode),
      gds_(std::move(gdsCodes)) {}

Error Error::fromStatus(Firebird::IStatus* status) {
    const intptr_t* v = status->getErrors();
    std::vector<long> gds;
    for (int i = 0; v[i] != isc_arg_end;) {
        switch (v[i]) {
            case isc_arg_gds:
                gds.push_back(static_cast<long>(v[i + 1]));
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
    char texto[4096];
    master()->getUtilInterface()->formatStatus(texto, sizeof texto, status);
    std::vector<ISC_STATUS> copia;
    for (int i = 0; v[i] != isc_arg_end; ++i) copia.push_back(v[i]);
    copia.push_back(isc_arg_end);
    const int sqlCode = isc_sqlcode(copia.data());
    return Error(QString::fromUtf8(texto), sqlCode, std::move(gds));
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

}  // namespace fb
