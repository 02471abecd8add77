// tickwin-cli autostart: the entry that starts tickwin --run with the desktop.
#include "cli.h"

#include "startup/autostart_entry.h"

namespace tickwin::cli {

int Autostart(const QStringList& args) {
    CommandLine line(QStringLiteral("autostart"),
                     QStringLiteral("on: writes the desktop's autostart entry that starts tickwin "
                                    "--run; off: removes\nit; status: tells what is there. An "
                                    "entry edited or disabled by hand is left as it is."));
    if (const std::optional<int> end = line.parse(args))
        return *end;
    const QStringList words = line.positional();
    const QString word = words.value(0);
    if (words.size() != 1 || (word != QLatin1String("on") && word != QLatin1String("off") &&
                              word != QLatin1String("status")))
        return line.refuse(QStringLiteral("one of on, off or status is needed"));
    const QString folder = startup::DesktopAutostartFolder();
    const QString file = startup::AutostartFile(folder);
    if (word == QLatin1String("status")) {
        PrintLine(QStringLiteral("%1: %2").arg(
            file, startup::AutostartWords(startup::AutostartEntryIn(folder))));
        return 0;
    }
    switch (startup::SwitchAutostart(word == QLatin1String("on"), folder)) {
    case startup::AutostartSwitch::Switched:
    case startup::AutostartSwitch::AlreadySo:
        PrintLine(QStringLiteral("%1: %2").arg(
            file, startup::AutostartWords(startup::AutostartEntryIn(folder))));
        return 0;
    case startup::AutostartSwitch::LeftAsIs:
        return Fail(kExitLeftAsIs,
                    QStringLiteral("%1: %2; left as it is")
                        .arg(file, startup::AutostartWords(startup::AutostartEntryIn(folder))));
    case startup::AutostartSwitch::Failed:
        return Fail(1, QStringLiteral("%1: could not be changed").arg(file));
    }
    return 1;
}

} // namespace tickwin::cli
