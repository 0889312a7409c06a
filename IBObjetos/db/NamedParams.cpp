/*
 * Rewrites SQL text in one left-to-right pass: quoted texts, quoted names and comments are copied
 * as they stand, and each ":name" elsewhere becomes "?" with the name appended to names in order.
 * For example "a = :Id AND b = ':x'" gives "a = ? AND b = ':x'" and names ["Id"].
 */
#include "IBObjetos/db/NamedParams.h"

namespace fb {

namespace {
bool startsName(QChar c) { return c.isLetter() || c == '_'; }
// A name must start with a letter or underscore and may go on with digits and "$", so ":1" and ":
// x" are copied unchanged.
bool inName(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }
}  // namespace

ParsedSql parseNamedParams(const QString& sql) {
    ParsedSql out;
    out.sql.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {
            // A quoted text or name runs to its closing quote; a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // Two quotes in a row are one quote inside the text, so both are skipped and
                    // the scan goes on looking for the closing one.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // j is the closing quote, or n when there is none, so the copy includes the close or
            // runs to the end.
            out.sql += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // A line comment ends before its newline, which the default branch then copies.
            int j = sql.indexOf('\n', i);
            if (j < 0) j = n;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            int j = sql.indexOf("*/", i + 2);
            // An unclosed block comment runs to the end of the text.
            j = j < 0 ? n : j + 2;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == ':' && i + 1 < n && startsName(sql[i + 1])) {
            int j = i + 1;
            while (j < n && inName(sql[j])) ++j;
            out.names << sql.mid(i + 1, j - i - 1);
            out.sql += '?';
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

}  // namespace fb
