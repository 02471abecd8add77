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

Taken ReaderTakes(const common::Settings& settings, const common::SettingKey& key,
                  const QString& part) {
    const QString stored = settings.stored(key, part);
    const QString fallback = key.fallbackValue();
    if (stored == common::kNotFound) {
        return {fallback, key.hasFallback() ? QStringLiteral("is not set; printed its default")
                                            : QStringLiteral("is not set and has no default")};
    }
    if (key.kind == common::SettingKind::Text && stored.isEmpty())
        return {fallback, QStringLiteral("is empty; printed its default")};
    if (key.kind == common::SettingKind::Integer) {
        const int value = settings.integer(key);
        if (common::ToInt32(stored) != value)
            return {fallback,
                    QStringLiteral("is no whole number in its range; printed its default")};
        return {QString::number(value), {}};
    }
    return {stored, {}};
}

void PrintKey(const common::Settings& settings, const common::SettingKey& key, const QString& part,
              const QString& shownName) {
    const QString current = settings.stored(key, part);
    PrintLine(
        QStringList{key.sectionName(), shownName,
                    key.hasFallback() ? Shown(key.fallbackValue()) : QStringLiteral("(none)"),
                    current == common::kNotFound ? QStringLiteral("(not set)") : Shown(current)}
            .join(u'\t'));
}

// Section, key, default and current value, one line a key; a numbered family one line a member.
int ListKeys(const QString& folder) {
    const common::Settings settings(folder);
    for (const common::SettingKey* key : common::AllSettingKeys()) {
        if (key->last > 0) {
            for (int n = key->first; n <= key->last; ++n)
                PrintKey(settings, *key, QString::number(n), key->name(n));
        } else {
            const QString name = key->pattern(QStringLiteral("<name>"));
            PrintKey(settings, *key, name, name);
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
        // A key the program does not read holds nothing it would take.
        QString part;
        const common::SettingKey* key = common::FindSettingKey(args[1], args[2], &part);
        const Taken taken =
            key ? ReaderTakes(common::Settings(folder), *key, part) : Taken{common::kNotFound, {}};
        PrintLine(taken.value);
        if (!taken.why.isEmpty())
            PrintError(QStringLiteral("tickwin-cli: %1 %2 %3").arg(args[1], args[2], taken.why));
        return 0;
    }
    if (args.size() == 4 && args[0] == QLatin1String("set")) {
        // A value in quotes is written as given (doctor's fixes come so); any other reads back
        // exactly as typed, ends and all.
        QString part;
        const common::SettingKey* key = common::FindSettingKey(args[1], args[2], &part);
        if (!key)
            return Usage();
        const QString& value = args[3];
        common::WriteSetting(
            *key, common::ProfileQuoted(value) ? value : common::ProfileStoredText(value), folder,
            part);
        return 0;
    }
    return Usage();
}

} // namespace tickwin::cli
