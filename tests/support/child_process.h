#pragma once
// A program run to its end as a test runs one: its exit code and what it printed. A child that
// did not start, was killed by a signal or outlived its time reads as exit code -1, so that a
// crash can never pass for an exit code a test expects (a signal's number is not an exit code).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tickwin::testing {

struct ChildRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// input is written to the child's standard input, which is then closed.
ChildRun RunChild(const QString& program, const QStringList& args, const QByteArray& input = {},
                  int timeoutMs = 60000);

// tickwin-cli of this build (TICKWIN_CLI); it inherits the test's XDG folders.
ChildRun RunCli(const QStringList& args, const QByteArray& input = {}, int timeoutMs = 60000);

} // namespace tickwin::testing
