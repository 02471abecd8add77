// tickwin-cli: reads quotes and the settings file from the command line, with the program's code.
#include "cli.h"

#include "common/messages.h"
#include "common/no_core_dumps.h"
#include "common/program_end.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tickwin;

int main(int argc, char** argv) {
    // A core dump could hold the password of a login.
    common::DisableCoreDumps();

    QCoreApplication app(argc, argv);
    common::SetMessageHandler([](const QString& text, common::MessageIcon) {
        const QByteArray bytes = text.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    });
    common::SetEndProgramHandler([] {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(cli::kExitLoginEnded);
    });

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return cli::Usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("help") || command == QLatin1String("--help") ||
        command == QLatin1String("-h")) {
        const QByteArray usage = cli::UsageText().toUtf8();
        std::fwrite(usage.constData(), 1, size_t(usage.size()), stdout);
        return 0;
    }
    if (command == QLatin1String("--version")) {
        cli::PrintLine(QStringLiteral("tickwin-cli " TICKWIN_VERSION));
        return 0;
    }
    if (command == QLatin1String("config"))
        return cli::Config(args);
    if (command == QLatin1String("quote"))
        return cli::Quote(args);
    if (command == QLatin1String("watch"))
        return cli::Watch(args);
    if (command == QLatin1String("history"))
        return cli::History(args);
    if (command == QLatin1String("elements"))
        return cli::Elements(args);
    if (command == QLatin1String("doctor"))
        return cli::Doctor(args);
    return cli::Usage();
}
