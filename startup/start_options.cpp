/*
 * Turns the command line into a StartOptions and supplies the help text. Nothing here prints or
 * exits: parse() only reports an error, so acting on problem and on the flags is left to the
 * caller.
 */
#include "startup/start_options.h"

#include <QCommandLineParser>

namespace tickwin::startup {

StartOptions ReadStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption run(QStringLiteral("run"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({run, help, version});
    StartOptions options;
    if (!parser.parse(arguments)) {
        options.problem = parser.errorText();
        return options;
    }
    // Unlike a parse error, this does not return early: "tickwin --run 4755" sets problem to
    // "4755: tickwin takes no such argument" and run to true.
    if (!parser.positionalArguments().isEmpty())
        options.problem = QStringLiteral("%1: tickwin takes no such argument")
                              .arg(parser.positionalArguments().first());
    options.run = parser.isSet(run);
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    return options;
}

QString StartHelpText() {
    return QStringLiteral(
        "Usage: tickwin [--run]\n"
        "Opens the main window with the stored codes and, when one is kept in the desktop's\n"
        "keyring, the broker login.\n"
        "\n"
        "Options:\n"
        "  --run        runs as a click on the Run button would, once the main window shows\n"
        "  -h, --help   shows this help\n"
        "  --version    shows the version\n");
}

} // namespace tickwin::startup
