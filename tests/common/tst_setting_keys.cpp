// The key table: which names it knows, and how a page-map value that does not fit falls back to
// the designed one.

#include "common/setting_keys.h"
#include "common/settings.h"
#include "temp_settings.h"

#include <QSet>
#include <QTest>

using namespace tickwin::common;
using tickwin::testing::TempSettings;

class TestSettingKeys : public QObject {
    Q_OBJECT
private slots:
    void integerValue_data();
    void integerValue();
    void textValue_data();
    void textValue();
    void findKey_data();
    void findKey();
    void namesAreUnique();
};

void TestSettingKeys::integerValue_data() {
    QTest::addColumn<QByteArray>("line"); // the BROKER line in the file, empty for none
    QTest::addColumn<int>("expected");
    QTest::newRow("an absent key gives the default") << QByteArray() << 265;
    QTest::newRow("a number is taken as it is") << QByteArray("NameElement=266") << 266;
    QTest::newRow("spaces around") << QByteArray("NameElement=  270 ") << 270;
    QTest::newRow("a half rounds to even") << QByteArray("NameElement=270.5") << 270;
    QTest::newRow("zero is taken as it is") << QByteArray("NameElement=0") << 0;
    QTest::newRow("an empty value gives the default") << QByteArray("NameElement=") << 265;
    QTest::newRow("not a number") << QByteArray("NameElement=abc") << 265;
    QTest::newRow("a negative number gives the default") << QByteArray("NameElement=-1") << 265;
    QTest::newRow("beyond any page") << QByteArray("NameElement=1000001") << 265;
    QTest::newRow("beyond 32 bits") << QByteArray("NameElement=99999999999") << 265;
}

void TestSettingKeys::integerValue() {
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    TempSettings settings;
    settings.setBytes("[BROKER]\r\n" + line + "\r\n");
    QCOMPARE(ReadIntegerSetting(keys::NameElement, settings.folder()), expected);
}

void TestSettingKeys::textValue_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("an absent key gives the designed caption")
        << QByteArray() << QStringLiteral(u" 出来高");
    // Unquoted, the profile rules trim the value: the leading space must be written quoted.
    QTest::newRow("a quoted value keeps its leading space")
        << QByteArray("VolumeLabel=\" \x8f\x6f\x97\x88\x8d\x82\x81\x69\x8a\x94"
                      "\x81\x6a\"")
        << QStringLiteral(u" 出来高（株）");
    QTest::newRow("an unquoted value is trimmed")
        << QByteArray("VolumeLabel= \x8f\x6f\x97\x88\x8d\x82") << QStringLiteral(u"出来高");
    QTest::newRow("an empty value gives the designed caption")
        << QByteArray("VolumeLabel=") << QStringLiteral(u" 出来高");
    QTest::newRow("quoted empty") << QByteArray("VolumeLabel=\"\"") << QStringLiteral(u" 出来高");
}

void TestSettingKeys::textValue() {
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    TempSettings settings;
    settings.setBytes("[BROKER]\r\n" + line + "\r\n");
    QCOMPARE(ReadTextSetting(keys::VolumeLabel, settings.folder()), expected);
}

void TestSettingKeys::findKey_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // section/pattern of the entry, empty for none
    QTest::newRow("user colour") << "USER"
                                 << "BackColor"
                                 << "USER/BackColor";
    QTest::newRow("default colour") << "DEFAULT"
                                    << "BackColor"
                                    << "DEFAULT/BackColor";
    QTest::newRow("any case") << "user"
                              << "sleeptime"
                              << "USER/SleepTime";
    QTest::newRow("first code") << "MEIGARA"
                                << "MEIGARA1"
                                << "MEIGARA/MEIGARA%1";
    QTest::newRow("last code") << "MEIGARA"
                               << "meigara8"
                               << "MEIGARA/MEIGARA%1";
    QTest::newRow("ninth code") << "MEIGARA"
                                << "MEIGARA9" << QString();
    QTest::newRow("code zero") << "MEIGARA"
                               << "MEIGARA0" << QString();
    QTest::newRow("padded code") << "MEIGARA"
                                 << "MEIGARA01" << QString();
    QTest::newRow("family name alone") << "MEIGARA"
                                       << "MEIGARA" << QString();
    QTest::newRow("page map") << "BROKER"
                              << "NameElement"
                              << "BROKER/NameElement";
    QTest::newRow("wrong section") << "USER"
                                   << "Host" << QString();
    QTest::newRow("a key the section does not have") << "BROKER"
                                                     << "NameElements" << QString();
}

void TestSettingKeys::findKey() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const SettingKey* found = FindSettingKey(section, key);
    QCOMPARE(found ? found->sectionName() + u'/' + QString::fromUtf16(found->key) : QString(),
             expected);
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

QTEST_GUILESS_MAIN(TestSettingKeys)
#include "tst_setting_keys.moc"
