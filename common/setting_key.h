#pragma once
// One key of the settings file as the key table (common/setting_keys.h) declares it: its
// section, name, the value a reader takes when the key is missing, and the kind of value it holds.
// The kind is the key's type, Key<SettingKind::Seconds> and so on, so that a reader of another
// kind (common/setting_reader.h) does not take it: reading HistoryOn as twips does not build.

#include "common/setting_kind.h"

#include <QString>
#include <optional>

namespace tickwin::common {

// What every key has, whatever its kind: what listings, look-ups, checks and writes need.
struct SettingKey {
    const char* section;
    // A key name holding "%1" is a family: "%1" stands for a number from first to last (MEIGARA1
    // to MEIGARA8), or, when last is 0, for a name the reader supplies (such as a stock code).
    const char16_t* key;
    // What a reader uses when the key is missing; nullptr when there is no default (the reader
    // keeps "not found").
    const char16_t* fallback;
    int min = 0; // Integer and Percentage: the accepted range; Seconds: the bounds, both left out
    int max = 0;
    int first = 0; // a numbered family: its numbers
    int last = 0;
    // A colour: what the first start writes, and what a colour that does not convert shows as.
    const char16_t* firstStart = nullptr;
    // The form of a value where it is more than its kind says, for listings.
    const char16_t* form = nullptr;
    // Set from the key's type by Key, never written in a table entry.
    SettingKind kind = SettingKind::Text;

    QString sectionName() const { return QString::fromLatin1(section); }
    // The key's name; a family's member for part. The one maker of a member's name: a number
    // for a numbered family, and for a named one the code (common::StockCode).
    QString name(const QString& part = {}) const;
    QString name(int number) const { return name(QString::number(number)); }
    // The name with a family's member shown as the placeholder, for listings.
    QString pattern(const QString& placeholder) const;
    bool isFamily() const;
    // The member a name written in the file stands for, the name's case aside: "130A" for
    // HOLDING's "130a"; nothing where the name is not of this family (or the key is no family).
    std::optional<QString> memberOf(const QString& name) const;
    // "SECTION Key", as messages name a setting.
    QString label() const { return sectionName() + u' ' + name(); }
    bool hasFallback() const { return fallback != nullptr; }
    QString fallbackValue() const;
    QString firstStartValue() const { return QString::fromUtf16(firstStart); }
};

// A key of one kind.
template <SettingKind K> struct Key : SettingKey {
    static constexpr SettingKind kKind = K;
    constexpr explicit Key(const SettingKey& entry) : SettingKey(entry) { kind = K; }
};

using ColourKey = Key<SettingKind::Colour>;
using CheckKey = Key<SettingKind::CheckValue>;
using SecondsKey = Key<SettingKind::Seconds>;
using TwipsKey = Key<SettingKind::Twips>;
using PercentageKey = Key<SettingKind::Percentage>;
using IntegerKey = Key<SettingKind::Integer>;
using TextKey = Key<SettingKind::Text>;

// The key as its kind's type when it is of that kind, else nullptr: for code that holds a key it
// found by name (tickwin-cli config) and reads it as the program does.
template <SettingKind K> const Key<K>* AsKind(const SettingKey& key) {
    return key.kind == K ? static_cast<const Key<K>*>(&key) : nullptr;
}

} // namespace tickwin::common
