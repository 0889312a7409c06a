// A dataset reopened on a fresh snapshot: before a new statement is given to a shared dataset, its
// transaction is ended keeping its work and started again, so that the next open sees what the
// other workstations have committed since.
#pragma once

namespace fb {

class DataSet;

// Closes the dataset, commits its transaction when running and starts it again. A failed commit
// throws with the transaction rolled back by the guard.
void restartTransaction(DataSet& d);

}  // namespace fb
