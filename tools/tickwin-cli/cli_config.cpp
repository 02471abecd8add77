// tickwin-cli config: the settings file from the command line.
#include "cli.h"

#include "common/conversions.h"
#include "common/profile_file.h"
#include "common/setting_keys.h"
#include "common/settings.h"

namespace tickwin::cli {
namespace {

// A value as it must be written in the file, so the listing shows what a reader compares; the
// empty text in quotes, so that it shows at all.
QString Shown(const QString& value) {
    return value.isEmpty() ? QStringLiteral("\"\"") : common::ProfileStoredText(value);
}

// What the program's reader of the key takes for the stored text and, when that is the key's
// default instead of the stored text, why.
struct Taken {
    QString value;
    QString why;
};

Taken ReaderTakes(const common::SettingKey& key, const QString& stored) {
    const QString fallback = key.fallbackValue();
    if (stored == common::kNotFound) {
        return {fallback, key.hasFallback() ? QStringLiteral("is not set; printed its default")
                                            : QStringLiteral("is not set and has no default")};
    }
    if (key.kind == common::SettingKind::Text && stored.isEmpty())
        return {fallback, QStringLiteral("is empty; printed its default")};
    if (key.kind == common::SettingKind::Integer) {
        const int value = common::IntegerSetting(key, stored);
        if (common::ToInt32(stored) != value)
            return {fallback,
                    QStringLiteral("is no whole number in its range; printed its default")};
        return {QString::number(value), {}};
    }
    return {stored, {}};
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
        const QString stored = common::ReadSetting(args[1], args[2], folder);
        const common::SettingKey* key = common::FindSettingKey(args[1], args[2]);
        const Taken taken = key ? ReaderTakes(*key, stored) : Taken{stored, {}};
        PrintLine(taken.value);
        if (!taken.why.isEmpty())
            PrintError(QStringLiteral("tickwin-cli: %1 %2 %3").arg(args[1], args[2], taken.why));
        return 0;
    }
    if (args.size() == 4 && args[0] == QLatin1String("set")) {
        // A value in quotes is written as given (doctor's fixes come so); any other reads back
        // exactly as typed, ends and all.
        const QString& value = args[3];
        common::WriteSetting(
            args[1], args[2],
            common::ProfileQuoted(value) ? value : common::ProfileStoredText(value), folder);
        return 0;
    }
    return Usage();
}

} // namespace tickwin::cli
