#include "common/setting_keys.h"

#include "common/code_boxes.h"
#include "common/conversions.h"
#include "common/settings.h"

#ifndef TICKWIN_GATEWAY_HOST
#define TICKWIN_GATEWAY_HOST "127.0.0.1:8443"
#endif

namespace tickwin::common {

namespace keys {
namespace {
using K = SettingKind;
// Element numbers and counts within what a page can hold, form indices within what a page has.
constexpr int kMaxElements = 1000000;
constexpr int kMaxForms = 1000;
} // namespace

const SettingKey BackColor{"USER", u"BackColor", nullptr, K::Colour};
const SettingKey FontColor{"USER", u"FontColor", nullptr, K::Colour};
const SettingKey NLabelColor{"USER", u"NLabelColor", nullptr, K::Colour};
const SettingKey GLabelColor{"USER", u"GLabelColor", nullptr, K::Colour};
const SettingKey SleepTime{"USER", u"SleepTime", u"120", K::Seconds};
const SettingKey ViewDekidaka{"USER", u"ViewDekidaka", u"1", K::CheckValue};
const SettingKey FormView{"USER", u"FormView", u"1", K::CheckValue};
const SettingKey SubFormTop{"USER", u"SubForm_TOP", u"5940", K::Twips};
const SettingKey SubFormLeft{"USER", u"SubForm_LEFT", u"4065", K::Twips};
const SettingKey ToukaSyoriOn{"USER", u"ToukaSyori_ON", u"1", K::CheckValue};
const SettingKey ToukaSyoriRitu{"USER", u"ToukaSyori_Ritu", u"80", K::Percentage};
const SettingKey HistoryOn{"USER", u"HistoryOn", u"0", K::CheckValue};

const SettingKey DefaultBackColor{"DEFAULT", u"BackColor", nullptr, K::Colour};
const SettingKey DefaultFontColor{"DEFAULT", u"FontColor", nullptr, K::Colour};
const SettingKey DefaultNLabelColor{"DEFAULT", u"NLabelColor", nullptr, K::Colour};
const SettingKey DefaultGLabelColor{"DEFAULT", u"GLabelColor", nullptr, K::Colour};

// A missing code empties its box.
const SettingKey Meigara{"MEIGARA", u"MEIGARA%1", u"", K::StockCode, 0, 0, 1, kCodeBoxes};

const SettingKey Host{"BROKER", u"Host", u"" TICKWIN_GATEWAY_HOST, K::Host};
const SettingKey CaFile{"BROKER", u"CaFile", u"", K::File};
const SettingKey PageTimeout{"BROKER", u"PageTimeout", u"30", K::Seconds};
const SettingKey NameElement{"BROKER", u"NameElement", u"265", K::Integer, 0, kMaxElements};
const SettingKey NameElementLoggedIn{"BROKER",    u"NameElementLoggedIn", u"282", K::Integer, 0,
                                     kMaxElements};
const SettingKey PriceLabel{"BROKER", u"PriceLabel", u"現在値", K::Text};
const SettingKey ChangeLabel{"BROKER", u"ChangeLabel", u"前日比", K::Text};
const SettingKey VolumeLabel{"BROKER", u"VolumeLabel", u" 出来高", K::Text};
const SettingKey DelayNotice{"BROKER", u"DelayNotice", u"株価：20分ディレイ   ", K::Text};
const SettingKey QuoteFormIndex{"BROKER", u"QuoteFormIndex", u"1", K::Integer, 0, kMaxForms};
const SettingKey LoginFormIndex{"BROKER", u"LoginFormIndex", u"1", K::Integer, 0, kMaxForms};
const SettingKey MaintenanceBelow{"BROKER", u"MaintenanceBelow", u"60", K::Integer,
                                  0,        kMaxElements};
const SettingKey LoggedInFrom{"BROKER", u"LoggedInFrom", u"301", K::Integer, 1, kMaxElements};
const SettingKey UserIdField{"BROKER", u"UserIdField", u"user_id", K::Text};
const SettingKey PasswordField{"BROKER", u"PasswordField", u"user_password", K::Text};

// Named by the stock code: ALERT/4755.
const SettingKey Alert{"ALERT", u"%1", u"", K::AlertRule};

} // namespace keys

namespace {

const SettingKey* const kAll[] = {
    &keys::BackColor,
    &keys::FontColor,
    &keys::NLabelColor,
    &keys::GLabelColor,
    &keys::SleepTime,
    &keys::ViewDekidaka,
    &keys::FormView,
    &keys::SubFormTop,
    &keys::SubFormLeft,
    &keys::ToukaSyoriOn,
    &keys::ToukaSyoriRitu,
    &keys::HistoryOn,
    &keys::DefaultBackColor,
    &keys::DefaultFontColor,
    &keys::DefaultNLabelColor,
    &keys::DefaultGLabelColor,
    &keys::Meigara,
    &keys::Host,
    &keys::CaFile,
    &keys::PageTimeout,
    &keys::NameElement,
    &keys::NameElementLoggedIn,
    &keys::PriceLabel,
    &keys::ChangeLabel,
    &keys::VolumeLabel,
    &keys::DelayNotice,
    &keys::QuoteFormIndex,
    &keys::LoginFormIndex,
    &keys::MaintenanceBelow,
    &keys::LoggedInFrom,
    &keys::UserIdField,
    &keys::PasswordField,
    &keys::Alert,
};

const QString kPart = QStringLiteral("%1");

} // namespace

QString SettingKey::name(const QString& part) const {
    QString text = QString::fromUtf16(key);
    if (text.contains(kPart))
        text.replace(kPart, part);
    return text;
}

QString SettingKey::fallbackValue() const {
    return fallback ? QString::fromUtf16(fallback) : kNotFound;
}

std::span<const SettingKey* const> AllSettingKeys() {
    return kAll;
}

const SettingKey* FindSettingKey(const QString& section, const QString& key) {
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
        const QString part = key.mid(prefix.size(), key.size() - prefix.size() - suffix.size());
        if (entry->last == 0)
            return entry;
        bool ok = false;
        const int number = part.toInt(&ok);
        if (ok && QString::number(number) == part && number >= entry->first &&
            number <= entry->last)
            return entry;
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
    }
    return {};
}

QString ReadSetting(const SettingKey& key, const QString& folder, const QString& part) {
    return ReadSetting(key.sectionName(), key.name(part), folder);
}

QString ReadSettingOr(const SettingKey& key, const QString& folder, const QString& part) {
    const QString value = ReadSetting(key, folder, part);
    return value == kNotFound ? key.fallbackValue() : value;
}

SettingWrite Entry(const SettingKey& key, const QString& value, const QString& part) {
    return {key.sectionName(), key.name(part), value};
}

void WriteSetting(const SettingKey& key, const QString& value, const QString& folder,
                  const QString& part) {
    WriteSetting(key.sectionName(), key.name(part), value, folder);
}

QStringList ReadSettings(std::initializer_list<const SettingKey*> keys, const QString& folder) {
    QStringList names;
    for (const SettingKey* key : keys)
        names << key->name();
    return ReadSettings(keys.size() ? (*keys.begin())->sectionName() : QString(), names, folder);
}

QString SettingOr(const SettingKey& key, const QString& text) {
    return text == kNotFound ? key.fallbackValue() : text;
}

int IntegerSetting(const SettingKey& key, const QString& text) {
    const int designed = key.fallbackValue().toInt();
    if (text == kNotFound)
        return designed;
    const std::optional<qint32> value = ToInt32(text);
    return value && *value >= key.min && *value <= key.max ? *value : designed;
}

int ReadIntegerSetting(const SettingKey& key, const QString& folder) {
    return IntegerSetting(key, ReadSetting(key, folder));
}

QString TextSetting(const SettingKey& key, const QString& text) {
    return text == kNotFound || text.isEmpty() ? key.fallbackValue() : text;
}

QString ReadTextSetting(const SettingKey& key, const QString& folder) {
    return TextSetting(key, ReadSetting(key, folder));
}

} // namespace tickwin::common
