#include "common/setting_keys.h"

#include "common/code_boxes.h"
#include "common/codec.h"
#include "common/conversions.h"
#include "common/market_values.h"
#include "common/profile_file.h"
#include "common/settings.h"
#include "common/settings_file.h"
#include "common/stock_code.h"

#include <algorithm>
#include <optional>

#ifndef TICKWIN_GATEWAY_HOST
#define TICKWIN_GATEWAY_HOST "127.0.0.1:8443"
#endif

namespace tickwin::common {

namespace {

using K = SettingKind;
// Element numbers and counts within what a page can hold, form indices within what a page has.
constexpr int kMaxElements = 1000000;
constexpr int kMaxForms = 1000;

// The first start's colours, each written to USER and to DEFAULT.
constexpr const char16_t* kFirstBackColor = u"16744576";
constexpr const char16_t* kFirstFontColor = u"-2147483630";
constexpr const char16_t* kFirstNLabelColor = u"5633277";
constexpr const char16_t* kFirstGLabelColor = u"8893918";

constexpr SettingKey Colour(const char* section, const char16_t* key, const char16_t* first) {
    SettingKey entry{section, key, nullptr, K::Colour};
    entry.firstStart = first;
    return entry;
}

} // namespace

// Each key once: its name in keys:: and its entry. The definitions and the list of all keys are
// both made from these lines, so no key can be left out of the list.
#define TICKWIN_SETTING_KEYS(KEY)                                                                  \
    KEY(BackColor, Colour("USER", u"BackColor", kFirstBackColor))                                  \
    KEY(FontColor, Colour("USER", u"FontColor", kFirstFontColor))                                  \
    KEY(NLabelColor, Colour("USER", u"NLabelColor", kFirstNLabelColor))                            \
    KEY(GLabelColor, Colour("USER", u"GLabelColor", kFirstGLabelColor))                            \
    KEY(SleepTime, {"USER", u"SleepTime", u"120", K::Seconds})                                     \
    KEY(ViewDekidaka, {"USER", u"ViewDekidaka", u"1", K::CheckValue})                              \
    KEY(FormView, {"USER", u"FormView", u"1", K::CheckValue})                                      \
    KEY(SubFormTop, {"USER", u"SubForm_TOP", u"5940", K::Twips})                                   \
    KEY(SubFormLeft, {"USER", u"SubForm_LEFT", u"4065", K::Twips})                                 \
    KEY(ToukaSyoriOn, {"USER", u"ToukaSyori_ON", u"1", K::CheckValue})                             \
    KEY(ToukaSyoriRitu, {"USER", u"ToukaSyori_Ritu", u"80", K::Percentage, 0, 100})                \
    KEY(HistoryOn, {"USER", u"HistoryOn", u"0", K::CheckValue})                                    \
    KEY(DefaultBackColor, Colour("DEFAULT", u"BackColor", kFirstBackColor))                        \
    KEY(DefaultFontColor, Colour("DEFAULT", u"FontColor", kFirstFontColor))                        \
    KEY(DefaultNLabelColor, Colour("DEFAULT", u"NLabelColor", kFirstNLabelColor))                  \
    KEY(DefaultGLabelColor, Colour("DEFAULT", u"GLabelColor", kFirstGLabelColor))                  \
    /* A missing code empties its box. */                                                          \
    KEY(Meigara, {"MEIGARA", u"MEIGARA%1", u"", K::StockCode, 0, 0, 1, kCodeBoxes})                \
    KEY(Host, {"BROKER", u"Host", u"" TICKWIN_GATEWAY_HOST, K::Host})                              \
    KEY(CaFile, {"BROKER", u"CaFile", u"", K::File})                                               \
    /* In seconds and fractions, above 0 and below a day. */                                       \
    KEY(PageTimeout, {"BROKER", u"PageTimeout", u"30", K::Seconds, 0, 86400})                      \
    KEY(NameElement, {"BROKER", u"NameElement", u"265", K::Integer, 0, kMaxElements})              \
    KEY(NameElementLoggedIn,                                                                       \
        {"BROKER", u"NameElementLoggedIn", u"282", K::Integer, 0, kMaxElements})                   \
    KEY(PriceLabel, {"BROKER", u"PriceLabel", u"現在値", K::Text})                                 \
    KEY(ChangeLabel, {"BROKER", u"ChangeLabel", u"前日比", K::Text})                               \
    KEY(VolumeLabel, {"BROKER", u"VolumeLabel", u" 出来高", K::Text})                              \
    KEY(DelayNotice, {"BROKER", u"DelayNotice", u"株価：20分ディレイ   ", K::Text})                \
    KEY(QuoteFormIndex, {"BROKER", u"QuoteFormIndex", u"1", K::Integer, 0, kMaxForms})             \
    KEY(LoginFormIndex, {"BROKER", u"LoginFormIndex", u"1", K::Integer, 0, kMaxForms})             \
    KEY(MaintenanceBelow, {"BROKER", u"MaintenanceBelow", u"60", K::Integer, 0, kMaxElements})     \
    KEY(LoggedInFrom, {"BROKER", u"LoggedInFrom", u"301", K::Integer, 1, kMaxElements})            \
    KEY(UserIdField, {"BROKER", u"UserIdField", u"user_id", K::Text})                              \
    KEY(PasswordField, {"BROKER", u"PasswordField", u"user_password", K::Text})                    \
    /* Named by the stock code: ALERT/4755. */                                                     \
    KEY(Alert, {"ALERT", u"%1", u"", K::AlertRule})                                                \
    /* Absent: the built-in sessions, which depend on the date. */                                 \
    KEY(Sessions, {"MARKET", u"Sessions", nullptr, K::Sessions})                                   \
    KEY(ClosedDays, {"MARKET", u"ClosedDays", u"", K::DateList})                                   \
    KEY(OpenDays, {"MARKET", u"OpenDays", u"", K::DateList})                                       \
    KEY(QuietOutsideHours, {"MARKET", u"QuietOutsideHours", u"0", K::CheckValue})                  \
    /* Named by the canonical code: HOLDING/0123; its form and limits are those of holdings/. */   \
    KEY(Holding, {"HOLDING", u"%1", nullptr, K::Holding})

namespace keys {
#define TICKWIN_DEFINE_SETTING_KEY(name, ...) const SettingKey name = __VA_ARGS__;
TICKWIN_SETTING_KEYS(TICKWIN_DEFINE_SETTING_KEY)
#undef TICKWIN_DEFINE_SETTING_KEY
} // namespace keys

namespace {

const SettingKey* const kAll[] = {
#define TICKWIN_LIST_SETTING_KEY(name, ...) &keys::name,
    TICKWIN_SETTING_KEYS(TICKWIN_LIST_SETTING_KEY)
#undef TICKWIN_LIST_SETTING_KEY
};

const QString kPart = QStringLiteral("%1");

} // namespace

QString SettingKey::name(const QString& part) const {
    // A code's key is the code (common::StockCode), and a member that is none upper-cased, so
    // that a key written by hand in either case is found.
    if (!isFamily() || last != 0)
        return pattern(part);
    const QString member = part.trimmed();
    const std::optional<StockCode> code = StockCode::FromText(member);
    return pattern(code ? code->text() : member.toUpper());
}

QString SettingKey::pattern(const QString& placeholder) const {
    QString text = QString::fromUtf16(key);
    if (text.contains(kPart))
        text.replace(kPart, placeholder);
    return text;
}

bool SettingKey::isFamily() const {
    return QStringView(key).contains(kPart);
}

QString SettingKey::fallbackValue() const {
    return fallback ? QString::fromUtf16(fallback) : kNotFound;
}

std::span<const SettingKey* const> AllSettingKeys() {
    return kAll;
}

const SettingKey* FindSettingKey(const QString& section, const QString& key, QString* part) {
    for (const SettingKey* entry : kAll) {
        if (section.compare(entry->sectionName(), Qt::CaseInsensitive) != 0)
            continue;
        const QString pattern = QString::fromUtf16(entry->key);
        const qsizetype at = pattern.indexOf(kPart);
        if (at < 0) {
            if (key.compare(pattern, Qt::CaseInsensitive) == 0)
                return entry;
            continue;
        }
        const QString prefix = pattern.left(at);
        const QString suffix = pattern.mid(at + kPart.size());
        if (key.size() <= prefix.size() + suffix.size() ||
            !key.startsWith(prefix, Qt::CaseInsensitive) ||
            !key.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        const QString member = key.mid(prefix.size(), key.size() - prefix.size() - suffix.size());
        bool ok = false;
        const int number = member.toInt(&ok);
        if (entry->last == 0 || (ok && QString::number(number) == member &&
                                 number >= entry->first && number <= entry->last)) {
            if (part)
                *part = member;
            return entry;
        }
    }
    return nullptr;
}

QString KindName(SettingKind kind) {
    switch (kind) {
    case SettingKind::Colour:
        return QStringLiteral("colour");
    case SettingKind::CheckValue:
        return QStringLiteral("check");
    case SettingKind::Seconds:
        return QStringLiteral("seconds");
    case SettingKind::Twips:
        return QStringLiteral("twips");
    case SettingKind::Percentage:
        return QStringLiteral("percent");
    case SettingKind::StockCode:
        return QStringLiteral("code");
    case SettingKind::Host:
        return QStringLiteral("host");
    case SettingKind::File:
        return QStringLiteral("file");
    case SettingKind::Integer:
        return QStringLiteral("integer");
    case SettingKind::Text:
        return QStringLiteral("text");
    case SettingKind::AlertRule:
        return QStringLiteral("alert");
    case SettingKind::Sessions:
        return QStringLiteral("sessions");
    case SettingKind::DateList:
        return QStringLiteral("dates");
    case SettingKind::Holding:
        return QStringLiteral("holding");
    }
    return {};
}

namespace {

// The forms of the kinds whose readers live in common/; nothing for a kind checked above it.
std::optional<QString> FormInCommon(const SettingKey& key, const QString& value) {
    switch (key.kind) {
    case SettingKind::Colour:
        return ToInt32(value) ? QString()
                              : QStringLiteral("a colour as a whole number, such as 16744576 or "
                                               "-2147483630");
    case SettingKind::CheckValue:
        // Some readers take only "1" for on, others any number from 0 to 2.
        return value == u"0" || value == u"1" ? QString() : QStringLiteral("0 or 1");
    case SettingKind::Seconds: {
        const std::optional<float> seconds = ToSingle(value);
        if (key.max == 0)
            return IsNumericText(value) ? QString()
                                        : QStringLiteral("a number of seconds, such as 120 or 1.5");
        return seconds && *seconds > float(key.min) && *seconds < float(key.max)
                   ? QString()
                   : QStringLiteral("a number of seconds above %1 and below %2")
                         .arg(key.min)
                         .arg(key.max);
    }
    case SettingKind::Twips:
        return ToSingle(value) ? QString()
                               : QStringLiteral("a number of twips, such as 5940 or -120");
    case SettingKind::Percentage: {
        const std::optional<qint16> percent = ToInt16(value);
        return percent && *percent >= key.min && *percent <= key.max
                   ? QString()
                   : QStringLiteral("a whole number from %1 to %2").arg(key.min).arg(key.max);
    }
    case SettingKind::Integer: {
        const std::optional<qint32> number = ToInt32(value);
        return number && *number >= key.min && *number <= key.max
                   ? QString()
                   : QStringLiteral("a whole number from %1 to %2").arg(key.min).arg(key.max);
    }
    case SettingKind::StockCode:
        return value.isEmpty() || StockCode::FromText(value)
                   ? QString()
                   : QStringLiteral("a stock code (four digits such as 4755, or with a letter "
                                    "such as 130A) or nothing");
    case SettingKind::File: // a path, found or not when it is read
    case SettingKind::Text: // compared as written
        return QString();
    case SettingKind::Sessions: {
        const QString problem = SessionsProblem(value);
        return problem.isEmpty()
                   ? QString()
                   : QStringLiteral("sessions such as 09:00-11:30,12:30-15:30 (%1)").arg(problem);
    }
    case SettingKind::DateList: {
        const QString problem = DateListProblem(value);
        return problem.isEmpty()
                   ? QString()
                   : QStringLiteral("dates YYYY-MM-DD separated by commas (%1)").arg(problem);
    }
    case SettingKind::Host:
    case SettingKind::AlertRule:
    case SettingKind::Holding:
        break;
    }
    return std::nullopt;
}

} // namespace

QString ValueProblem(const SettingKey& key, const QString& value,
                     std::span<const KindCheck> checksAbove, const QString& part) {
    std::optional<QString> form = FormInCommon(key, value);
    if (!form) {
        const auto check =
            std::find_if(checksAbove.begin(), checksAbove.end(),
                         [&](const KindCheck& entry) { return entry.kind == key.kind; });
        form = check == checksAbove.end()
                   ? QStringLiteral("a value of kind %1, which this program cannot check")
                         .arg(KindName(key.kind))
                   : check->form(key, value);
    }
    if (form->isEmpty())
        return {};
    return QStringLiteral("%1 %2 takes %3, not \"%4\"")
        .arg(key.sectionName(), key.name(part), *form, value);
}

Settings::Settings(const QString& folder) : m_file(ReadSettingsFile(folder)) {}

QString Settings::stored(const SettingKey& key, const QString& part) const {
    return StoredSetting(m_file, key.sectionName(), key.name(part));
}

QString Settings::text(const SettingKey& key, const QString& part) const {
    const QString text = stored(key, part);
    if (text == kNotFound || (key.kind == SettingKind::Text && text.isEmpty()))
        return key.fallbackValue();
    return text;
}

QStringList Settings::members(const SettingKey& family) const {
    QStringList names;
    if (!family.isFamily() || family.last != 0)
        return names;
    const QString pattern = QString::fromUtf16(family.key);
    const qsizetype at = pattern.indexOf(kPart);
    const QString prefix = pattern.left(at);
    const QString suffix = pattern.mid(at + kPart.size());
    for (const QByteArray& key : ProfileKeys(m_file, ToCp932(family.sectionName()))) {
        const QString name = FromCp932(key);
        if (name.size() > prefix.size() + suffix.size() &&
            name.startsWith(prefix, Qt::CaseInsensitive) &&
            name.endsWith(suffix, Qt::CaseInsensitive))
            names << name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    }
    return names;
}

int Settings::integer(const SettingKey& key) const {
    const int designed = key.fallbackValue().toInt();
    const std::optional<qint32> value = ToInt32(text(key));
    return value && *value >= key.min && *value <= key.max ? *value : designed;
}

bool Settings::isOn(const SettingKey& key) const {
    return text(key) == QLatin1String("1");
}

int Settings::checkState(const SettingKey& key) const {
    const std::optional<qint16> value = ToInt16(text(key));
    return value && *value >= 0 && *value <= 2 ? *value : key.fallbackValue().toInt();
}

qint32 Settings::wholeSeconds(const SettingKey& key) const {
    return ToInt32Clamped(text(key)).value_or(key.fallbackValue().toInt());
}

int Settings::twips(const SettingKey& key) const {
    const std::optional<float> value = ToSingle(text(key));
    if (!value)
        return key.fallbackValue().toInt();
    return qRound(std::clamp(*value, -1.0e8f, 1.0e8f));
}

qint16 PercentageValue(const SettingKey& key, const QString& text) {
    const std::optional<qint16> percent = ToInt16(text);
    return percent && *percent >= key.min && *percent <= key.max
               ? *percent
               : qint16(key.fallbackValue().toInt());
}

SettingWrite Entry(const SettingKey& key, const QString& value, const QString& part) {
    return {&key, part, value};
}

void WriteSettings(const QList<SettingWrite>& writes, const QString& folder) {
    QList<RawSettingWrite> raw;
    raw.reserve(writes.size());
    for (const SettingWrite& write : writes)
        raw.append({write.key->sectionName(), write.key->name(write.part), write.value});
    WriteSettings(raw, folder);
}

void WriteSetting(const SettingKey& key, const QString& value, const QString& folder,
                  const QString& part) {
    WriteSettings({Entry(key, value, part)}, folder);
}

} // namespace tickwin::common
