// The rows a table gave an attachment by walking it whole, from the engine's monitoring tables: a
// statement whose cost should follow its key shows none, whatever the table holds.
#pragma once

#include <QString>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace pruebas {

inline qint64 LecturasSecuenciales(fb::Attachment& db, const QString& tabla) {
    // Each transaction takes its own snapshot of the monitoring tables.
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral(
        "select r.mon$record_seq_reads from mon$table_stats t"
        " join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id"
        " where t.mon$stat_group = 1 and t.mon$table_name = upper( :InTabla )"
        " and t.mon$stat_id = ( select mon$stat_id from mon$attachments where mon$attachment_id = current_connection )"));
    s.param(QStringLiteral("InTabla")).setString(tabla);
    s.execQuery();
    const qint64 n = s.eof() ? 0 : s.field(0).asInt64();
    s.close();
    return n;
}

}  // namespace pruebas
