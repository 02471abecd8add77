// tickwin-cli config: the settings file from the command line.
#include "cli.h"

#include "common/setting_keys.h"
#include "common/settings.h"

namespace tickwin::cli {
namespace {

// A value as it would be written in the file: quoted when its ends are spaces or it is empty,
// so the listing shows what a reader compares.
QString Shown(const QString& value) {
    if (value.isEmpty() || value.front().isSpace() || value.back().isSpace())
        return u'"' + value + u'"';
    return value;
}

void PrintKey(const common::SettingKey& key, const QString& part, const QString& folder) {
    const QString current = common::ReadSetting(key, folder, part);
    PrintLine(
        QStringList{key.sectionName(), key.name(part),
                    key.hasFallback() ? Shown(key.fallbackValue()) : QStringLiteral("(none)"),
                    current == common::kNotFound ? QStringLiteral("(not set)") : Shown(current)}
            .join(u'\t'));
}

// Section, key, default and current value, one line a key; a numbered family one line a member.
int ListKeys(const QString& folder) {
    for (const common::SettingKey* key : common::AllSettingKeys()) {
        if (key->last > 0) {
            for (int n = key->first; n <= key->last; ++n)
                PrintKey(*key, QString::number(n), folder);
        } else {
            PrintKey(*key, QStringLiteral("<name>"), folder);
        }
    }
    return 0;
}

} // namespace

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
    if (args.size() == 1 && args[0] == QLatin1String("keys"))
        return ListKeys(folder);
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
