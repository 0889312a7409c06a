// Named parameters in SQL text: ":Name" becomes "?" outside quotes, quoted names and comments.
// A name may stand more than once; names are not case-sensitive.
#pragma once

#include <QString>
#include <QStringList>

namespace fb {

struct ParsedSql {
    QString sql;          // the text with "?" in place of every parameter
    QStringList names;    // one entry per "?", in order, as written
};

ParsedSql parseNamedParams(const QString& sql);

}  // namespace fb
