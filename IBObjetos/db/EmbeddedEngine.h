// How the embedded engine runs in this process. By default it opens a database file for this
// process alone, so a second copy of the program on the same file is refused. Shared, it runs as
// Firebird's SuperClassic: several processes open the same file, coordinated through lock files
// in a folder they all name. Both calls must come before the process's first attachment.
#pragma once

#include <QString>

namespace fb {

class EmbeddedEngine {
public:
    // Lets other processes that name the same folder open the same database files. The folder
    // gets the engine's configuration and lock files; the installed engine's files are reached
    // through links. Processes started from this one (gbak, gfix) inherit it. False, with the
    // reason, when the folder cannot be prepared or the engine is already loaded; the engine then
    // stays as it was. An engine chosen from outside (FIREBIRD set) is left alone.
    static bool share(const QString& folder, QString* reason = nullptr);

    // Loads the engine now instead of at the first attachment, so that what it installs in the
    // process (its own SIGINT and SIGTERM handlers) is in place before the program's own.
    static void load();

    // True once anything in this process reached the engine.
    static bool loaded();
};

}  // namespace fb
