#pragma once
// Shared pieces of tickwin-cli: exit codes, output lines, the usage text and the commands.

#include <QString>
#include <QStringList>

namespace tickwin::cli {

constexpr int kExitUsage = 2;
constexpr int kExitLoginEnded = 3;

// Prints the usage to standard error and gives kExitUsage.
int Usage();
// One line of UTF-8 on standard output, flushed at once (scripts read it as it comes).
void PrintLine(const QString& text);
// One line from standard input, without its line end; the copy read is wiped.
QString ReadPasswordLine();

int Config(const QStringList& args);
int Quote(QStringList args);
int Watch(QStringList args);
int History(QStringList args);

} // namespace tickwin::cli
