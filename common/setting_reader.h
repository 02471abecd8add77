#pragma once
// The settings file as read once, and every read of a setting: each reader takes a key of the
// table of its own kind (common/setting_keys.h) and gives the value as that kind reads it, the
// table's default where the key is missing or its text does not fit. A reader of several keys
// reads the file once:
//     const common::Settings settings(folder);
//     const int element = settings.integer(common::keys::NameElement);

#include "common/setting_key.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tickwin::common {

// The kinds read as the text they hold; a check value, a number of twips or a whole number is
// read by its own reader below.
template <SettingKind K>
concept TextKind =
    K != SettingKind::CheckValue&& K != SettingKind::Twips&& K != SettingKind::Integer;

class Settings {
public:
    // The bytes of a settings file read before (common/settings_follower.h).
    struct FileBytes {
        QByteArray bytes;
    };

    explicit Settings(const QString& folder);
    explicit Settings(FileBytes file);

    // The stored text, or "not found" where the key is missing: for showing what the file holds.
    QString stored(const SettingKey& key, const QString& part = {}) const;
    // The stored text, or the default where the key is missing ("not found" for a key without
    // one). A Text key's empty value reads as the default too: an empty label would match every
    // empty element.
    template <SettingKind K>
    requires TextKind<K> QString text(const Key<K>& key, const QString& part = {})
    const { return textOf(key, part); }
    // The members stored of a family named by the reader (the codes of HOLDING), in file order.
    QStringList members(const SettingKey& family) const;
    // A whole number within the key's range, else the default.
    int integer(const IntegerKey& key) const;
    // A check value as an option: on when the text, the default where the key is missing, is
    // "1"; anything else is off.
    bool isOn(const CheckKey& key) const;
    // A check value as a check box shows it: 0, 1 or 2 (grey) as the program converts numbers;
    // any other text gives the default.
    int checkState(const CheckKey& key) const;
    // In whole seconds, rounded; a number beyond the 32-bit range gives the nearest end of it, a
    // text that is no number the default.
    qint32 wholeSeconds(const SecondsKey& key) const;
    // The stored place, rounded, even off the screen (only kept clear of integer overflow); the
    // default where it does not convert.
    int twips(const TwipsKey& key) const;

private:
    QString textOf(const SettingKey& key, const QString& part) const;

    QByteArray m_file;
};

// The value for a text typed in a box: a whole number within the key's range, else the default.
qint16 PercentageValue(const PercentageKey& key, const QString& text);

} // namespace tickwin::common
