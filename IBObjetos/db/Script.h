// The script runner: a text of several SQL statements, each ended by the current terminator, run
// one by one against a database. Procedure and trigger bodies hold ";" inside, so a script first
// switches the terminator with "set term ^;"; the switch lasts as long as the runner object, across
// later runs, until resetTerminator(). Every statement is executed and committed on its own.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "IBObjetos/db/Error.h"

namespace fb {

class Attachment;

// One statement cut out of a script text.
struct ScriptPiece {
    enum class Kind {
        Sql,      // goes to the server
        SetTerm,  // "set term X": switches the terminator to X
        Client,   // other client-side commands ("set sql dialect 1", "set names ...", "commit"):
                  // not sent, change nothing
    };
    Kind kind = Kind::Sql;
    QString text;          // without its terminator and without surrounding blanks
    int line = 0;          // 1-based line of the text where the statement starts
    bool unclosed = false;  // the text ended inside a quoted text or a comment
    QString terminator;    // SetTerm: the new terminator
};

// Cuts a script text into statements, one at a time, following "set term" as it goes.
// Terminators inside '...' and "..." (with doubled quotes), -- comments and /* */ comments do not
// end a statement. A statement left without terminator at the end is still given. Blank
// statements (nothing but blanks and comments) are skipped.
class ScriptSplitter {
public:
    ScriptSplitter(const QString& text, const QString& terminator);
    bool next(ScriptPiece& piece);
    // The terminator in force after the pieces given so far.
    const QString& terminator() const { return terminator_; }

private:
    QString text_;
    QString terminator_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

// The whole text at once; terminator is read and left as the text leaves it.
std::vector<ScriptPiece> splitScript(const QString& text, QString& terminator);

// Counts of one run.
struct ScriptResult {
    int run = 0;           // statements sent to the server and committed
    int failed = 0;        // statements that failed and were let go by a handler
    bool stopped = false;  // a handler said Stop: the rest of the text was skipped
};

class Script {
public:
    enum class Action { Continue, Stop };
    // Gets the failing statement's text and the error; says whether the run goes on.
    using ErrorHandler = std::function<Action(const QString& statement, const Error& error)>;

    static QString defaultTerminator() { return QStringLiteral(";"); }

    explicit Script(Attachment* db = nullptr);

    void setDatabase(Attachment* db) { db_ = db; }
    Attachment* database() const { return db_; }

    // The text as lines, kept exactly as written.
    QStringList& script() { return lines_; }
    const QStringList& script() const { return lines_; }
    void setScript(const QStringList& lines) { lines_ = lines; }
    void clear() { lines_.clear(); }
    void add(const QString& line) { lines_ << line; }

    const QString& terminator() const { return terminator_; }
    void resetTerminator() { terminator_ = defaultTerminator(); }

    // A statement the splitter cannot close, or the server cannot parse. Without it, onExecuteError
    // answers for these too.
    ErrorHandler onParseError;
    // A statement the server refuses when it runs or commits it.
    ErrorHandler onExecuteError;
    // Before each statement sent to the server.
    std::function<void(const QString& statement)> onStatement;

    // Runs the text. Without a handler for an error, the failed statement is rolled back and the
    // error is thrown; statements run before it stay committed.
    ScriptResult execute();

private:
    Attachment* db_ = nullptr;
    QStringList lines_;
    QString terminator_ = defaultTerminator();
};

}  // namespace fb
