#include "IBObjetos/db/Master.h"

namespace fb {

Firebird::IMaster* master() {
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

}  // namespace fb
