// tickwin-cli config: the settings file from the command line.
#include "cli.h"

#include "common/settings.h"

namespace tickwin::cli {

int Config(const QStringList& args) {
    const QString folder = common::GetWindowsFolder();
    if (args.size() == 1 && args[0] == QLatin1String("path")) {
        PrintLine(common::SettingsFilePath(folder));
        return 0;
    }
    if (args.size() == 1 && args[0] == QLatin1String("init")) {
        // What tickwin's first start writes, so a prepared file still starts from it.
        common::InitialiseOnFirstStart(folder);
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("get")) {
        PrintLine(common::ReadSetting(args[1], args[2], folder));
        return 0;
    }
    if (args.size() == 4 && args[0] == QLatin1String("set")) {
        common::WriteSetting(args[1], args[2], args[3], folder);
        return 0;
    }
    return Usage();
}

} // namespace tickwin::cli
