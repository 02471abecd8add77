// The key table: which names it knows, that it lists each key once, and how each reader takes a
// value: the table's default and range per kind, and a family's member by its one key name.

#include "common/setting_keys.h"
#include "common/settings.h"
#include "temp_settings.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <limits>

using namespace tickwin::common;
using tickwin::testing::TempSettings;

Q_DECLARE_METATYPE(const SettingKey*)

namespace {

// Which reader of Settings a row goes through.
enum class Reader { Text, Integer, IsOn, CheckState, WholeSeconds, Twips };

QString Read(const Settings& settings, Reader reader, const SettingKey& key, const QString& part) {
    switch (reader) {
    case Reader::Text:
        return settings.text(key, part);
    case Reader::Integer:
        return QString::number(settings.integer(key));
    case Reader::IsOn:
        return settings.isOn(key) ? QStringLiteral("on") : QStringLiteral("off");
    case Reader::CheckState:
        return QString::number(settings.checkState(key));
    case Reader::WholeSeconds:
        return QString::number(settings.wholeSeconds(key));
    case Reader::Twips:
        return QString::number(settings.twips(key));
    }
    return {};
}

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
    QTest::addColumn<const SettingKey*>("key");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("reader");
    QTest::addColumn<QByteArray>("line"); // empty: the key is missing
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const SettingKey& key, Reader reader,
                        const QByteArray& line, const QString& expected, const QString& part = {}) {
        QTest::newRow(name) << &key << part << int(reader) << line << expected;
    };
    using R = Reader;
    // An Integer: a whole number within the key's range, else the default.
    row("integer missing", keys::NameElement, R::Integer, {}, "265");
    row("integer set", keys::NameElement, R::Integer, "NameElement=266", "266");
    row("integer, spaces around", keys::NameElement, R::Integer, "NameElement=  270 ", "270");
    row("integer rounded", keys::NameElement, R::Integer, "NameElement=270.5", "270");
    row("integer at the low end", keys::NameElement, R::Integer, "NameElement=0", "0");
    row("integer at the high end", keys::NameElement, R::Integer, "NameElement=1000000", "1000000");
    row("integer empty", keys::NameElement, R::Integer, "NameElement=", "265");
    row("integer no number", keys::NameElement, R::Integer, "NameElement=abc", "265");
    row("integer below the range", keys::NameElement, R::Integer, "NameElement=-1", "265");
    row("integer beyond any page", keys::NameElement, R::Integer, "NameElement=1000001", "265");
    row("integer beyond 32 bits", keys::NameElement, R::Integer, "NameElement=99999999999", "265");
    row("integer below a range from 1", keys::LoggedInFrom, R::Integer, "LoggedInFrom=0", "301");
    // A Text key: an empty value reads as the default too.
    row("text missing", keys::VolumeLabel, R::Text, {}, QStringLiteral(u" 出来高"));
    // Unquoted, the profile rules trim the value: the leading space must be written quoted.
    row("text quoted", keys::VolumeLabel, R::Text,
        "VolumeLabel=\" \x8f\x6f\x97\x88\x8d\x82\x81\x69\x8a\x94\x81\x6a\"",
        QStringLiteral(u" 出来高（株）"));
    row("text unquoted", keys::VolumeLabel, R::Text, "VolumeLabel= \x8f\x6f\x97\x88\x8d\x82",
        QStringLiteral(u"出来高"));
    row("text empty", keys::VolumeLabel, R::Text, "VolumeLabel=", QStringLiteral(u" 出来高"));
    row("text quoted empty", keys::VolumeLabel, R::Text, "VolumeLabel=\"\"",
        QStringLiteral(u" 出来高"));
    // Other kinds read as text keep an empty value: the settings dialog shows it so.
    row("seconds as text, empty", keys::SleepTime, R::Text, "SleepTime=", "");
    row("seconds as text, missing", keys::SleepTime, R::Text, {}, "120");
    row("colour missing, no default", keys::BackColor, R::Text, {}, "not found");
    row("default colour stored", keys::DefaultFontColor, R::Text, "FontColor=255", "255");
    // A check value as an option: "1" is on; a missing key takes the table's default.
    row("option 1", keys::ViewDekidaka, R::IsOn, "ViewDekidaka=1", "on");
    row("option missing, default on", keys::ViewDekidaka, R::IsOn, {}, "on");
    row("option 0", keys::ViewDekidaka, R::IsOn, "ViewDekidaka=0", "off");
    row("option 2", keys::ViewDekidaka, R::IsOn, "ViewDekidaka=2", "off");
    row("option empty", keys::ViewDekidaka, R::IsOn, "ViewDekidaka=", "off");
    row("option quoted \" 1\"", keys::ViewDekidaka, R::IsOn, "ViewDekidaka=\" 1\"", "off");
    row("option missing, default off", keys::HistoryOn, R::IsOn, {}, "off");
    row("option 1, default off", keys::HistoryOn, R::IsOn, "HistoryOn=1", "on");
    // A check value as a check box: 0, 1 or 2 as a number converts; anything else the default.
    row("check box missing", keys::ToukaSyoriOn, R::CheckState, {}, "1");
    row("check box 0", keys::ToukaSyoriOn, R::CheckState, "ToukaSyori_ON=0", "0");
    row("check box grey", keys::ToukaSyoriOn, R::CheckState, "ToukaSyori_ON=2", "2");
    row("check box rounded", keys::ToukaSyoriOn, R::CheckState, "ToukaSyori_ON=0.4", "0");
    row("check box out of range", keys::ToukaSyoriOn, R::CheckState, "ToukaSyori_ON=3", "1");
    row("check box no number", keys::ToukaSyoriOn, R::CheckState, "ToukaSyori_ON=abc", "1");
    row("check box empty", keys::ToukaSyoriOn, R::CheckState, "ToukaSyori_ON=", "1");
    // Seconds: whole, rounded, the nearest end beyond 32 bits, the default for no number.
    row("seconds missing", keys::SleepTime, R::WholeSeconds, {}, "120");
    row("seconds 0", keys::SleepTime, R::WholeSeconds, "SleepTime=0", "0");
    row("seconds negative", keys::SleepTime, R::WholeSeconds, "SleepTime=-5", "-5");
    row("seconds 1.5 rounds to 2", keys::SleepTime, R::WholeSeconds, "SleepTime=1.5", "2");
    row("seconds 2.5 rounds to 2", keys::SleepTime, R::WholeSeconds, "SleepTime=2.5", "2");
    row("seconds no number", keys::SleepTime, R::WholeSeconds, "SleepTime=abc", "120");
    row("seconds empty", keys::SleepTime, R::WholeSeconds, "SleepTime=", "120");
    row("seconds huge", keys::SleepTime, R::WholeSeconds, "SleepTime=99999999999",
        QString::number(std::numeric_limits<qint32>::max()));
    row("seconds huge negative", keys::SleepTime, R::WholeSeconds, "SleepTime=-99999999999",
        QString::number(std::numeric_limits<qint32>::min()));
    // Twips: as stored, even off the screen, clear of overflow; the default for no number.
    row("twips missing", keys::SubFormTop, R::Twips, {}, "5940");
    row("twips off the screen", keys::SubFormTop, R::Twips, "SubForm_TOP=-120", "-120");
    row("twips rounded", keys::SubFormLeft, R::Twips, "SubForm_LEFT=300.6", "301");
    row("twips no number", keys::SubFormLeft, R::Twips, "SubForm_LEFT=abc", "4065");
    row("twips huge", keys::SubFormTop, R::Twips, "SubForm_TOP=99999999999", "100000000");
    // Family members: a box number, a code as typed.
    row("box 3 stored", keys::Meigara, R::Text, "MEIGARA3=7203", "7203", "3");
    row("box 3 missing, empties its box", keys::Meigara, R::Text, "MEIGARA2=7203", "", "3");
    row("code typed in lower case", keys::Alert, R::Text, "130A=>=1030", ">=1030", "130a");
    row("code missing, no alert", keys::Alert, R::Text, "4755=>=1030", "", "7203");
}

void TestSettingKeys::reads() {
    QFETCH(const SettingKey*, key);
    QFETCH(QString, part);
    QFETCH(int, reader);
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    TempSettings settings;
    settings.setBytes("[" + key->sectionName().toLatin1() + "]\r\n" + line + "\r\n");
    QCOMPARE(Read(Settings(settings.folder()), Reader(reader), *key, part), expected);
}

void TestSettingKeys::memberNames_data() {
    QTest::addColumn<const SettingKey*>("key");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("expected");
    QTest::newRow("box") << &keys::Meigara << "8"
                         << "MEIGARA8";
    QTest::newRow("code as stored") << &keys::Alert << "4755"
                                    << "4755";
    QTest::newRow("code with a leading zero") << &keys::Alert << "0123"
                                              << "0123";
    QTest::newRow("letter code in lower case") << &keys::Alert << "130a"
                                               << "130A";
    QTest::newRow("code typed with spaces") << &keys::Alert << " 4755 "
                                            << "4755";
    QTest::newRow("no code, upper-cased") << &keys::Alert << "abc"
                                          << "ABC";
    QTest::newRow("no family") << &keys::SleepTime << ""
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
#define TICKWIN_KEY_ROW(name) QTest::newRow(#name) << &keys::name;
    TICKWIN_SETTING_KEY_NAMES(TICKWIN_KEY_ROW)
#undef TICKWIN_KEY_ROW
}

// Every key the header declares is in the list config keys prints and the fuzzer reads, once.
void TestSettingKeys::everyKeyListedOnce() {
    QFETCH(const SettingKey*, key);
    const std::span<const SettingKey* const> all = AllSettingKeys();
    QCOMPARE(std::count(all.begin(), all.end(), key), 1);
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

// A check of the Host kind as broker/ would supply it: refuses what has no dot.
QString DottedHostForm(const SettingKey&, const QString& value) {
    return value.contains(u'.') ? QString() : QStringLiteral("a dotted host");
}

void TestSettingKeys::valueProblem_data() {
    QTest::addColumn<const SettingKey*>("key");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("hostChecked"); // a check of the Host kind supplied
    QTest::addColumn<QString>("problem");
    // Each row catches its kind's check left out (every value taken) or too strict (a value the
    // readers take refused).
    QTest::newRow("seconds, letters")
        << &keys::SleepTime << ""
        << "abc" << false
        << R"(USER SleepTime takes a number of seconds, such as 120 or 1.5, not "abc")";
    QTest::newRow("seconds, empty")
        << &keys::SleepTime << ""
        << "" << false << R"(USER SleepTime takes a number of seconds, such as 120 or 1.5, not "")";
    QTest::newRow("seconds, a fraction") << &keys::SleepTime << ""
                                         << "1.5" << false << "";
    // The page timeout's reader keeps its default for 0 (bounds left out of the check).
    QTest::newRow("timeout of 0")
        << &keys::PageTimeout << ""
        << "0" << false
        << R"(BROKER PageTimeout takes a number of seconds above 0 and below 86400, not "0")";
    QTest::newRow("timeout of half a second") << &keys::PageTimeout << ""
                                              << "0.5" << false << "";
    // "2" is a grey check box to one reader and off to the other.
    QTest::newRow("check value 2") << &keys::FormView << ""
                                   << "2" << false << R"(USER FormView takes 0 or 1, not "2")";
    QTest::newRow("check value 0") << &keys::FormView << ""
                                   << "0" << false << "";
    QTest::newRow("colour by name")
        << &keys::BackColor << ""
        << "red" << false
        << R"(USER BackColor takes a colour as a whole number, such as 16744576 or -2147483630, not "red")";
    QTest::newRow("system colour") << &keys::DefaultFontColor << ""
                                   << "-2147483630" << false << "";
    QTest::newRow("twips, a word")
        << &keys::SubFormTop << ""
        << "top" << false
        << R"(USER SubForm_TOP takes a number of twips, such as 5940 or -120, not "top")";
    QTest::newRow("twips, off the screen") << &keys::SubFormLeft << ""
                                           << "-120" << false << "";
    QTest::newRow("percentage above its range")
        << &keys::ToukaSyoriRitu << ""
        << "101" << false
        << R"(USER ToukaSyori_Ritu takes a whole number from 0 to 100, not "101")";
    QTest::newRow("element number below its range")
        << &keys::NameElement << ""
        << "-1" << false
        << R"(BROKER NameElement takes a whole number from 0 to 1000000, not "-1")";
    QTest::newRow("code box, no code")
        << &keys::Meigara << "3"
        << "12x4" << false
        << R"(MEIGARA MEIGARA3 takes a stock code (four digits such as 4755, or with a letter such as 130A) or nothing, not "12x4")";
    QTest::newRow("code box, empty") << &keys::Meigara << "3"
                                     << "" << false << "";
    QTest::newRow("code box, letter code") << &keys::Meigara << "8"
                                           << "130a" << false << "";
    QTest::newRow("label, anything") << &keys::PriceLabel << ""
                                     << " x " << false << "";
    // A kind checked above common/ is refused when its check was not supplied, and goes through
    // the check when it was.
    QTest::newRow("host, no check supplied")
        << &keys::Host << ""
        << "127.0.0.1:8443" << false
        << R"(BROKER Host takes a value of kind host, which this program cannot check, not "127.0.0.1:8443")";
    QTest::newRow("host, refused by its check")
        << &keys::Host << ""
        << "localhost" << true << R"(BROKER Host takes a dotted host, not "localhost")";
    QTest::newRow("host, taken by its check") << &keys::Host << ""
                                              << "127.0.0.1" << true << "";
}

void TestSettingKeys::valueProblem() {
    QFETCH(const SettingKey*, key);
    QFETCH(QString, part);
    QFETCH(QString, value);
    QFETCH(bool, hostChecked);
    QFETCH(QString, problem);
    const KindCheck checks[] = {{SettingKind::Host, DottedHostForm}};
    QCOMPARE(ValueProblem(*key, value,
                          hostChecked ? std::span<const KindCheck>(checks)
                                      : std::span<const KindCheck>(),
                          part),
             problem);
}

QTEST_GUILESS_MAIN(TestSettingKeys)
#include "tst_setting_keys.moc"
