#pragma once
// Every key of the settings file, declared once: its section, name, the value a reader takes
// when the key is missing, and the kind of value it holds; and the one way to read and write a
// setting, through those keys. No reader spells a section or key name or a default of its own.

#include "common/settings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace tickwin::common {

enum class SettingKind {
    Colour,     // signed decimal Windows colour
    CheckValue, // "0" or "1"
    Seconds,    // a number of seconds, as typed; above min and below max when max is set
    Twips,      // single-precision number of twips
    Percentage, // as typed; a reader of the number takes it within [min, max]
    StockCode,  // four digits or a letter code (common/stock_code.h), as typed
    Host,       // host[:port]
    File,       // a path
    Integer,    // a whole number within [min, max]
    Text,       // compared exactly as written
    AlertRule,  // alert limits of one code, as in alerts/alert_rule.h
    Sessions,   // trading sessions of a day, as in common/market_values.h
    DateList,   // dates YYYY-MM-DD separated by commas
    Holding,    // shares and average cost of one code, as in holdings/holding.h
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
    int min = 0; // Integer and Percentage: the accepted range; Seconds: the bounds, both left out
    int max = 0;
    int first = 0; // a numbered family: its numbers
    int last = 0;
    // A colour: what the first start writes, and what a colour that does not convert shows as.
    const char16_t* firstStart = nullptr;
    // The form of a value where it is more than its kind says, for listings.
    const char16_t* form = nullptr;

    QString sectionName() const { return QString::fromLatin1(section); }
    // The key's name; a family's member for part. The one maker of a member's name: a number
    // for a numbered family, and for a named one the code (common::StockCode).
    QString name(const QString& part = {}) const;
    QString name(int number) const { return name(QString::number(number)); }
    // The name with a family's member shown as the placeholder, for listings.
    QString pattern(const QString& placeholder) const;
    bool isFamily() const;
    // "SECTION Key", as messages name a setting.
    QString label() const { return sectionName() + u' ' + name(); }
    bool hasFallback() const { return fallback != nullptr; }
    QString fallbackValue() const;
    QString firstStartValue() const { return QString::fromUtf16(firstStart); }
};

// The names of the keys, in the order the settings file presents them: USER, DEFAULT, MEIGARA,
// BROKER, ALERT, MARKET, HOLDING. Each is defined, and listed in AllSettingKeys(), by
// setting_keys.cpp.
// clang-format off
#define TICKWIN_SETTING_KEY_NAMES(KEY)                                                            \
    /* USER */                                                                                    \
    KEY(BackColor) KEY(FontColor) KEY(NLabelColor) KEY(GLabelColor) KEY(SleepTime)                \
    KEY(ViewDekidaka) KEY(FormView) KEY(SubFormTop) KEY(SubFormLeft) KEY(ToukaSyoriOn)            \
    KEY(ToukaSyoriRitu)                                                                           \
    /* USER, beyond the design: "1" keeps a history file of every good read */                   \
    KEY(HistoryOn)                                                                                \
    /* DEFAULT: the factory colours */                                                            \
    KEY(DefaultBackColor) KEY(DefaultFontColor) KEY(DefaultNLabelColor) KEY(DefaultGLabelColor)   \
    /* MEIGARA: MEIGARA1 to MEIGARA8 */                                                           \
    KEY(Meigara)                                                                                  \
    /* BROKER: where the gateway is, and the layout of its pages */                               \
    KEY(Host) KEY(CaFile) KEY(PageTimeout) KEY(NameElement) KEY(NameElementLoggedIn)              \
    KEY(PriceLabel) KEY(ChangeLabel) KEY(VolumeLabel) KEY(DelayNotice) KEY(QuoteFormIndex)        \
    KEY(LoginFormIndex) KEY(MaintenanceBelow) KEY(LoggedInFrom) KEY(UserIdField)                  \
    KEY(PasswordField)                                                                            \
    /* ALERT: one key a stock code, its alert limits; a missing key means no alert */             \
    KEY(Alert)                                                                                    \
    /* MARKET: the exchange's hours and days where they differ from the built-in calendar, and */ \
    /* whether the cycle rests outside them */                                                    \
    KEY(Sessions) KEY(ClosedDays) KEY(OpenDays) KEY(QuietOutsideHours)                            \
    /* HOLDING: one key a stock code, its shares and cost; a missing key means no holding */      \
    KEY(Holding)
// clang-format on

namespace keys {
#define TICKWIN_DECLARE_SETTING_KEY(name) extern const SettingKey name;
TICKWIN_SETTING_KEY_NAMES(TICKWIN_DECLARE_SETTING_KEY)
#undef TICKWIN_DECLARE_SETTING_KEY
} // namespace keys

// Every key in the order the settings file presents them.
std::span<const SettingKey* const> AllSettingKeys();
// The entry of that section and key name (a family's member finds its family, and part, when
// given, receives the member); nullptr when the program uses no such key. Names match without
// regard to ASCII case, as in the file.
const SettingKey* FindSettingKey(const QString& section, const QString& key,
                                 QString* part = nullptr);
// A short word for the kind, for listings.
QString KindName(SettingKind kind);

// Checking a value before it is written, one check a kind, so that a new key of a known kind is
// checked with no code of its own.
//
// A kind's check gives nothing when the key's readers take the value as it reads back, and
// otherwise the form they take ("0 or 1"), which ValueProblem puts in a sentence naming the key.
using FormCheck = QString (*)(const SettingKey& key, const QString& value);
// A kind whose reader lives above common/ (Host in broker/, AlertRule in alerts/, Holding in
// holdings/) is checked by a function of that folder, next to the reader, so the two cannot part:
// the folder declares it (as broker/gateway.h declares HostForm) and the program that writes
// settings lists it, one
// KindCheck a kind, in the table it passes to ValueProblem (tickwin-cli: kChecksAbove in
// tools/tickwin-cli/cli_config.cpp). A new kind adds its enumerator above, its case in
// ValueProblem's switch (the compiler asks for it) and, when its reader lives above common/, its
// check and its row in that table.
struct KindCheck {
    SettingKind kind;
    FormCheck form;
};
// The problem of storing value (as it reads back) under the key, for a family the member part:
// "USER SleepTime takes a number of seconds, such as 120 or 1.5, not \"abc\"". Empty when the
// key's readers take it. A kind checked above common/ without its row in checksAbove is refused.
QString ValueProblem(const SettingKey& key, const QString& value,
                     std::span<const KindCheck> checksAbove = {}, const QString& part = {});

// The settings file as read once; every read of a setting goes through it. Each reader takes a
// key of the table (and for a family its member: a MEIGARA box number, an ALERT code as typed)
// and gives the value as the key's kind reads it, the table's default where the key is missing
// or its text does not fit. A reader of several keys reads the file once:
//     const common::Settings settings(folder);
//     const int element = settings.integer(common::keys::NameElement);
class Settings {
public:
    explicit Settings(const QString& folder);

    // The stored text, or "not found" where the key is missing: for showing what the file holds.
    QString stored(const SettingKey& key, const QString& part = {}) const;
    // The stored text, or the default where the key is missing ("not found" for a key without
    // one). A Text key's empty value reads as the default too: an empty label would match every
    // empty element.
    QString text(const SettingKey& key, const QString& part = {}) const;
    // The members stored of a family named by the reader (the codes of HOLDING), in file order.
    QStringList members(const SettingKey& family) const;
    // An Integer key: a whole number within the key's range, else the default.
    int integer(const SettingKey& key) const;
    // A check value as an option: on when the text, the default where the key is missing, is
    // "1"; anything else is off.
    bool isOn(const SettingKey& key) const;
    // A check value as a check box shows it: 0, 1 or 2 (grey) as the program converts numbers;
    // any other text gives the default.
    int checkState(const SettingKey& key) const;
    // A Seconds key in whole seconds, rounded; a number beyond the 32-bit range gives the nearest
    // end of it, a text that is no number the default.
    qint32 wholeSeconds(const SettingKey& key) const;
    // A Twips key: the stored place, rounded, even off the screen (only kept clear of integer
    // overflow); the default where it does not convert.
    int twips(const SettingKey& key) const;

private:
    QByteArray m_file;
};

// A Percentage key's value for a text typed in a box: a whole number within the key's range,
// else the default.
qint16 PercentageValue(const SettingKey& key, const QString& text);

// One write of a batch for WriteSettings; made by Entry.
struct SettingWrite {
    const SettingKey* key;
    QString part;
    QString value;
};
SettingWrite Entry(const SettingKey& key, const QString& value, const QString& part = {});
// Leaves the file as WriteSetting for each, in order, would (a value it refuses is left out), but
// replaces and syncs the file once: a save of many values waits for one sync, not one each, and
// a crash keeps all of them or none.
void WriteSettings(const QList<SettingWrite>& writes, const QString& folder);
// Stores the value; failures are silent, as the callers ignore them.
void WriteSetting(const SettingKey& key, const QString& value, const QString& folder,
                  const QString& part = {});

} // namespace tickwin::common
