// tickwin-cli: reads quotes and the settings file from the command line, with the program's code.
#include "cli.h"

#include "common/messages.h"
#include "common/no_core_dumps.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace tickwin;

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList& args);
};

constexpr Command kCommands[] = {
    {"quote", cli::Quote},         {"watch", cli::Watch},   {"history", cli::History},
    {"elements", cli::Elements},   {"doctor", cli::Doctor}, {"config", cli::Config},
    {"holdings", cli::Holdings},   {"market", cli::Market}, {"login", cli::Login},
    {"autostart", cli::Autostart}, {"chart", cli::Chart},
};

// The command's own arguments go to the command, which reads them with a parser of its own.
int RunCommand(const QString& name, const QStringList& args) {
    for (const Command& command : kCommands) {
        if (name == QLatin1String(command.name))
            return command.run(args);
    }
    return cli::RefuseCommandLine(QStringLiteral("%1: no such command").arg(name));
}

} // namespace

int main(int argc, char** argv) {
    // A core dump could hold the password of a login.
    common::DisableCoreDumps();

    // The chart draws text, which needs a GUI application: one without a display, whatever the
    // session offers, so that it draws the same picture everywhere.
    const bool drawing = argc > 1 && std::strcmp(argv[1], "chart") == 0;
    std::vector<char*> drawingArgs(argv, argv + argc);
    char platformOption[] = "-platform";
    char platformName[] = "offscreen";
    drawingArgs.insert(drawingArgs.begin() + 1, {platformOption, platformName});
    int drawingCount = int(drawingArgs.size());
    const std::unique_ptr<QCoreApplication> application =
        drawing ? std::make_unique<QGuiApplication>(drawingCount, drawingArgs.data())
                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    common::SetMessageHandler([](const QString& text, common::MessageIcon) {
        const QByteArray bytes = text.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    });

    // Options before the command are the program's; from the command on, all is the command's.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version(QStringLiteral("version"), {});
    parser.addOptions({help, version});
    if (!parser.parse(app.arguments()))
        return cli::RefuseCommandLine(cli::ParseProblem(parser));
    QStringList args = parser.positionalArguments();
    const bool helpCommand = !args.isEmpty() && args.first() == QLatin1String("help");
    if (parser.isSet(help) || (helpCommand && args.size() == 1)) {
        const QByteArray usage = cli::UsageText().toUtf8();
        std::fwrite(usage.constData(), 1, size_t(usage.size()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        cli::PrintLine(QStringLiteral("tickwin-cli " TICKWIN_VERSION));
        return 0;
    }
    if (helpCommand && args.size() == 2)
        return RunCommand(args[1], {QStringLiteral("--help")});
    if (helpCommand)
        return cli::RefuseCommandLine(QStringLiteral("help: one COMMAND at most"));
    if (args.isEmpty())
        return cli::RefuseCommandLine(QStringLiteral("a command is needed"));
    const QString command = args.takeFirst();
    return RunCommand(command, args);
}
