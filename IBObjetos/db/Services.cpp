/*
 * Runs gbak and gfix as child processes for backup, restore, validation and housekeeping. Each
 * operation builds a ToolCall through call(), which finds the program in toolFolder_ or on the
 * search path and puts the credentials in its environment. run() then passes the call to runner_
 * when set, or to runProcess, and turns a timeout, crash or nonzero exit into an Error. backup,
 * and a replace-mode restore of an embedded database, write to a randomly named file beside the
 * target. They move it over the target only after success and remove it on any failure. validate
 * reads gfix's report itself instead of going through run().
 */
#include "IBObjetos/db/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace fb {

namespace {

// A relative path starting with "-" would be read as a switch.
QString operand(const QString& name) { return name.startsWith('-') ? "./" + name : name; }

// A name in the same folder that nothing else uses.
QString besideName(const QString& path, const QString& what) {
    // The suffix is a random 32-bit number in eight hex digits, for example "copia.fbk" with
    // "parcial" gives "copia.fbk.parcial-00a3f9c2". The file stays in the target's folder.
    return path + QString(".%1-%2").arg(what).arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
}

void removeQuietly(const QString& path) {
    // Removal errors are ignored, because this runs inside catch blocks that must rethrow the
    // first error.
    if (QFileInfo::exists(path)) QFile::remove(path);
}

// Moves from over to, replacing to in one step.
void replaceFile(const QString& from, const QString& to) {
    std::error_code ec;
    // std::filesystem::rename replaces an existing target. The error_code overload reports a
    // failure in ec instead of throwing, so it can become an Error with the system's message.
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec)
        throw Error(QString("No se puede dejar %1 en su sitio: %2").arg(to, QString::fromStdString(ec.message())));
}

// A timeout is reported before a crash, and the exit code only when neither happened.
QString describe(const ToolResult& r) {
    const QString salida = r.output.trimmed();
    if (r.timedOut) return QString("no terminó a tiempo:\n%1").arg(salida);
    if (r.crashed) return QString("terminó de forma anormal:\n%1").arg(salida);
    return QString("terminó con el código %1:\n%2").arg(r.exitCode).arg(salida);
}

}  // namespace

Services::Services(const Credentials& credentials) : credentials_(credentials) {}

ToolCall Services::call(const QString& tool, const QStringList& arguments) const {
    ToolCall c;
    // With a tool folder set, the path is not checked here. A missing program shows up as a
    // process that does not start.
    if (!toolFolder_.isEmpty()) {
        c.program = QDir(toolFolder_).filePath(tool);
    } else {
        c.program = QStandardPaths::findExecutable(tool);
        if (c.program.isEmpty()) throw Error(QString("No se encuentra el programa %1 de Firebird").arg(tool));
    }
    c.arguments = arguments;
    // An empty user or password adds no entry, so runProcess leaves any value inherited from the
    // system environment.
    if (!credentials_.user.isEmpty()) c.environment << "ISC_USER=" + credentials_.user;
    if (!credentials_.password.isEmpty()) c.environment << "ISC_PASSWORD=" + credentials_.password;
    c.timeoutMs = timeoutMs_;
    return c;
}

QString Services::run(const QString& tool, const QStringList& arguments, const QString& failure) {
    const ToolCall c = call(tool, arguments);
    // Timeout, crash and nonzero exit all throw, so the output is returned only after exit code 0.
    const ToolResult r = runner_ ? runner_(c) : runProcess(c);
    if (r.timedOut || r.crashed || r.exitCode != 0) throw Error(QString("%1.\n%2 %3").arg(failure, tool, describe(r)));
    return r.output;
}

ToolResult Services::runProcess(const ToolCall& call) {
    ToolResult r;
    QProcess p;
    p.setProgram(call.program);
    p.setArguments(call.arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each entry splits at its first '=', so "ISC_PASSWORD=a=b" sets ISC_PASSWORD to "a=b".
    for (const QString& e : call.environment) env.insert(e.section('=', 0, 0), e.section('=', 1));
    p.setProcessEnvironment(env);
    // Error text lands in the same output that goes into the exception message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    // A program that cannot start returns its error string with exitCode -1 and neither flag set,
    // so run() reports it by exit code.
    if (!p.waitForStarted()) {
        r.output = p.errorString();
        return r;
    }
    // A timeout of 0 or less means no limit: -1 for waitForFinished, and no timer started.
    const int timeout = call.timeoutMs > 0 ? call.timeoutMs : -1;
    if (QCoreApplication::instance()) {
        // The program keeps answering while the tool works.
        QEventLoop loop;
        // Either the end of the process or the single-shot timer quits the loop. Which one it was
        // is told afterwards from the process state.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (timeout > 0) timer.start(timeout);
        // The loop is entered only while the process still runs, so it does not wait for a signal
        // that has already passed.
        if (p.state() != QProcess::NotRunning) loop.exec();
    } else {
        p.waitForFinished(timeout);
    }
    // A process still running after the wait was stopped by the timer. It is killed and given 5000
    // ms to exit so its output can still be read.
    if (p.state() != QProcess::NotRunning) {
        r.timedOut = true;
        p.kill();
        p.waitForFinished(5000);
    }
    r.output = QString::fromLocal8Bit(p.readAll());
    r.crashed = !r.timedOut && p.exitStatus() == QProcess::CrashExit;
    // A timed-out run reports exitCode -1 and never crashed, whatever the kill left in the exit
    // status.
    r.exitCode = r.timedOut ? -1 : p.exitCode();
    return r;
}

void Services::backup(const QString& database, const QString& backupFile) {
    // The name is new on each call, so gbak never writes into backupFile itself.
    const QString part = besideName(backupFile, "parcial");
    try {
        run("gbak", {"-b", operand(database), operand(part)},
            QString("No se pudo hacer la copia de seguridad de %1").arg(database));
        // QFileInfo gives size 0 for a missing file too, so a gbak that claims success but leaves
        // no data still fails, and no empty copy replaces a good one.
        if (QFileInfo(part).size() <= 0)
            throw Error(QString("La copia de seguridad de %1 ha quedado vacía").arg(database));
        replaceFile(part, backupFile);
    } catch (...) {
        removeQuietly(part);
        throw;
    }
}

void Services::restore(const QString& backupFile, const QString& database, RestoreMode mode) {
    if (!QFileInfo::exists(backupFile))
        throw Error(QString("No existe la copia de seguridad %1").arg(backupFile));
    const QString failure = QString("No se pudo restaurar %1 en %2").arg(backupFile, database);
    if (mode == RestoreMode::Create) {
        run("gbak", {"-c", operand(backupFile), operand(database)}, failure);
    } else if (DatabaseLocation::parse(database).embedded()) {
        restoreBeside(backupFile, database);
    } else {
        // On a server the file cannot be swapped from here: the tool replaces it itself.
        run("gbak", {"-rep", operand(backupFile), operand(database)}, failure);
    }
}

void Services::restoreBeside(const QString& backupFile, const QString& database) {
    const QString fresh = besideName(database, "restaurando");
    try {
        // The fresh copy is created with -c under its random name, so the existing database is
        // untouched if gbak fails.
        run("gbak", {"-c", operand(backupFile), operand(fresh)},
            QString("No se pudo restaurar %1 en %2").arg(backupFile, database));
        // A database that does not exist yet is simply moved into place.
        if (QFileInfo::exists(database)) {
            // As gbak -rep does, refuse to replace a database someone is using.
            Attachment db;
            // The check connects with the same credentials the tools get.
            db.setDatabaseName(database);
            db.setCredentials(credentials_.user, credentials_.password);
            db.connect();
            qint64 others = 0;
            {
                Transaction t(&db);
                Statement s(&db, &t);
                // Only user attachments other than this one are counted; those with
                // mon$system_flag set are left out, so engine-internal attachments do not block
                // the swap.
                s.setSql("select count(*) from mon$attachments "
                         "where mon$attachment_id <> current_connection and mon$system_flag = 0");
                s.execQuery();
                others = s.field(0).asInt64();
                s.close();
                t.commit();
            }
            // The connection is closed before the rename, so this program no longer holds the file
            // being replaced.
            db.disconnect();
            if (others > 0)
                throw Error(QString("No se puede reemplazar %1: la base de datos está en uso").arg(database));
        }
        replaceFile(fresh, database);
    } catch (...) {
        removeQuietly(fresh);
        throw;
    }
}

ValidationResult Services::validate(const QString& database) {
    // The runner is called directly: a failed exit whose output mentions "validation error" is
    // returned as a report, and only a failure without that text throws.
    const ToolCall c = call("gfix", {"-v", "-full", operand(database)});
    const ToolResult r = runner_ ? runner_(c) : runProcess(c);
    ValidationResult v;
    v.report = r.output;
    const bool foundErrors = r.output.contains("validation error", Qt::CaseInsensitive);
    if (!foundErrors && (r.timedOut || r.crashed || r.exitCode != 0))
        throw Error(QString("No se pudo validar %1.\ngfix %2").arg(database, describe(r)));
    // clean also needs the word "error" to appear nowhere in the output, in any case, so any error
    // line makes the report not clean.
    v.clean = !foundErrors && !r.output.contains("error", Qt::CaseInsensitive);
    return v;
}

void Services::sweep(const QString& database) {
    run("gfix", {"-sweep", operand(database)}, QString("No se pudo limpiar %1").arg(database));
}

void Services::shutdown(const QString& database, int forceSeconds) {
    run("gfix", {"-shut", "full", "-force", QString::number(forceSeconds), operand(database)},
        QString("No se pudo cerrar %1").arg(database));
}

void Services::bringOnline(const QString& database) {
    run("gfix", {"-online", operand(database)}, QString("No se pudo abrir %1").arg(database));
}

QString Services::gfix(const QStringList& switches, const QString& database) {
    // The switches are copied and the database comes last, after operand() guards it against a
    // leading '-'.
    return run("gfix", QStringList(switches) << operand(database),
               QString("gfix %1 ha fallado en %2").arg(switches.join(' '), database));
}

}  // namespace fb
