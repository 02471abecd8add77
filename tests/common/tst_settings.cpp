// The settings file on disk: the first-start file, files written by Windows, CP932 text,
// writes that must leave the file alone, and several processes writing at once.

#include "common/file_lock.h"
#include "common/profile_file.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "temp_settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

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

// This test program started again in a role, with the test's settings folder:
//   write:PREFIX:N  says "ready", waits for a line on standard input, then writes N keys of its
//                   own, KeyName(PREFIX, 1) = >=1 to KeyName(PREFIX, N) = >=N, one write each;
//   hold            takes the settings folder's lock, starts a program that stays, says
//                   "held <its process id>" and keeps the lock until its standard input closes.
const char* const kRoleVariable = "TICKWIN_TEST_ROLE";
constexpr int kGenerousMs = 120000;
// The writers' keys are ALERT codes: the one family whose names a writer picks, and tickwin-cli
// writes no key the program does not declare, nor a value that is no alert rule. Writer "C3"
// writes 3001, 3002, ...
const QString kSection = QStringLiteral("ALERT");

QString KeyName(const QString& prefix, int n) {
    return prefix.mid(1) + QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
}

QString Value(int n) {
    return QStringLiteral(">=%1").arg(n);
}

void Say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void RunRole(const QByteArray& role) {
    const QString folder = GetWindowsFolder();
    const QList<QByteArray> parts = role.split(':');
    if (parts[0] == "write" && parts.size() == 3) {
        Say("ready\n");
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            std::exit(2);
        for (int n = 1; n <= parts[2].toInt(); ++n)
            WriteSetting(kSection, KeyName(QString::fromLatin1(parts[1]), n), Value(n), folder);
        std::exit(0);
    }
    if (parts[0] == "hold") {
        const FolderLock lock(folder);
        qint64 program = 0;
        // It outlives this process, as a program started by tickwin may; the test ends it.
        if (!lock.locked() || !QProcess::startDetached(QStringLiteral("sleep"),
                                                       {QStringLiteral("600")}, {}, &program))
            std::exit(2);
        Say("held " + QByteArray::number(program) + "\n");
        while (std::getchar() != EOF) {
        }
        std::exit(0);
    }
    std::exit(3);
}

// The test program again, in a role.
void PrepareRole(QProcess& process, const QByteArray& role) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRoleVariable), QString::fromLatin1(role));
    process.setProcessEnvironment(env);
    process.setProgram(QCoreApplication::applicationFilePath());
    // Its test log goes nowhere, so its standard output holds only what the role says.
    process.setArguments({QStringLiteral("-o"), QStringLiteral("/dev/null,txt")});
}

// A loop of tickwin-cli config set, one run a key, with the same gate and keys as a write role.
void PrepareCliLoop(QProcess& process, const QString& prefix, int count) {
    process.setProgram(QStringLiteral("sh"));
    process.setArguments(
        {QStringLiteral("-c"),
         QStringLiteral("echo ready; read go || exit 2; i=1; "
                        "while [ $i -le \"$3\" ]; do "
                        "\"$1\" config set ALERT \"$2\"$(printf %03d $i) \">=$i\" || "
                        "exit 1; "
                        "i=$((i + 1)); done"),
         QStringLiteral("sh"), qEnvironmentVariable("TICKWIN_CLI"), prefix.mid(1),
         QString::number(count)});
}

// The keys and values of one section, in the order of the file.
QList<std::pair<QByteArray, QByteArray>> SectionEntries(const QByteArray& file,
                                                        const QByteArray& section) {
    QList<std::pair<QByteArray, QByteArray>> entries;
    bool inside = false;
    for (const QByteArray& line : file.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith('['))
            inside = text == '[' + section + ']';
        else if (inside && text.contains('='))
            entries.append({text.left(text.indexOf('=')), text.mid(text.indexOf('=') + 1)});
    }
    return entries;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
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
    void writersAtOnceKeepEveryKey_data();
    void writersAtOnceKeepEveryKey();
    void killedHolderBlocksNoOne();
};

void SettingsTest::initTestCase() {
    if (const QByteArray role = qgetenv(kRoleVariable); !role.isEmpty())
        RunRole(role);
}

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
    LoadColourSettings(ColourSet::User, temp.folder());
    // The first start's colours, as designed.
    QCOMPARE(Colours().BackColor, QStringLiteral("16744576"));
    QCOMPARE(Colours().FontColor, QStringLiteral("-2147483630"));
    QCOMPARE(Colours().NLabelColor, QStringLiteral("5633277"));
    QCOMPARE(Colours().GLabelColor, QStringLiteral("8893918"));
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
    const QList<RawSettingWrite> writes = {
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
        for (const RawSettingWrite& write : writes)
            WriteSetting(write.section, write.key, write.value, oneByOne);
        WriteSettings(writes, batch);
        QVERIFY(bytes(oneByOne).contains("MEIGARA6=6758\r\n"));
        QCOMPARE(bytes(batch), bytes(oneByOne));
        QVERIFY(!bytes(batch).contains("[X]"));
    }
    // Nothing to write: no file is made, so the next start is still a first start.
    TempSettings empty;
    WriteSettings(QList<RawSettingWrite>{{QStringLiteral("USER"), QStringLiteral("SleepTime"),
                                          QStringLiteral("\n")}},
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
    LoadColourSettings(ColourSet::User, temp.folder());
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

void SettingsTest::writersAtOnceKeepEveryKey_data() {
    QTest::addColumn<int>("programs"); // this test program writing through the library
    QTest::addColumn<int>("cliLoops");
    QTest::addColumn<int>("keysEach");
    QTest::newRow("four programs write through the library") << 4 << 0 << 50;
    QTest::newRow("three tickwin-cli loops write") << 0 << 3 << 15;
    QTest::newRow("the library and tickwin-cli write side by side") << 2 << 2 << 15;
}

// Processes writing keys of their own, all let go at once: every key is kept, and the file is
// exactly what the same writes one after another give (in the order they reached the file).
void SettingsTest::writersAtOnceKeepEveryKey() {
    QFETCH(int, programs);
    QFETCH(int, cliLoops);
    QFETCH(int, keysEach);
    TempSettings temp;
    std::vector<std::unique_ptr<QProcess>> writers;
    QStringList prefixes;
    for (int i = 1; i <= programs + cliLoops; ++i) {
        const bool cli = i > programs;
        prefixes << (cli ? QStringLiteral("C%1") : QStringLiteral("L%1")).arg(i);
        auto& writer = writers.emplace_back(std::make_unique<QProcess>());
        if (cli)
            PrepareCliLoop(*writer, prefixes.back(), keysEach);
        else
            PrepareRole(*writer,
                        "write:" + prefixes.back().toLatin1() + ':' + QByteArray::number(keysEach));
        writer->start();
    }
    for (auto& writer : writers) {
        while (!writer->canReadLine())
            QVERIFY2(writer->waitForReadyRead(kGenerousMs), "a writer did not start");
        QCOMPARE(writer->readLine(), QByteArray("ready\n"));
    }
    // Sent now, not when the test next waits on that writer: they start together.
    for (auto& writer : writers) {
        writer->write("go\n");
        QVERIFY(writer->waitForBytesWritten(kGenerousMs));
    }
    for (auto& writer : writers) {
        QVERIFY(writer->waitForFinished(kGenerousMs));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer->exitCode(), 0);
    }

    QStringList lost;
    for (const QString& prefix : prefixes) {
        for (int n = 1; n <= keysEach; ++n) {
            if (ReadSetting(kSection, KeyName(prefix, n), temp.folder()) != Value(n))
                lost << KeyName(prefix, n);
        }
    }
    QCOMPARE(lost, QStringList());
    QByteArray oneByOne;
    for (const auto& [key, value] : SectionEntries(temp.bytes(), kSection.toLatin1()))
        oneByOne = *ProfileWrite(oneByOne, kSection.toLatin1(), key, value);
    QCOMPARE(temp.bytes(), oneByOne);
}

// A writer killed while it holds the lock, having started a program that lives on, leaves the
// lock free for the next one.
void SettingsTest::killedHolderBlocksNoOne() {
    TempSettings temp;
    QVERIFY(QDir().mkpath(temp.folder()));
    QProcess holder;
    PrepareRole(holder, "hold");
    holder.start();
    while (!holder.canReadLine())
        QVERIFY2(holder.waitForReadyRead(kGenerousMs), "the holder did not take the lock");
    const QList<QByteArray> said = holder.readLine().trimmed().split(' ');
    QCOMPARE(said.size(), 2);
    QCOMPARE(said[0], QByteArray("held"));
    const qint64 program = said[1].toLongLong();
    QCOMPARE_GT(program, 0);
    const auto endProgram = qScopeGuard([program] { ::kill(pid_t(program), SIGKILL); });
    QVERIFY2(!FolderLock(temp.folder(), FolderLock::Wait::No).locked(), "the holder has no lock");

    holder.kill();
    QVERIFY(holder.waitForFinished(kGenerousMs));
    QVERIFY2(FolderLock(temp.folder(), FolderLock::Wait::No).locked(),
             "the lock outlived its killed holder");
    WriteSetting(QStringLiteral("USER"), QStringLiteral("FormView"), QStringLiteral("1"),
                 temp.folder());
    QCOMPARE(ReadSetting(QStringLiteral("USER"), QStringLiteral("FormView"), temp.folder()),
             QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
