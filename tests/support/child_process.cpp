/*
 * Runs a program with bounded waits and returns what it printed, with its exit code only if it
 * ended normally; otherwise the code stays -1 and err says why.
 */
#include "child_process.h"

#include <QProcess>

namespace tickwin::testing {

ChildRun RunChild(const QString& program, const QStringList& args, const QByteArray& input,
                  int timeoutMs) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return {-1, {}, program.toUtf8() + " did not start"};
    process.write(input);
    // The child sees end of input once the pending bytes are written; without this, one that reads
    // to the end would hang until the timeout.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(10000);
    }
    ChildRun run{-1, process.readAllStandardOutput(), process.readAllStandardError()};
    if (!finished)
        run.err +=
            "\n" + program.toUtf8() + " was killed after " + QByteArray::number(timeoutMs) + " ms";
    else if (process.exitStatus() == QProcess::CrashExit)
        run.err +=
            "\n" + program.toUtf8() + " ended by signal " + QByteArray::number(process.exitCode());
    else
        run.exitCode = process.exitCode();
    return run;
}

ChildRun RunCli(const QStringList& args, const QByteArray& input, int timeoutMs) {
    return RunChild(qEnvironmentVariable("TICKWIN_CLI"), args, input, timeoutMs);
}

} // namespace tickwin::testing
