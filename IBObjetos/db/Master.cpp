#include "IBObjetos/db/Master.h"

#include <QtGlobal>
#include <atomic>

namespace fb {

namespace {
// Without TZ, the C library reads the local time zone again for every date-time value it
// converts (reading timestamps back costs several times as much). Set once for every program
// that reaches the database.
void FijaZonaHoraria() {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}
}  // namespace
Q_CONSTRUCTOR_FUNCTION(FijaZonaHoraria)

namespace {
std::atomic<bool> cargado{false};
}  // namespace

Firebird::IMaster* master() {
    static Firebird::IMaster* m = [] {
        cargado = true;
        return Firebird::fb_get_master_interface();
    }();
    return m;
}

bool masterLoaded() { return cargado; }

XpbBuilder::XpbBuilder(Status& st, unsigned kind)
    : b_(master()->getUtilInterface()->getXpbBuilder(st.w(), kind, nullptr, 0)) {
    if (st.failed() && b_) {
        // The destructor does not run for a constructor that throws.
        b_->dispose();
        b_ = nullptr;
    }
    st.check();
}

}  // namespace fb
