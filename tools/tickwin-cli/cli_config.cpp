// tickwin-cli config: the settings file from the command line.
#include "cli.h"

#include "alerts/alert_store.h"
#include "common/conversions.h"
#include "common/profile_file.h"
#include "common/setting_checks.h"
#include "common/setting_keys.h"
#include "common/setting_lookup.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "holdings/holding.h"

#include <algorithm>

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
    if (const common::IntegerKey* integer = common::AsKind<common::SettingKind::Integer>(key)) {
        const int value = settings.integer(*integer);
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
    QStringList columns{key.sectionName(), shownName,
                        key.hasFallback() ? Shown(key.fallbackValue()) : QStringLiteral("(none)"),
                        current == common::kNotFound ? QStringLiteral("(not set)")
                                                     : Shown(current)};
    // HOLDING's limits are holdings/'s own, so its form is made there from them.
    if (key.kind == common::SettingKind::Holding)
        columns << holdings::HoldingListedForm();
    else if (key.form)
        columns << QString::fromUtf16(key.form);
    PrintLine(columns.join(u'\t'));
}

// Section, key, default and current value, one line a key; a numbered family one line a member.
int ListKeys(const QString& folder) {
    const common::Settings settings(folder);
    for (const common::SettingKey* key : common::AllSettingKeys()) {
        if (key->last > 0) {
            for (int n = key->first; n <= key->last; ++n)
                PrintKey(settings, *key, QString::number(n), key->name(n));
        } else {
            const QString name =
                key->pattern(key->kind == common::SettingKind::Holding ? QStringLiteral("<code>")
                                                                       : QStringLiteral("<name>"));
            PrintKey(settings, *key, name, name);
        }
    }
    return 0;
}

// The key's name as the file keeps it: an ALERT or HOLDING member is the code as the program
// keys it (130a is 130A). Refuses a section or key the table does not declare, and an ALERT or
// HOLDING member that is no stock code: gives nothing then. code receives an ALERT or HOLDING
// member's code.
const common::SettingKey* CheckKey(const QString& section, const QString& name, QString& part,
                                   std::optional<common::StockCode>& code) {
    const common::SettingKey* key = common::FindSettingKey(section, name, &part);
    if (!key) {
        Fail(kExitUsage, (common::IsSettingSection(section)
                              ? QStringLiteral("config: %1 has no key %2").arg(section, name)
                              : QStringLiteral("config: there is no section %1").arg(section)) +
                             QStringLiteral("; tickwin-cli config keys lists every key"));
        return nullptr;
    }
    if (key == &common::keys::Alert || key == &common::keys::Holding) {
        code = common::StockCode::FromText(part);
        if (!code) {
            Fail(kExitUsage,
                 QStringLiteral("config: %1 ").arg(key->sectionName()) + CodeProblem(name));
            return nullptr;
        }
        part = code->text();
    }
    return key;
}

} // namespace

int Config(const QStringList& args) {
    CommandLine line(
        QStringLiteral("config"),
        QStringLiteral("The settings file: path prints where it is, init writes what tickwin's "
                       "first\nstart writes (when there is no file yet), keys lists every key with "
                       "its\ndefault and current value, get prints what the program takes for a "
                       "key, set\nwrites one. A SECTION and KEY are those config keys lists.\n"
                       "HOLDING CODE takes SHARES COST in one argument: whole shares from 1 to\n"
                       "%1 (a minus for a short position) and the average cost of a share in\n"
                       "yen, above 0 and below %2, at most %3 decimals:\n"
                       "  tickwin-cli config set HOLDING 7203 \"100 2450.5\"")
            .arg(holdings::kMaxShares)
            .arg(holdings::kCostBelow)
            .arg(holdings::kCostPlaces));
    // A value may start with a dash (a colour such as -2147483633).
    line.takeRestAsArguments();
    if (const std::optional<int> end = line.parse(args))
        return *end;
    QStringList words = line.positional();
    const QString what = words.isEmpty() ? QString() : words.takeFirst();
    // What each subcommand takes after its name.
    const std::pair<QLatin1StringView, qsizetype> forms[] = {{QLatin1StringView("path"), 0},
                                                             {QLatin1StringView("init"), 0},
                                                             {QLatin1StringView("keys"), 0},
                                                             {QLatin1StringView("get"), 2},
                                                             {QLatin1StringView("set"), 3}};
    const auto form = std::find_if(std::begin(forms), std::end(forms),
                                   [&](const auto& entry) { return entry.first == what; });
    if (form == std::end(forms))
        return line.refuse(what.isEmpty() ? QStringLiteral("path, init, keys, get or set is needed")
                                          : QStringLiteral("%1 is none of path, init, keys, get "
                                                           "and set")
                                                .arg(what));
    // The rest are read as arguments, so "config set --help" asks here.
    if (words == QStringList{QStringLiteral("--help")} ||
        words == QStringList{QStringLiteral("-h")}) {
        PrintLine(line.helpText().chopped(line.helpText().endsWith(u'\n') ? 1 : 0));
        return 0;
    }
    if (words.size() != form->second)
        return line.refuse(QStringLiteral("%1 takes %2 arguments, not %3")
                               .arg(what)
                               .arg(form->second)
                               .arg(words.size()));

    const QString folder = common::GetWindowsFolder();
    if (what == QLatin1String("path")) {
        PrintLine(common::SettingsFilePath(folder));
        return 0;
    }
    if (what == QLatin1String("init")) {
        // What tickwin's first start writes, so a prepared file still starts from it.
        common::InitialiseOnFirstStart(folder);
        return 0;
    }
    if (what == QLatin1String("keys"))
        return ListKeys(folder);
    const QString& section = words[0];
    QString part;
    std::optional<common::StockCode> code;
    const common::SettingKey* key = CheckKey(section, words[1], part, code);
    if (!key)
        return kExitUsage;
    if (what == QLatin1String("get")) {
        if (key == &common::keys::Alert && code) {
            // As the quote list reads it: a limit kept under the code's number still counts.
            QString keyRead;
            const QString text = alerts::ReadAlertText(*code, folder, &keyRead);
            if (!keyRead.isEmpty() && keyRead != key->name(part)) {
                PrintLine(text);
                Note(QStringLiteral("%1 %2 is not set; printed the value of the old key %3 %4")
                         .arg(section, words[1], key->sectionName(), keyRead));
                return 0;
            }
        }
        const Taken taken = ReaderTakes(common::Settings(folder), *key, part);
        PrintLine(taken.value);
        if (!taken.why.isEmpty())
            Note(QStringLiteral("%1 %2 %3").arg(section, words[1], taken.why));
        return 0;
    }
    // A value in quotes is written as given (doctor's fixes come so); any other reads back
    // exactly as typed, ends and all.
    const QString& value = words[2];
    const bool quoted = common::ProfileQuoted(value);
    // Checked as the readers will see it: a read takes the quotes off.
    const QString problem =
        common::ValueProblem(*key, quoted ? value.mid(1, value.size() - 2) : value, part);
    if (!problem.isEmpty())
        return Fail(kExitUsage, QStringLiteral("config: ") + problem);
    common::WriteSetting(*key, quoted ? value : common::ProfileStoredText(value), folder, part);
    return 0;
}

} // namespace tickwin::cli
