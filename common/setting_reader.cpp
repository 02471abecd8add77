/*
 * Answers every read from the bytes taken at construction, so readers of one Settings agree and a
 * later write does not show. The typed readers get their text from textOf, which puts in the
 * default for a missing key, and turn to the default again when that text does not convert.
 */
#include "common/setting_reader.h"

#include "common/codec.h"
#include "common/conversions.h"
#include "common/profile_file.h"
#include "common/settings.h"
#include "common/settings_file.h"

#include <algorithm>
#include <optional>

namespace tickwin::common {

Settings::Settings(const QString& folder) : m_file(ReadSettingsFile(folder)) {}

Settings::Settings(FileBytes file) : m_file(std::move(file.bytes)) {}

QString Settings::stored(const SettingKey& key, const QString& part) const {
    return StoredSetting(m_file, key.sectionName(), key.name(part));
}

QString Settings::textOf(const SettingKey& key, const QString& part) const {
    const QString text = stored(key, part);
    // Only a Text key trades an empty value for its default here; other kinds pass it on empty.
    if (text == kNotFound || (key.kind == SettingKind::Text && text.isEmpty()))
        return key.fallbackValue();
    return text;
}

QStringList Settings::members(const SettingKey& family) const {
    QStringList names;
    // A plain key or a numbered family gives an empty list: only an open family's members have to
    // be discovered in the file.
    if (!family.isFamily() || family.last != 0)
        return names;
    for (const QByteArray& key : ProfileKeys(m_file, ToCp932(family.sectionName())))
        if (const std::optional<QString> member = family.memberOf(FromCp932(key)))
            names << *member;
    return names;
}

int Settings::integer(const IntegerKey& key) const {
    const int designed = key.fallbackValue().toInt();
    const std::optional<qint32> value = ToInt32(textOf(key, {}));
    // Out of range is not clamped: with a range of 1 to 5, a stored 9 gives the default, not 5.
    return value && *value >= key.min && *value <= key.max ? *value : designed;
}

bool Settings::isOn(const CheckKey& key) const {
    return textOf(key, {}) == QLatin1String("1");
}

int Settings::checkState(const CheckKey& key) const {
    const std::optional<qint16> value = ToInt16(textOf(key, {}));
    return value && *value >= 0 && *value <= 2 ? *value : key.fallbackValue().toInt();
}

qint32 Settings::wholeSeconds(const SecondsKey& key) const {
    return ToInt32Clamped(textOf(key, {})).value_or(key.fallbackValue().toInt());
}

int Settings::twips(const TwipsKey& key) const {
    const std::optional<float> value = ToSingle(textOf(key, {}));
    if (!value)
        return key.fallbackValue().toInt();
    // The clamp comes before qRound because a float beyond the int range cannot be converted: 3e9
    // comes back as 100000000.
    return qRound(std::clamp(*value, -1.0e8f, 1.0e8f));
}

qint16 PercentageValue(const PercentageKey& key, const QString& text) {
    const std::optional<qint16> percent = ToInt16(text);
    return percent && *percent >= key.min && *percent <= key.max
               ? *percent
               : qint16(key.fallbackValue().toInt());
}

} // namespace tickwin::common
