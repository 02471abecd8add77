#pragma once
// Shared pieces of tickwin-cli: exit codes, output lines, the usage text and the commands.

#include "quotes/quote_read.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tickwin::cli {

constexpr int kExitUsage = 2;
constexpr int kExitLoginEnded = 3;
// doctor: a page-map value would make the reader right again (or something reads wrong).
constexpr int kExitFixProposed = 4;

// The usage, ending with a line feed.
QString UsageText();
// Prints the usage to standard error and gives kExitUsage.
int Usage();
// One line of UTF-8 on standard output, flushed at once (scripts read it as it comes).
void PrintLine(const QString& text);
// One line of UTF-8 on standard error.
void PrintError(const QString& text);
// One line from standard input, without its line end; the copy read is wiped.
QString ReadPasswordLine();
// Logs in with the ID and the password line of standard input; gives the login status. The
// password lives only in memory, is sent only to the gateway and never printed.
QString LoginWithPasswordFromInput(const QString& loginId);
// A stock code as the Run command takes it: four bytes wide, all digits. Prints the reason and
// gives false otherwise.
bool CheckCode(QString& code);

// Takes --raw and --captions out of args: the shape of the reads to print, Values when neither
// is given; nothing when both are.
std::optional<quotes::ReadShape> TakeShape(QStringList& args);

int Config(const QStringList& args);
int Quote(QStringList args);
int Watch(QStringList args);
int History(QStringList args);
int Elements(QStringList args);
int Doctor(QStringList args);

} // namespace tickwin::cli
