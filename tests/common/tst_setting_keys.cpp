// The key table: which names it knows, that it lists each key once, and how each reader takes a
// value: the table's default and range per kind, and a family's member by its one key name.

#include "common/setting_checks.h"
#include "common/setting_keys.h"
#include "common/setting_lookup.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "temp_settings.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>
#include <limits>

using namespace tickwin::common;
using tickwin::testing::TempSettings;

Q_DECLARE_METATYPE(const SettingKey*)

namespace {

// A reading of one key by the reader of its kind, as text for the comparison. A type of its own,
// since Qt asks a column's type for a name it can normalise, which a function type's is not.
struct Reading : std::function<QString(const Settings& settings)> {
    using function::function;
};

} // namespace

Q_DECLARE_METATYPE(Reading)

namespace {

// A key as the table lists it, whatever its kind, for a column of keys.
const SettingKey* Untyped(const SettingKey& key) {
    return &key;
}

template <SettingKind K> Reading Text(const Key<K>& key, const QString& part = {}) {
    return [&key, part](const Settings& settings) { return settings.text(key, part); };
}
Reading Integer(const IntegerKey& key) {
    return [&key](const Settings& settings) { return QString::number(settings.integer(key)); };
}
Reading IsOn(const CheckKey& key) {
    return [&key](const Settings& settings) {
        return settings.isOn(key) ? QStringLiteral("on") : QStringLiteral("off");
    };
}
Reading CheckState(const CheckKey& key) {
    return [&key](const Settings& settings) { return QString::number(settings.checkState(key)); };
}
Reading WholeSeconds(const SecondsKey& key) {
    return [&key](const Settings& settings) { return QString::number(settings.wholeSeconds(key)); };
}
Reading Twips(const TwipsKey& key) {
    return [&key](const Settings& settings) { return QString::number(settings.twips(key)); };
}

// Each reader takes only the keys of its kind: reading a check value as twips, or a number of
// twips as text, does not build.
template <typename KeyType>
concept ReadsAsTwips = requires(const Settings& settings, const KeyType& key) {
    settings.twips(key);
};
template <typename KeyType>
concept ReadsAsOption = requires(const Settings& settings, const KeyType& key) {
    settings.isOn(key);
};
template <typename KeyType>
concept ReadsAsText = requires(const Settings& settings, const KeyType& key) {
    settings.text(key);
};
template <typename KeyType>
concept ReadsAsInteger = requires(const Settings& settings, const KeyType& key) {
    settings.integer(key);
};
static_assert(ReadsAsTwips<decltype(keys::SubFormTop)>);
static_assert(!ReadsAsTwips<decltype(keys::HistoryOn)>);
static_assert(!ReadsAsTwips<SettingKey>);
static_assert(ReadsAsOption<decltype(keys::HistoryOn)>);
static_assert(!ReadsAsOption<decltype(keys::SleepTime)>);
static_assert(ReadsAsText<decltype(keys::SleepTime)>);
static_assert(!ReadsAsText<decltype(keys::SubFormLeft)>);
static_assert(!ReadsAsText<decltype(keys::FormView)>);
static_assert(ReadsAsInteger<decltype(keys::NameElement)>);
static_assert(!ReadsAsInteger<decltype(keys::PageTimeout)>);

} // namespace

class TestSettingKeys : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void memberNames_data();
    void memberNames();
    void memberWritesGoToTheCanonicalKey();
    void findKey_data();
    void findKey();
    void everyKeyListedOnce_data();
    void everyKeyListedOnce();
    void namesAreUnique();
    void valueProblem_data();
    void valueProblem();
};

// Each reader applies the table's default and range for its kind: the key's section in the file
// holds the line, or nothing for a missing key.
void TestSettingKeys::reads_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<QByteArray>("line"); // empty: the key is missing
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const SettingKey& key, const Reading& reading,
                        const QByteArray& line, const QString& expected) {
        QTest::newRow(name) << key.sectionName() << reading << line << expected;
    };
    // An Integer: a whole number within the key's range, else the default.
    row("integer missing", keys::NameElement, Integer(keys::NameElement), {}, "265");
    row("integer set", keys::NameElement, Integer(keys::NameElement), "NameElement=266", "266");
    row("integer, spaces around", keys::NameElement, Integer(keys::NameElement),
        "NameElement=  270 ", "270");
    row("integer rounded", keys::NameElement, Integer(keys::NameElement), "NameElement=270.5",
        "270");
    row("integer at the low end", keys::NameElement, Integer(keys::NameElement), "NameElement=0",
        "0");
    row("integer at the high end", keys::NameElement, Integer(keys::NameElement),
        "NameElement=1000000", "1000000");
    row("integer empty", keys::NameElement, Integer(keys::NameElement), "NameElement=", "265");
    row("integer no number", keys::NameElement, Integer(keys::NameElement), "NameElement=abc",
        "265");
    row("integer below the range", keys::NameElement, Integer(keys::NameElement), "NameElement=-1",
        "265");
    row("integer beyond any page", keys::NameElement, Integer(keys::NameElement),
        "NameElement=1000001", "265");
    row("integer beyond 32 bits", keys::NameElement, Integer(keys::NameElement),
        "NameElement=99999999999", "265");
    row("integer below a range from 1", keys::LoggedInFrom, Integer(keys::LoggedInFrom),
        "LoggedInFrom=0", "301");
    // A Text key: an empty value reads as the default too.
    row("text missing", keys::VolumeLabel, Text(keys::VolumeLabel), {}, QStringLiteral(u" 出来高"));
    // Unquoted, the profile rules trim the value: the leading space must be written quoted.
    row("text quoted", keys::VolumeLabel, Text(keys::VolumeLabel),
        "VolumeLabel=\" \x8f\x6f\x97\x88\x8d\x82\x81\x69\x8a\x94\x81\x6a\"",
        QStringLiteral(u" 出来高（株）"));
    row("text unquoted", keys::VolumeLabel, Text(keys::VolumeLabel),
        "VolumeLabel= \x8f\x6f\x97\x88\x8d\x82", QStringLiteral(u"出来高"));
    row("text empty", keys::VolumeLabel, Text(keys::VolumeLabel),
        "VolumeLabel=", QStringLiteral(u" 出来高"));
    row("text quoted empty", keys::VolumeLabel, Text(keys::VolumeLabel), "VolumeLabel=\"\"",
        QStringLiteral(u" 出来高"));
    // Other kinds read as text keep an empty value: the settings dialog shows it so.
    row("seconds as text, empty", keys::SleepTime, Text(keys::SleepTime), "SleepTime=", "");
    row("seconds as text, missing", keys::SleepTime, Text(keys::SleepTime), {}, "120");
    row("colour missing, no default", keys::BackColor, Text(keys::BackColor), {}, "not found");
    row("default colour stored", keys::DefaultFontColor, Text(keys::DefaultFontColor),
        "FontColor=255", "255");
    // A check value as an option: "1" is on; a missing key takes the table's default.
    row("option 1", keys::ViewDekidaka, IsOn(keys::ViewDekidaka), "ViewDekidaka=1", "on");
    row("option missing, default on", keys::ViewDekidaka, IsOn(keys::ViewDekidaka), {}, "on");
    row("option 0", keys::ViewDekidaka, IsOn(keys::ViewDekidaka), "ViewDekidaka=0", "off");
    row("option 2", keys::ViewDekidaka, IsOn(keys::ViewDekidaka), "ViewDekidaka=2", "off");
    row("option empty", keys::ViewDekidaka, IsOn(keys::ViewDekidaka), "ViewDekidaka=", "off");
    row("option quoted \" 1\"", keys::ViewDekidaka, IsOn(keys::ViewDekidaka), "ViewDekidaka=\" 1\"",
        "off");
    row("option missing, default off", keys::HistoryOn, IsOn(keys::HistoryOn), {}, "off");
    row("option 1, default off", keys::HistoryOn, IsOn(keys::HistoryOn), "HistoryOn=1", "on");
    // A check value as a check box: 0, 1 or 2 as a number converts; anything else the default.
    row("check box missing", keys::ToukaSyoriOn, CheckState(keys::ToukaSyoriOn), {}, "1");
    row("check box 0", keys::ToukaSyoriOn, CheckState(keys::ToukaSyoriOn), "ToukaSyori_ON=0", "0");
    row("check box grey", keys::ToukaSyoriOn, CheckState(keys::ToukaSyoriOn), "ToukaSyori_ON=2",
        "2");
    row("check box rounded", keys::ToukaSyoriOn, CheckState(keys::ToukaSyoriOn),
        "ToukaSyori_ON=0.4", "0");
    row("check box out of range", keys::ToukaSyoriOn, CheckState(keys::ToukaSyoriOn),
        "ToukaSyori_ON=3", "1");
    row("check box no number", keys::ToukaSyoriOn, CheckState(keys::ToukaSyoriOn),
        "ToukaSyori_ON=abc", "1");
    row("check box empty", keys::ToukaSyoriOn, CheckState(keys::ToukaSyoriOn),
        "ToukaSyori_ON=", "1");
    // Seconds: whole, rounded, the nearest end beyond 32 bits, the default for no number.
    row("seconds missing", keys::SleepTime, WholeSeconds(keys::SleepTime), {}, "120");
    row("seconds 0", keys::SleepTime, WholeSeconds(keys::SleepTime), "SleepTime=0", "0");
    row("seconds negative", keys::SleepTime, WholeSeconds(keys::SleepTime), "SleepTime=-5", "-5");
    row("seconds 1.5 rounds to 2", keys::SleepTime, WholeSeconds(keys::SleepTime), "SleepTime=1.5",
        "2");
    row("seconds 2.5 rounds to 2", keys::SleepTime, WholeSeconds(keys::SleepTime), "SleepTime=2.5",
        "2");
    row("seconds no number", keys::SleepTime, WholeSeconds(keys::SleepTime), "SleepTime=abc",
        "120");
    row("seconds empty", keys::SleepTime, WholeSeconds(keys::SleepTime), "SleepTime=", "120");
    row("seconds huge", keys::SleepTime, WholeSeconds(keys::SleepTime), "SleepTime=99999999999",
        QString::number(std::numeric_limits<qint32>::max()));
    row("seconds huge negative", keys::SleepTime, WholeSeconds(keys::SleepTime),
        "SleepTime=-99999999999", QString::number(std::numeric_limits<qint32>::min()));
    // Twips: as stored, even off the screen, clear of overflow; the default for no number.
    row("twips missing", keys::SubFormTop, Twips(keys::SubFormTop), {}, "5940");
    row("twips off the screen", keys::SubFormTop, Twips(keys::SubFormTop), "SubForm_TOP=-120",
        "-120");
    row("twips rounded", keys::SubFormLeft, Twips(keys::SubFormLeft), "SubForm_LEFT=300.6", "301");
    row("twips no number", keys::SubFormLeft, Twips(keys::SubFormLeft), "SubForm_LEFT=abc", "4065");
    row("twips huge", keys::SubFormTop, Twips(keys::SubFormTop), "SubForm_TOP=99999999999",
        "100000000");
    // Family members: a box number, a code as typed.
    row("box 3 stored", keys::Meigara, Text(keys::Meigara, "3"), "MEIGARA3=7203", "7203");
    row("box 3 missing, empties its box", keys::Meigara, Text(keys::Meigara, "3"), "MEIGARA2=7203",
        "");
    row("code typed in lower case", keys::Alert, Text(keys::Alert, "130a"), "130A=>=1030",
        ">=1030");
    row("code missing, no alert", keys::Alert, Text(keys::Alert, "7203"), "4755=>=1030", "");
}

void TestSettingKeys::reads() {
    QFETCH(QString, section);
    QFETCH(Reading, reading);
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    TempSettings settings;
    settings.setBytes("[" + section.toLatin1() + "]\r\n" + line + "\r\n");
    QCOMPARE(reading(Settings(settings.folder())), expected);
}

void TestSettingKeys::memberNames_data() {
    QTest::addColumn<const SettingKey*>("key");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("expected");
    QTest::newRow("box") << Untyped(keys::Meigara) << "8"
                         << "MEIGARA8";
    QTest::newRow("code as stored") << Untyped(keys::Alert) << "4755"
                                    << "4755";
    QTest::newRow("code with a leading zero") << Untyped(keys::Alert) << "0123"
                                              << "0123";
    QTest::newRow("letter code in lower case") << Untyped(keys::Alert) << "130a"
                                               << "130A";
    QTest::newRow("code typed with spaces") << Untyped(keys::Alert) << " 4755 "
                                            << "4755";
    QTest::newRow("no code, upper-cased") << Untyped(keys::Alert) << "abc"
                                          << "ABC";
    QTest::newRow("no family") << Untyped(keys::SleepTime) << ""
                               << "SleepTime";
}

// One maker of a member's key: a code's key is the code as typed, upper-cased.
void TestSettingKeys::memberNames() {
    QFETCH(const SettingKey*, key);
    QFETCH(QString, part);
    QFETCH(QString, expected);
    QCOMPARE(key->name(part), expected);
}

// What is written for a code typed in lower case is found under the code as the list holds it.
void TestSettingKeys::memberWritesGoToTheCanonicalKey() {
    TempSettings settings;
    WriteSetting(keys::Alert, QStringLiteral(">=1030"), settings.folder(), QStringLiteral("130a"));
    WriteSettings({Entry(keys::Meigara, QStringLiteral("130a"), QStringLiteral("2"))},
                  settings.folder());
    QCOMPARE(settings.bytes(),
             QByteArray("[ALERT]\r\n130A=>=1030\r\n[MEIGARA]\r\nMEIGARA2=130a\r\n"));
}

void TestSettingKeys::findKey_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // section/pattern of the entry, empty for none
    QTest::addColumn<QString>("part");     // the member found, for a family
    const auto row = [](const char* name, const char* section, const char* key,
                        const char* expected, const char* part = "") {
        QTest::newRow(name) << section << key << expected << part;
    };
    row("user colour", "USER", "BackColor", "USER/BackColor");
    row("default colour", "DEFAULT", "BackColor", "DEFAULT/BackColor");
    row("any case", "user", "sleeptime", "USER/SleepTime");
    row("first code", "MEIGARA", "MEIGARA1", "MEIGARA/MEIGARA%1", "1");
    row("last code", "MEIGARA", "meigara8", "MEIGARA/MEIGARA%1", "8");
    row("ninth code", "MEIGARA", "MEIGARA9", "");
    row("code zero", "MEIGARA", "MEIGARA0", "");
    row("padded code", "MEIGARA", "MEIGARA01", "");
    row("family name alone", "MEIGARA", "MEIGARA", "");
    row("page map", "BROKER", "NameElement", "BROKER/NameElement");
    row("alert of a code as typed", "alert", "130a", "ALERT/%1", "130a");
    row("wrong section", "USER", "Host", "");
    row("unknown", "BROKER", "NameElements", "");
}

void TestSettingKeys::findKey() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(QString, part);
    QString foundPart;
    const SettingKey* found = FindSettingKey(section, key, &foundPart);
    QCOMPARE(found ? found->sectionName() + u'/' + QString::fromUtf16(found->key) : QString(),
             expected);
    QCOMPARE(foundPart, part);
}

void TestSettingKeys::everyKeyListedOnce_data() {
    QTest::addColumn<const SettingKey*>("key");
    QTest::addColumn<int>("kind");
#define TICKWIN_KEY_ROW(name, kind)                                                                \
    QTest::newRow(#name) << Untyped(keys::name) << int(SettingKind::kind);
    TICKWIN_SETTING_KEY_NAMES(TICKWIN_KEY_ROW)
#undef TICKWIN_KEY_ROW
}

// Every key the header declares is in the list config keys prints and the fuzzer reads, once, with
// the kind it is declared with.
void TestSettingKeys::everyKeyListedOnce() {
    QFETCH(const SettingKey*, key);
    const std::span<const SettingKey* const> all = AllSettingKeys();
    QFETCH(int, kind);
    QCOMPARE(std::count(all.begin(), all.end(), key), 1);
    // Catches: a key's kind not taken from its type, so every check reads it as text.
    QCOMPARE(int(key->kind), kind);
}

// Two entries for one key would give one file value two defaults.
void TestSettingKeys::namesAreUnique() {
    QSet<QString> seen;
    for (const SettingKey* key : AllSettingKeys()) {
        const QString name = key->sectionName() + u'/' + key->name(QStringLiteral("1")).toUpper();
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
    }
}

// A check of the Host kind as broker/ registers its own: refuses what has no dot. No folder above
// common/ is linked here, so the AlertRule kind has no check.
QString DottedHostForm(const SettingKey&, const QString& value) {
    return value.contains(u'.') ? QString() : QStringLiteral("a dotted host");
}
[[maybe_unused]] const bool kHostChecked = RegisterKindCheck(SettingKind::Host, DottedHostForm);

void TestSettingKeys::valueProblem_data() {
    QTest::addColumn<const SettingKey*>("key");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");
    // Each row catches its kind's check left out (every value taken) or too strict (a value the
    // readers take refused).
    QTest::newRow("seconds, letters")
        << Untyped(keys::SleepTime) << ""
        << "abc"
        << R"(USER SleepTime takes a number of seconds, such as 120 or 1.5, not "abc")";
    QTest::newRow("seconds, empty")
        << Untyped(keys::SleepTime) << ""
        << ""
        << R"(USER SleepTime takes a number of seconds, such as 120 or 1.5, not "")";
    QTest::newRow("seconds, a fraction") << Untyped(keys::SleepTime) << ""
                                         << "1.5"
                                         << "";
    // The page timeout's reader keeps its default for 0 (bounds left out of the check).
    QTest::newRow("timeout of 0")
        << Untyped(keys::PageTimeout) << ""
        << "0"
        << R"(BROKER PageTimeout takes a number of seconds above 0 and below 86400, not "0")";
    QTest::newRow("timeout of half a second") << Untyped(keys::PageTimeout) << ""
                                              << "0.5"
                                              << "";
    // "2" is a grey check box to one reader and off to the other.
    QTest::newRow("check value 2") << Untyped(keys::FormView) << ""
                                   << "2"
                                   << R"(USER FormView takes 0 or 1, not "2")";
    QTest::newRow("check value 0") << Untyped(keys::FormView) << ""
                                   << "0"
                                   << "";
    QTest::newRow("colour by name")
        << Untyped(keys::BackColor) << ""
        << "red"
        << R"(USER BackColor takes a colour as a whole number, such as 16744576 or -2147483630, not "red")";
    QTest::newRow("system colour") << Untyped(keys::DefaultFontColor) << ""
                                   << "-2147483630"
                                   << "";
    QTest::newRow("twips, a word")
        << Untyped(keys::SubFormTop) << ""
        << "top"
        << R"(USER SubForm_TOP takes a number of twips, such as 5940 or -120, not "top")";
    QTest::newRow("twips, off the screen") << Untyped(keys::SubFormLeft) << ""
                                           << "-120"
                                           << "";
    QTest::newRow("percentage above its range")
        << Untyped(keys::ToukaSyoriRitu) << ""
        << "101"
        << R"(USER ToukaSyori_Ritu takes a whole number from 0 to 100, not "101")";
    QTest::newRow("element number below its range")
        << Untyped(keys::NameElement) << ""
        << "-1"
        << R"(BROKER NameElement takes a whole number from 0 to 1000000, not "-1")";
    QTest::newRow("code box, no code")
        << Untyped(keys::Meigara) << "3"
        << "12x4"
        << R"(MEIGARA MEIGARA3 takes a stock code (four digits such as 4755, or with a letter such as 130A) or nothing, not "12x4")";
    QTest::newRow("code box, empty") << Untyped(keys::Meigara) << "3"
                                     << ""
                                     << "";
    QTest::newRow("code box, letter code") << Untyped(keys::Meigara) << "8"
                                           << "130a"
                                           << "";
    QTest::newRow("label, anything") << Untyped(keys::PriceLabel) << ""
                                     << " x "
                                     << "";
    // A kind checked above common/ is refused when its folder registered no check, and goes
    // through the check when it did.
    QTest::newRow("alert, no check registered")
        << Untyped(keys::Alert) << "4755"
        << ">=830"
        << R"(ALERT 4755 takes a value of kind alert, which this program cannot check, not ">=830")";
    QTest::newRow("host, refused by its check")
        << Untyped(keys::Host) << ""
        << "localhost"
        << R"(BROKER Host takes a dotted host, not "localhost")";
    QTest::newRow("host, taken by its check") << Untyped(keys::Host) << ""
                                              << "127.0.0.1"
                                              << "";
}

void TestSettingKeys::valueProblem() {
    QFETCH(const SettingKey*, key);
    QFETCH(QString, part);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    QCOMPARE(ValueProblem(*key, value, part), problem);
}

QTEST_GUILESS_MAIN(TestSettingKeys)
#include "tst_setting_keys.moc"
