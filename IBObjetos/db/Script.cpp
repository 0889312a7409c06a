/*
 * Cuts a script text into statements and runs them one at a time. ScriptSplitter scans from pos_
 * and skips quoted texts and comments until it meets the current terminator. withoutComments and
 * wordsOf then sort the piece by its first words, and a "set term" changes the splitter's
 * terminator for every piece after it. splitScript drains a splitter into a vector.
 * Script::execute drives a splitter over its joined lines, copies the terminator back after each
 * piece, and runs each Sql piece through its own start, prepare, execute and commit on one
 * Transaction. Errors go to onParseError or onExecuteError depending on the stage reached.
 */
#include "IBObjetos/db/Script.h"

#include <QRegularExpression>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace fb {

namespace {

// End of a quoted text starting at i (the quote), past its closing quote; -1 when unclosed.
qsizetype skipQuoted(const QString& t, qsizetype i) {
    // q is whichever quote opened the text, so the other kind of quote inside it is plain text.
    // Example: for 'it''s' from i=0, j meets the doubled quote at 3 and steps to 4, then finds the
    // closing quote at 6 and returns 7.
    const QChar q = t[i];
    for (qsizetype j = i + 1; j < t.size(); ++j) {
        if (t[j] != q) continue;
        if (j + 1 < t.size() && t[j + 1] == q) {
            ++j;  // doubled quote: part of the text
            continue;
        }
        return j + 1;
    }
    return -1;
}

// Both tests check i+1 against the size, so a lone '-' or '/' at the very end is ordinary text.
bool startsLineComment(const QString& t, qsizetype i) { return t[i] == '-' && i + 1 < t.size() && t[i + 1] == '-'; }
bool startsBlockComment(const QString& t, qsizetype i) { return t[i] == '/' && i + 1 < t.size() && t[i + 1] == '*'; }

// The statement with its comments turned into blanks, for telling what kind of statement it is.
QString withoutComments(const QString& t) {
    QString out;
    out.reserve(t.size());
    qsizetype i = 0;
    while (i < t.size()) {
        if (t[i] == '\'' || t[i] == '"') {
            qsizetype end = skipQuoted(t, i);
            // An unclosed quote runs to the end of the text, and the rest is copied as it is.
            if (end < 0) end = t.size();
            out += t.mid(i, end - i);
            i = end;
        } else if (startsLineComment(t, i)) {
            const qsizetype end = t.indexOf('\n', i);
            // The newline itself is not skipped; it is copied on the next round, so the lines
            // outside comments keep their breaks.
            i = end < 0 ? t.size() : end;
            out += ' ';
        } else if (startsBlockComment(t, i)) {
            const qsizetype end = t.indexOf("*/", i + 2);
            i = end < 0 ? t.size() : end + 2;
            out += ' ';
        } else {
            out += t[i++];
        }
    }
    return out;
}

// Any copy of the current terminator still in the text counts as a blank, and runs of spaces, tabs
// or newlines separate words. Empty words are dropped, so "  SET  TERM ^ " gives SET, TERM, ^.
QStringList wordsOf(QString bare, const QString& terminator) {
    bare.replace(terminator, QStringLiteral(" "));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return bare.split(blanks, Qt::SkipEmptyParts);
}

}  // namespace

// An empty terminator would match at once at every position, and pos_ would never advance, so the
// default is taken instead.
ScriptSplitter::ScriptSplitter(const QString& text, const QString& terminator)
    : text_(text), terminator_(terminator.isEmpty() ? Script::defaultTerminator() : terminator) {}

// Each round of the outer loop cuts one piece from pos_. Blank pieces go round again, so false is
// returned only once the text is used up.
bool ScriptSplitter::next(ScriptPiece& piece) {
    const QString& t = text_;
    while (pos_ < t.size()) {
        const qsizetype start = pos_;
        qsizetype end = -1;  // where the terminator starts
        bool unclosed = false;
        qsizetype i = start;
        while (i < t.size()) {
            if (t[i] == '\'' || t[i] == '"') {
                // An unclosed quote or block comment swallows the rest of the text and marks the
                // piece. A line comment left open at the end of the text is normal and is not
                // marked.
                i = skipQuoted(t, i);
                if (i < 0) {
                    unclosed = true;
                    i = t.size();
                }
            } else if (startsLineComment(t, i)) {
                const qsizetype nl = t.indexOf('\n', i);
                // The scan resumes at the newline, so a terminator on the next line still ends the
                // statement.
                i = nl < 0 ? t.size() : nl;
            } else if (startsBlockComment(t, i)) {
                const qsizetype close = t.indexOf("*/", i + 2);
                if (close < 0) {
                    unclosed = true;
                    i = t.size();
                } else {
                    i = close + 2;
                }
            } else if (QStringView(t).mid(i).startsWith(terminator_)) {
                end = i;
                break;
            } else {
                ++i;
            }
        }
        const QString raw = end < 0 ? t.mid(start) : t.mid(start, end - start);
        // pos_ moves past the terminator, or to the end when none was found, so a last piece
        // without a terminator is the rest of the text.
        pos_ = end < 0 ? t.size() : end + terminator_.size();

        const int rawLine = line_;
        line_ += static_cast<int>(t.mid(start, pos_ - start).count('\n'));

        const QString bare = withoutComments(raw);
        // A piece of only blanks and comments is dropped. An unclosed one is still given so that
        // the caller can report it.
        if (bare.trimmed().isEmpty() && !unclosed) continue;

        piece = ScriptPiece();
        piece.text = raw.trimmed();
        // Newlines among the leading blanks are added, so line is that of the first visible
        // character, not of the previous terminator.
        qsizetype lead = 0;
        while (lead < raw.size() && raw[lead].isSpace()) ++lead;
        piece.line = rawLine + static_cast<int>(raw.left(lead).count('\n'));
        piece.unclosed = unclosed;
        // An unclosed piece skips classification and keeps Kind::Sql from the reset above.
        if (unclosed) return true;

        const QStringList words = wordsOf(bare, terminator_);
        // value() gives an empty string past the end, so a one-word piece compares an empty second
        // word. Lower-casing makes "SET TERM" match too.
        const QString first = words.value(0).toLower();
        const QString second = words.value(1).toLower();
        if (first == "set") {
            // Only exactly three words make a terminator switch. "set term" alone, or with more
            // words, falls through to Client.
            if (words.size() == 3 && second == "term") {
                piece.kind = ScriptPiece::Kind::SetTerm;
                piece.terminator = words[2];
                // The splitter switches at once, so the very next piece is scanned with the new
                // terminator.
                terminator_ = words[2];
            } else if (second == "generator" || second == "statistics") {
                piece.kind = ScriptPiece::Kind::Sql;  // these two "set" are the server's own
            } else {
                piece.kind = ScriptPiece::Kind::Client;
            }
        } else if (first == "commit" || first == "rollback") {
            // Every statement is committed on its own already.
            piece.kind = ScriptPiece::Kind::Client;
        } else {
            piece.kind = ScriptPiece::Kind::Sql;
        }
        return true;
    }
    return false;
}

std::vector<ScriptPiece> splitScript(const QString& text, QString& terminator) {
    ScriptSplitter s(text, terminator);
    std::vector<ScriptPiece> pieces;
    ScriptPiece p;
    while (s.next(p)) pieces.push_back(p);
    // The caller's terminator comes back as the last "set term" left it, ready for a following
    // text.
    terminator = s.terminator();
    return pieces;
}

Script::Script(Attachment* db) : db_(db) {}

ScriptResult Script::execute() {
    if (!db_) throw Error("El script no tiene base de datos");
    db_->requireConnected();

    ScriptResult result;
    // One Transaction object serves the whole run. Each Sql piece starts it, and a commit or a
    // rollback ends it before the next piece.
    Transaction tr(db_);
    // The lines are joined with newlines, so piece line numbers count from the first entry of
    // lines_.
    ScriptSplitter splitter(lines_.join('\n'), terminator_);
    ScriptPiece piece;
    while (splitter.next(piece)) {
        // A "set term" takes effect at once and stays, even if the run stops later.
        terminator_ = splitter.terminator();
        // SetTerm and Client pieces are neither sent nor counted in the result.
        if (piece.kind != ScriptPiece::Kind::Sql) continue;

        // stage tells the catch block how far the statement got. Prepare covers an unclosed piece
        // and a statement the server cannot parse. Start and Execute go to onExecuteError.
        enum class Stage { Start, Prepare, Execute } stage = Stage::Start;
        try {
            if (piece.unclosed) {
                stage = Stage::Prepare;
                throw Error(QString("Texto o comentario sin cerrar en la línea %1 del script").arg(piece.line));
            }
            if (onStatement) onStatement(piece.text);
            tr.start();
            // The Statement lives only for this round, so it is gone before the next piece starts
            // the transaction again.
            Statement st(db_, &tr);
            st.setParamCheck(false);  // procedure bodies use ":variable" themselves
            st.setSql(piece.text);
            stage = Stage::Prepare;
            st.prepare();
            stage = Stage::Execute;
            st.execQuery();
            tr.commit();
            ++result.run;
        } catch (const Error& e) {
            // The rollback comes before any handler runs, so the failed statement is already
            // undone when the handler decides.
            rollbackQuietly(tr);
            const ErrorHandler& handler = stage == Stage::Prepare && onParseError ? onParseError : onExecuteError;
            // With no handler the counts gathered so far are lost along with the return value, and
            // only the exception reaches the caller.
            if (!handler) throw;
            ++result.failed;
            // Continue moves on to the next piece; the failed one is counted and not tried again.
            if (handler(piece.text, e) == Action::Stop) {
                result.stopped = true;
                break;
            }
        }
    }
    return result;
}

}  // namespace fb
