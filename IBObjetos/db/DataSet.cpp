// Placeholder until the dataset is written.
#include "IBObjetos/db/DataSet.h"

namespace fb {
DataSet::DataSet(Attachment* db, Transaction* tr, QObject* parent) : QObject(parent), db_(db) { setTransaction(tr); }
DataSet::~DataSet() = default;
void DataSet::setTransaction(Transaction* tr) { tr_ = tr; }
void DataSet::close() {}
void DataSet::forgetDatabase() { db_ = nullptr; }
void DataSet::transactionEnding() {}
void DataSet::transactionGone() {}
}  // namespace fb
