#pragma once
// The program's own command line: --run, and --help and --version, which the manual page is
// made from. Without --run the program starts as it always has.

#include <QString>
#include <QStringList>

namespace tickwin::startup {

struct StartOptions {
    bool run = false; // the Run command as soon as the main window is shown
    bool help = false;
    bool version = false;
    QString problem; // an argument the program does not take; empty when all were read
};

// arguments as QCoreApplication::arguments() gives them, the program's name first.
StartOptions ReadStartOptions(const QStringList& arguments);
// The help, ending with a line feed.
QString StartHelpText();

} // namespace tickwin::startup
