// The engine spoken to directly by a benchmark: one statement run and committed, one number read,
// each in its own transaction.
#pragma once

#include <QString>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace bench {

inline void Ejecuta(fb::Attachment& db, const QString& sql) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    s.execQuery();
    t.commit();
}

// The first column of the first row; 0 when there is none.
inline qint64 Numero(fb::Attachment& db, const QString& sql) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    s.execQuery();
    const qint64 v = s.eof() ? 0 : s.field(0).asInt64();
    s.close();
    t.rollback();
    return v;
}

}  // namespace bench
