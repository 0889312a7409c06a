/*
 * Closes a dataset and, when it has a transaction, commits that transaction if it is running and
 * starts it again.
 */
#include "IBObjetos/db/RestartTransaction.h"

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace fb {

void restartTransaction(DataSet& d) {
    d.close();
    Transaction* tr = d.transaction();
    if (!tr) return;
    if (tr->active()) {
        TransactionGuard g(*tr);
        g.commit();
    }
    tr->start();
}

}  // namespace fb
