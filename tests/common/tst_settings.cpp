// The settings file on disk: the first-start file, files written by Windows, CP932 text, and
// writes that must leave the file alone.

#include "common/settings.h"
#include "temp_settings.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tickwin::common;
using tickwin::testing::TempSettings;

namespace {

// As the Windows profile functions leave it after a few runs, in CP932.
const QByteArray kWindowsFile = "[DEFAULT]\r\n"
                                "BackColor=16744576\r\n"
                                "FontColor=-2147483630\r\n"
                                "NLabelColor=5633277\r\n"
                                "GLabelColor=8893918\r\n"
                                "[USER]\r\n"
                                "BackColor=65535\r\n"
                                "FontColor=-2147483630\r\n"
                                "NLabelColor=5633277\r\n"
                                "GLabelColor=8893918\r\n"
                                "ToukaSyori_ON=1\r\n"
                                "ToukaSyori_Ritu=80\r\n"
                                "SleepTime=1.5\r\n"
                                "ViewDekidaka=0\r\n"
                                "FormView=1\r\n"
                                "SubForm_TOP=-120\r\n"
                                "SubForm_LEFT=4065\r\n"
                                "[MEIGARA]\r\n"
                                "MEIGARA1=4755\r\n"
                                "MEIGARA2=\r\n"
                                "MEIGARA3=\x82\x56\x82\x51\x82\x4f\x82\x52\r\n"
                                "MEIGARA4=not found\r\n"
                                "MEIGARA5=\x83\x65\x83\x58\x83\x67\x81\x60\r\n";

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void folderFollowsTheEnvironmentOnEveryCall();
    void firstStartFile();
    void keysInOrderOfFirstWrites();
    void batchLeavesWhatWritesOneByOneLeave();
    void windowsFileReadsTheSame_data();
    void windowsFileReadsTheSame();
    void writeKeepsAWindowsFile();
    void cp932Text();
    void longValueCut();
    void loadColourSettingsFromASectionWithoutColours();
    void failedWritesLeaveTheFile();
    void folderInsteadOfFile();
};

void SettingsTest::folderFollowsTheEnvironmentOnEveryCall() {
    QString first;
    {
        TempSettings temp;
        first = GetWindowsFolder();
        QVERIFY(first.endsWith(QStringLiteral("/tickwin")));
        QVERIFY(!QFileInfo::exists(first)); // created on the first write only
        WriteSetting(QStringLiteral("USER"), QStringLiteral("FormView"), QStringLiteral("1"),
                     first);
        QVERIFY(QFileInfo(first).isDir());
        QVERIFY(SettingsFileExists(first));
    }
    TempSettings other;
    QVERIFY(GetWindowsFolder() != first);
    QVERIFY(!SettingsFileExists(GetWindowsFolder()));
    QCOMPARE(ReadSetting(QStringLiteral("USER"), QStringLiteral("FormView"), GetWindowsFolder()),
             kNotFound);
}

void SettingsTest::firstStartFile() {
    TempSettings temp;
    QVERIFY(!SettingsFileExists(temp.folder()));
    QVERIFY(InitialiseOnFirstStart(temp.folder()));
    QCOMPARE(temp.bytes(), tickwin::testing::kFirstStartFile);
    // Once the file is there, nothing more is written.
    WriteSetting(QStringLiteral("USER"), QStringLiteral("BackColor"), QStringLiteral("255"),
                 temp.folder());
    const QByteArray changed = temp.bytes();
    QVERIFY(!InitialiseOnFirstStart(temp.folder()));
    QCOMPARE(temp.bytes(), changed);
    InitialiseSettingsFile(temp.folder());
    LoadColourSettings(QStringLiteral("USER"), temp.folder());
    QCOMPARE(Colours().BackColor, kFirstBackColor);
    QCOMPARE(Colours().FontColor, kFirstFontColor);
    QCOMPARE(Colours().NLabelColor, kFirstNLabelColor);
    QCOMPARE(Colours().GLabelColor, kFirstGLabelColor);
    // Nothing but the file itself is left in the folder (no temporary file of the writes).
    QCOMPARE(QDir(temp.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("tickwin.ini")});
}

void SettingsTest::keysInOrderOfFirstWrites() {
    TempSettings temp;
    const QString folder = temp.folder();
    WriteSetting(QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA1"), QStringLiteral("4755"),
                 folder);
    WriteSetting(QStringLiteral("USER"), QStringLiteral("ToukaSyori_ON"), QStringLiteral("1"),
                 folder);
    WriteSetting(QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA2"), QString(), folder);
    WriteSetting(QStringLiteral("USER"), QStringLiteral("ToukaSyori_Ritu"), QStringLiteral("80"),
                 folder);
    WriteSetting(QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA1"), QStringLiteral("7203"),
                 folder);
    QCOMPARE(temp.bytes(), QByteArray("[MEIGARA]\r\nMEIGARA1=7203\r\nMEIGARA2=\r\n"
                                      "[USER]\r\nToukaSyori_ON=1\r\nToukaSyori_Ritu=80\r\n"));
}

// A batch is one replacement of the file holding every write in order: a later write of the same
// key wins, a refused value is left out and the rest still go in.
void SettingsTest::batchLeavesWhatWritesOneByOneLeave() {
    const QList<SettingWrite> writes = {
        {QStringLiteral("USER"), QStringLiteral("BackColor"), QStringLiteral("255")},
        {QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA6"), QStringLiteral("6758")},
        {QStringLiteral("USER"), QStringLiteral("SleepTime"), QStringLiteral("1\r\n[X]")},
        {QStringLiteral("BROKER"), QStringLiteral("Host"), QStringLiteral("127.0.0.1:8443")},
        {QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA1"), QStringLiteral("7203")},
        {QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA1"), QString::fromUtf8("\xef\xbc\x98")},
    };
    for (const QByteArray& start : {kWindowsFile, QByteArray()}) {
        TempSettings temp;
        const QString oneByOne = temp.folder() + QStringLiteral("/one-by-one");
        const QString batch = temp.folder() + QStringLiteral("/batch");
        auto bytes = [](const QString& folder) {
            QFile file(SettingsFilePath(folder));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        if (!start.isEmpty()) {
            for (const QString& folder : {oneByOne, batch}) {
                QVERIFY(QDir().mkpath(folder));
                QFile file(SettingsFilePath(folder));
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(start) == start.size());
            }
        }
        for (const SettingWrite& write : writes)
            WriteSetting(write.section, write.key, write.value, oneByOne);
        WriteSettings(writes, batch);
        QVERIFY(bytes(oneByOne).contains("MEIGARA6=6758\r\n"));
        QCOMPARE(bytes(batch), bytes(oneByOne));
        QVERIFY(!bytes(batch).contains("[X]"));
    }
    // Nothing to write: no file is made, so the next start is still a first start.
    TempSettings empty;
    WriteSettings({{QStringLiteral("USER"), QStringLiteral("SleepTime"), QStringLiteral("\n")}},
                  empty.folder());
    QVERIFY(!SettingsFileExists(empty.folder()));
}

void SettingsTest::windowsFileReadsTheSame_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("user colour") << "USER"
                                 << "BackColor"
                                 << "65535";
    QTest::newRow("system colour") << "DEFAULT"
                                   << "FontColor"
                                   << "-2147483630";
    QTest::newRow("interval as typed") << "USER"
                                       << "SleepTime"
                                       << "1.5";
    QTest::newRow("negative position") << "USER"
                                       << "SubForm_TOP"
                                       << "-120";
    QTest::newRow("empty code") << "MEIGARA"
                                << "MEIGARA2"
                                << "";
    QTest::newRow("full-width code") << "MEIGARA"
                                     << "MEIGARA3" << u"７２０３"_qs;
    QTest::newRow("stored text 'not found'") << "MEIGARA"
                                             << "MEIGARA4"
                                             << "not found";
    QTest::newRow("katakana and tilde") << "MEIGARA"
                                        << "MEIGARA5" << u"テスト～"_qs;
    QTest::newRow("missing key") << "MEIGARA"
                                 << "MEIGARA8"
                                 << "not found";
    QTest::newRow("missing section") << "BROKER"
                                     << "Host"
                                     << "not found";
}

void SettingsTest::windowsFileReadsTheSame() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TempSettings temp;
    temp.setBytes(kWindowsFile);
    QCOMPARE(ReadSetting(section, key, temp.folder()), expected);
}

void SettingsTest::writeKeepsAWindowsFile() {
    TempSettings temp;
    temp.setBytes(kWindowsFile);
    WriteSetting(QStringLiteral("user"), QStringLiteral("sleeptime"), QStringLiteral("30"),
                 temp.folder());
    WriteSetting(QStringLiteral("BROKER"), QStringLiteral("PageTimeout"), QStringLiteral("5"),
                 temp.folder());
    QByteArray expected = kWindowsFile;
    expected.replace("SleepTime=1.5", "SleepTime=30");
    expected += "[BROKER]\r\nPageTimeout=5\r\n";
    QCOMPARE(temp.bytes(), expected);
}

void SettingsTest::cp932Text() {
    TempSettings temp;
    // U+301C, what Linux input methods give for the wave dash, is the same CP932 character as
    // U+FF5E; it comes back as the latter, as on Windows.
    WriteSetting(QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA1"), u"ｱ表〜"_qs, temp.folder());
    QCOMPARE(temp.bytes(), QByteArray("[MEIGARA]\r\nMEIGARA1=\xb1\x95\x5c\x81\x60\r\n"));
    QCOMPARE(ReadSetting(QStringLiteral("MEIGARA"), QStringLiteral("MEIGARA1"), temp.folder()),
             u"ｱ表～"_qs);
}

void SettingsTest::longValueCut() {
    TempSettings temp;
    const QString longText = QString(200, QChar(u'株'));
    WriteSetting(QStringLiteral("USER"), QStringLiteral("ToukaSyori_Ritu"), longText,
                 temp.folder());
    QCOMPARE(ReadSetting(QStringLiteral("USER"), QStringLiteral("ToukaSyori_Ritu"), temp.folder()),
             QString(127, QChar(u'株')));
}

void SettingsTest::loadColourSettingsFromASectionWithoutColours() {
    TempSettings temp;
    temp.setBytes("[USER]\r\nBackColor=255\r\nFontColor=\r\n");
    LoadColourSettings(QStringLiteral("USER"), temp.folder());
    QCOMPARE(Colours().BackColor, QStringLiteral("255"));
    QCOMPARE(Colours().FontColor, QString());
    QCOMPARE(Colours().NLabelColor, kNotFound);
    QCOMPARE(Colours().GLabelColor, kNotFound);
}

void SettingsTest::failedWritesLeaveTheFile() {
    TempSettings temp;
    temp.setBytes(kWindowsFile);
    const QString folder = temp.folder();
    // A value holding a line break would add lines of its own.
    WriteSetting(QStringLiteral("USER"), QStringLiteral("SleepTime"),
                 QStringLiteral("1\r\nFormView=0"), folder);
    QCOMPARE(temp.bytes(), kWindowsFile);
    // A read-only file stays as it is, even for a user who could replace it.
    QVERIFY(QFile::setPermissions(temp.iniPath(), QFile::ReadOwner | QFile::ReadGroup));
    WriteSetting(QStringLiteral("USER"), QStringLiteral("SleepTime"), QStringLiteral("30"), folder);
    QVERIFY(QFile::setPermissions(temp.iniPath(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(temp.bytes(), kWindowsFile);
    QCOMPARE(ReadSetting(QStringLiteral("USER"), QStringLiteral("SleepTime"), folder),
             QStringLiteral("1.5"));
}

void SettingsTest::folderInsteadOfFile() {
    TempSettings temp;
    QVERIFY(QDir().mkpath(temp.iniPath()));
    QVERIFY(!SettingsFileExists(temp.folder()));
    WriteSetting(QStringLiteral("USER"), QStringLiteral("FormView"), QStringLiteral("1"),
                 temp.folder());
    QVERIFY(QFileInfo(temp.iniPath()).isDir());
    QCOMPARE(ReadSetting(QStringLiteral("USER"), QStringLiteral("FormView"), temp.folder()),
             kNotFound);
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
