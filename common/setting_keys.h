#pragma once
// Every key of the settings file, declared once: its section, name, the value a reader takes
// when the key is missing, and the kind of value it holds. Readers name keys through this table
// instead of spelling strings and defaults of their own.

#include "common/settings.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

namespace tickwin::common {

enum class SettingKind {
    Colour,     // signed decimal Windows colour
    CheckValue, // "0" or "1"
    Seconds,    // a number of seconds, as typed
    Twips,      // single-precision number of twips
    Percentage, // as typed, unchecked
    StockCode,  // four digits or a letter code (common/stock_code.h), as typed
    Host,       // host[:port]
    File,       // a path
    Integer,    // a whole number within [min, max]
    Text,       // compared exactly as written
    AlertRule,  // alert limits of one code, as in alerts/alert_rule.h
};

struct SettingKey {
    const char* section;
    // A key name holding "%1" is a family: "%1" stands for a number from first to last (MEIGARA1
    // to MEIGARA8), or, when last is 0, for a name the reader supplies (such as a stock code).
    const char16_t* key;
    // What a reader uses when the key is missing; nullptr when there is no default (the reader
    // keeps "not found").
    const char16_t* fallback;
    SettingKind kind;
    int min = 0; // Integer: the accepted range
    int max = 0;
    int first = 0; // a numbered family: its numbers
    int last = 0;

    QString sectionName() const { return QString::fromLatin1(section); }
    // The key's name; a family's member for part.
    QString name(const QString& part = {}) const;
    QString name(int number) const { return name(QString::number(number)); }
    bool hasFallback() const { return fallback != nullptr; }
    QString fallbackValue() const;
};

namespace keys {
// USER
extern const SettingKey BackColor, FontColor, NLabelColor, GLabelColor;
extern const SettingKey SleepTime, ViewDekidaka, FormView, SubFormTop, SubFormLeft;
extern const SettingKey ToukaSyoriOn, ToukaSyoriRitu;
// USER, beyond the design: "1" keeps a history file of every good read
extern const SettingKey HistoryOn;
// DEFAULT: the factory colours
extern const SettingKey DefaultBackColor, DefaultFontColor, DefaultNLabelColor, DefaultGLabelColor;
// MEIGARA: MEIGARA1 to MEIGARA8
extern const SettingKey Meigara;
// BROKER: where the gateway is, and the layout of its pages
extern const SettingKey Host, CaFile, PageTimeout;
extern const SettingKey NameElement, NameElementLoggedIn, PriceLabel, ChangeLabel, VolumeLabel,
    DelayNotice, QuoteFormIndex, LoginFormIndex, MaintenanceBelow, LoggedInFrom, UserIdField,
    PasswordField;
// ALERT: one key a stock code, its alert limits; a missing key means no alert
extern const SettingKey Alert;
} // namespace keys

// Every key in the order the settings file presents them: USER, DEFAULT, MEIGARA, BROKER, ALERT.
std::span<const SettingKey* const> AllSettingKeys();
// The entry of that section and key name (a family's member finds its family); nullptr when the
// program uses no such key. Names match without regard to ASCII case, as in the file.
const SettingKey* FindSettingKey(const QString& section, const QString& key);
// A short word for the kind, for listings.
QString KindName(SettingKind kind);

// The stored text, or "not found".
QString ReadSetting(const SettingKey& key, const QString& folder, const QString& part = {});
// The stored text, or the key's fallback when it is missing ("not found" for a key without one).
QString ReadSettingOr(const SettingKey& key, const QString& folder, const QString& part = {});
// One write of a batch for WriteSettings.
SettingWrite Entry(const SettingKey& key, const QString& value, const QString& part = {});
void WriteSetting(const SettingKey& key, const QString& value, const QString& folder,
                  const QString& part = {});

// Keys of one section from one reading of the file, each the stored text or "not found".
QStringList ReadSettings(std::initializer_list<const SettingKey*> keys, const QString& folder);
// A text read for the key, or the key's fallback when it is "not found".
QString SettingOr(const SettingKey& key, const QString& text);
// An Integer key's value when it converts to a whole number within the key's range, else the
// fallback's.
int IntegerSetting(const SettingKey& key, const QString& text);
int ReadIntegerSetting(const SettingKey& key, const QString& folder);
// A Text key's value when it is not empty, else the fallback: an empty label would match every
// empty element.
QString TextSetting(const SettingKey& key, const QString& text);
QString ReadTextSetting(const SettingKey& key, const QString& folder);

} // namespace tickwin::common
