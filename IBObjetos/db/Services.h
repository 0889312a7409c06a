// Backup, restore, validation and housekeeping of a database through Firebird's own tools, gbak and
// gfix, run as processes: arguments as a list (no shell), the user and password only in the
// tools' environment (ISC_USER, ISC_PASSWORD), never on their command line. A tool that fails
// throws fb::Error with the tool's own output; nothing is reported done that was not.
// Database names are as the connection takes them: a plain path (embedded) or "host:path",
// "host/port:path" (through a server). An embedded database must be disconnected in this program
// first: the engine here keeps the file to itself, and the tool's own engine cannot open it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Error.h"

namespace fb {

// One run of a tool, as it is started.
struct ToolCall {
    QString program;        // "gbak" or "gfix", or a path to it
    QStringList arguments;  // as given to the process, one element each
    QStringList environment;  // "NAME=value" entries added to the program's own environment
    int timeoutMs = 0;
};

struct ToolResult {
    int exitCode = -1;
    bool crashed = false;
    bool timedOut = false;
    QString output;  // standard output and error together
};

struct ValidationResult {
    bool clean = false;  // no error found
    QString report;      // what gfix said
};

class Services {
public:
    explicit Services(const Credentials& credentials = Credentials::administrator());

    void setCredentials(const Credentials& c) { credentials_ = c; }
    // Folder of gbak and gfix; empty: found on the search path.
    void setToolFolder(const QString& folder) { toolFolder_ = folder; }
    // Longest wait for one tool, in milliseconds.
    void setTimeout(int ms) { timeoutMs_ = ms; }
    int timeout() const { return timeoutMs_; }

    // gbak -b. The copy is written beside the target first and takes the target's name only once
    // gbak has succeeded, so a failed backup never replaces the previous one.
    void backup(const QString& database, const QString& backupFile);

    enum class RestoreMode {
        Create,   // gbak -c: fails when the database exists
        Replace,  // gbak -rep: the existing database is replaced
    };
    // An embedded database being replaced is restored beside it first and swapped in only when the
    // restore succeeded, so a bad backup never costs the database it was meant to replace.
    void restore(const QString& backupFile, const QString& database, RestoreMode mode = RestoreMode::Create);

    // gfix -v -full: reads every page and record; the database is not changed.
    ValidationResult validate(const QString& database);
    // gfix -sweep.
    void sweep(const QString& database);
    // gfix -shut full -force seconds / gfix -online.
    void shutdown(const QString& database, int forceSeconds = 0);
    void bringOnline(const QString& database);
    // Any other gfix switches (fixed by the program, not typed by a user).
    QString gfix(const QStringList& switches, const QString& database);

    // Replaces the process runner (tests use it to see what would be started).
    using Runner = std::function<ToolResult(const ToolCall&)>;
    void setRunner(Runner r) { runner_ = std::move(r); }
    // Starts the tool and waits for it with the event loop running.
    static ToolResult runProcess(const ToolCall& call);

private:
    ToolCall call(const QString& tool, const QStringList& arguments) const;
    QString run(const QString& tool, const QStringList& arguments, const QString& failure);
    void restoreBeside(const QString& backupFile, const QString& database);

    Credentials credentials_;
    QString toolFolder_;
    int timeoutMs_ = 2 * 60 * 60 * 1000;
    Runner runner_;
};

}  // namespace fb
