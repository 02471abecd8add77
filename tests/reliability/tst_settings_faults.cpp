// The settings file when things go wrong around it: bytes no program of ours wrote, a file or
// folder that cannot be written, the file deleted under the running program, and the program
// killed in the middle of a write. No setting is lost, nothing is reported, the program runs.
#include "common/check_value.h"
#include "common/colours.h"
#include "common/profile_file.h"
#include "common/settings.h"
#include "cycle_driver.h"
#include "named_controls.h"
#include "quotes/quote_row.h"
#include "quotes/run_inputs.h"

#include "broker_sim_process.h"
#include "temp_settings.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace tickwin;
using common::ReadSetting;
using common::WriteSetting;
using testing::BrokerSimProcess;
using testing::CycleDriver;
using testing::Row;
using testing::TempSettings;
using testing::When;

namespace {

const char* const kRoleVariable = "TICKWIN_TEST_ROLE";
const char* const kFirstValueVariable = "TICKWIN_TEST_FIRST";

struct Key {
    const char* section;
    const char* key;
};

// Every key the program reads.
const Key kProgramKeys[] = {
    {"USER", "BackColor"},     {"USER", "FontColor"},       {"USER", "NLabelColor"},
    {"USER", "GLabelColor"},   {"USER", "SleepTime"},       {"USER", "ViewDekidaka"},
    {"USER", "FormView"},      {"USER", "SubForm_TOP"},     {"USER", "SubForm_LEFT"},
    {"USER", "ToukaSyori_ON"}, {"USER", "ToukaSyori_Ritu"}, {"DEFAULT", "BackColor"},
    {"DEFAULT", "FontColor"},  {"DEFAULT", "NLabelColor"},  {"DEFAULT", "GLabelColor"},
    {"MEIGARA", "MEIGARA1"},   {"MEIGARA", "MEIGARA2"},     {"MEIGARA", "MEIGARA3"},
    {"MEIGARA", "MEIGARA4"},   {"MEIGARA", "MEIGARA5"},     {"MEIGARA", "MEIGARA6"},
    {"MEIGARA", "MEIGARA7"},   {"MEIGARA", "MEIGARA8"},     {"BROKER", "Host"},
    {"BROKER", "CaFile"},      {"BROKER", "PageTimeout"},
};

// A file as the program leaves it after some use. The USER section's first line is where the
// hostile rows go.
const QByteArray kUserHeader = "[USER]\r\n";
const QByteArray kBase = "[DEFAULT]\r\nBackColor=16744576\r\nFontColor=-2147483630\r\n"
                         "NLabelColor=5633277\r\nGLabelColor=8893918\r\n"
                         "[USER]\r\nBackColor=65535\r\nFontColor=-2147483630\r\n"
                         "NLabelColor=5633277\r\nGLabelColor=8893918\r\nSleepTime=30\r\n"
                         "ViewDekidaka=1\r\nFormView=0\r\nSubForm_TOP=5940\r\nSubForm_LEFT=4065\r\n"
                         "ToukaSyori_ON=1\r\nToukaSyori_Ritu=80\r\n"
                         "[MEIGARA]\r\nMEIGARA1=4755\r\nMEIGARA2=\r\nMEIGARA3=6758\r\nMEIGARA4=\r\n"
                         "MEIGARA5=\r\nMEIGARA6=\r\nMEIGARA7=\r\nMEIGARA8=\r\n";

using Values = QMap<QString, QString>;

Values ReadProgramKeys(const QString& folder) {
    Values values;
    for (const Key& k : kProgramKeys)
        values.insert(QStringLiteral("%1/%2").arg(QLatin1String(k.section), QLatin1String(k.key)),
                      ReadSetting(QLatin1String(k.section), QLatin1String(k.key), folder));
    return values;
}

// Root passes every permission check; for the read-only cases the test gives up, on its own
// thread, the capabilities that allow it, and takes them back at the end.
class WithoutOverride {
public:
    WithoutOverride() {
        m_ok = syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_ok)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_ok = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutOverride() {
        if (m_ok)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutOverride(const WithoutOverride&) = delete;
    WithoutOverride& operator=(const WithoutOverride&) = delete;
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_ok = false;
};

// The child's part in killedDuringWrites: counts up in USER/Counter, one write after another,
// until it is killed.
[[noreturn]] void RunWriter() {
    const QString folder = common::GetWindowsFolder();
    qint64 value = qEnvironmentVariable(kFirstValueVariable).toLongLong();
    for (bool first = true;; first = false, ++value) {
        WriteSetting("USER", "Counter", QString::number(value), folder);
        if (first) {
            std::fputs("writing\n", stdout);
            std::fflush(stdout);
        }
    }
}

} // namespace

class TestSettingsFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hostileFiles_data();
    void hostileFiles();
    void cannotWrite_data();
    void cannotWrite();
    void firstStartWithoutWriteAccess();
    void deletedWhileRunning_data();
    void deletedWhileRunning();
    void killedDuringWrites();

private:
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<BrokerSimProcess> m_sim;
};

void TestSettingsFaults::initTestCase() {
    if (qEnvironmentVariable(kRoleVariable) == QLatin1String("writer"))
        RunWriter();
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void TestSettingsFaults::init() {
    m_settings = std::make_unique<TempSettings>();
}

void TestSettingsFaults::cleanup() {
    m_sim.reset();
    // A folder left read-only would keep its temporary parent from being removed.
    QFile::setPermissions(m_settings->folder(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_settings.reset();
}

void TestSettingsFaults::hostileFiles_data() {
    QTest::addColumn<QByteArray>("line"); // goes right after "[USER]"
    QTest::addColumn<QString>("key");     // USER key the line sets
    QTest::addColumn<QString>("expected");

    const QString replacement(QChar::ReplacementCharacter);
    QTest::newRow("bytes code page 932 cannot map")
        << QByteArray("ToukaSyori_Ritu=8\x85\x40\xFF"
                      "0\r\n")
        << "ToukaSyori_Ritu"
        << QStringLiteral("8") + replacement + QStringLiteral("@") + replacement +
               QStringLiteral("0");
    QTest::newRow("a lead byte before the line end")
        << QByteArray("ToukaSyori_Ritu=80\x82\r\n") << "ToukaSyori_Ritu"
        << QStringLiteral("80") + replacement;
    QTest::newRow("100,000-character value") << "SleepTime=" + QByteArray(100'000, '7') + "\r\n"
                                             << "SleepTime" << QString(254, u'7');
    QTest::newRow("100,000-character line without a key") << QByteArray(100'000, '\x82') + "\r\n"
                                                          << "SleepTime"
                                                          << "30";
    QTest::newRow("NUL inside a value") << QByteArray("SleepTime=5\0\0junk\r\n", 18) << "SleepTime"
                                        << "5";
    QTest::newRow("a line of NUL bytes") << QByteArray(64, '\0') + "\r\n"
                                         << "SleepTime"
                                         << "30";
}

// The line changes the one key it sets (the first of duplicate keys wins) and no other; the
// program's own writes keep it byte for byte; the main window and the settings dialog load.
void TestSettingsFaults::hostileFiles() {
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const QString folder = m_settings->folder();
    m_settings->setBytes(kBase);
    const Values base = ReadProgramKeys(folder);
    QByteArray file = kBase;
    file.insert(file.indexOf(kUserHeader) + kUserHeader.size(), line);
    m_settings->setBytes(file);

    Values values = ReadProgramKeys(folder);
    QCOMPARE(values.take("USER/" + key), expected);
    Values others = base;
    others.remove("USER/" + key);
    QCOMPARE(values, others);

    // Writes of the Run command and of Back, as the program makes them.
    WriteSetting("MEIGARA", "MEIGARA2", "7203", folder);
    WriteSetting("USER", "SubForm_TOP", "-120", folder);
    QVERIFY(m_settings->bytes().contains(line));
    QCOMPARE(ReadSetting("USER", key, folder), expected);
    QCOMPARE(ReadSetting("MEIGARA", "MEIGARA2", folder), QStringLiteral("7203"));
    QCOMPARE(ReadSetting("USER", "SubForm_TOP", folder), QStringLiteral("-120"));

    testing::MessageRecorder recorder;
    windows::MainForm main;
    QVERIFY(!main.isUnloaded());
    QCOMPARE(testing::CodeBox(&main, 2)->text(), QStringLiteral("7203"));
    QCOMPARE(testing::Child<QLineEdit>(&main, "Main_ToumeiRitu_txt")->text(),
             ReadSetting("USER", "ToukaSyori_Ritu", folder));
    main.show();
    QTest::mouseClick(testing::Child<QPushButton>(&main, "FormSetting"), Qt::LeftButton);
    QWidget* dialog = testing::TopLevel("SettingForm");
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("Back_btn"), Qt::LeftButton);
    QVERIFY(recorder.messages.isEmpty());
}

void TestSettingsFaults::cannotWrite_data() {
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("the file is read-only") << true << false;
    QTest::newRow("the folder is read-only") << false << true;
    QTest::newRow("both the file and the folder are read-only") << true << true;
}

// Every write of a whole run fails (the Run command's inputs,
// the settings dialog's confirm, Back's place): nothing is reported, the file stays as it was,
// and the run reads its quotes all the same.
void TestSettingsFaults::cannotWrite() {
    QFETCH(bool, readOnlyFile);
    QFETCH(bool, readOnlyFolder);
    const QString folder = m_settings->folder();
    m_sim = std::make_unique<BrokerSimProcess>();
    m_settings->setBytes(kBase);
    QVERIFY(m_sim->startFor(folder, {.pageTimeoutSeconds = 20, .sleepSeconds = 0}));
    const QByteArray before = m_settings->bytes();
    if (readOnlyFile)
        QVERIFY(QFile::setPermissions(m_settings->iniPath(), QFile::ReadOwner | QFile::ReadGroup));
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    WithoutOverride unprivileged;
    QVERIFY(unprivileged.ok());

    CycleDriver driver;
    QCOMPARE(testing::CodeBox(&driver.main(), 1)->text(), QStringLiteral("4755"));
    testing::CodeBox(&driver.main(), 2)->setText("7203"); // a change the run cannot save
    driver.main().show();
    QTest::mouseClick(testing::Child<QPushButton>(&driver.main(), "FormSetting"), Qt::LeftButton);
    QWidget* dialog = testing::TopLevel("SettingForm");
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
    QVERIFY(driver.main().isVisible());

    When back([] { return Row(3).name == QStringLiteral(u" 6758 ソニーグループ"); },
              testing::ClickBack);
    driver.run();

    QVERIFY(!driver.watchdogFired);
    QCOMPARE(driver.messages, QStringList{monitor::kClosingMessage});
    QCOMPARE(m_settings->bytes(), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"tickwin.ini"});
}

// The first start in a folder that cannot take a file: nothing is written or reported, and every
// reader takes its default, the colours their first-start values.
void TestSettingsFaults::firstStartWithoutWriteAccess() {
    const QString folder = m_settings->folder();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    WithoutOverride unprivileged;
    QVERIFY(unprivileged.ok());
    testing::MessageRecorder recorder;

    windows::MainForm main;
    QVERIFY(!main.isUnloaded());
    QVERIFY(!QFile::exists(m_settings->iniPath()));
    QCOMPARE(common::CheckValue(testing::Child<QCheckBox>(&main, "Main_Check")), 1);
    QCOMPARE(testing::Child<QLineEdit>(&main, "Main_ToumeiRitu_txt")->text(), QStringLiteral("80"));
    const monitor::SubForm list(tickwin::common::GetWindowsFolder(),
                                tickwin::common::ProgramClock(),
                                tickwin::quotes::RunCodesOf({"4755"}));
    QCOMPARE(list.palette().color(QPalette::Window), common::ColourFromValue(16744576));
    main.show();
    QTest::mouseClick(testing::Child<QPushButton>(&main, "FormSetting"), Qt::LeftButton);
    QWidget* dialog = testing::TopLevel("SettingForm");
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit*>("SLEEPTIME_TXT")->text(), QStringLiteral("120"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("Back_btn"), Qt::LeftButton);
    QVERIFY(recorder.messages.isEmpty());
    QVERIFY(!QFile::exists(m_settings->iniPath()));
}

void TestSettingsFaults::deletedWhileRunning_data() {
    QTest::addColumn<bool>("wholeFolder");
    QTest::newRow("the file is deleted") << false;
    QTest::newRow("the whole folder is deleted") << true;
}

// Deleted while the list window is up: Back's writes make a new file holding just the place,
// and a later run, with the gateway set again, works as before.
void TestSettingsFaults::deletedWhileRunning() {
    QFETCH(bool, wholeFolder);
    const QString folder = m_settings->folder();
    m_sim = std::make_unique<BrokerSimProcess>();
    QVERIFY(m_sim->startFor(folder, {.pageTimeoutSeconds = 20}));

    CycleDriver driver;
    driver.setCodes({"4755"});
    When deleteThenBack([] { return Row(1).name == QStringLiteral(u" 4755 楽天グループ"); },
                        [&] {
                            if (wholeFolder)
                                QDir(folder).removeRecursively();
                            else
                                QFile::remove(m_settings->iniPath());
                            testing::ClickBack();
                        });
    driver.run();
    QVERIFY(!driver.watchdogFired);
    QCOMPARE(driver.messages, QStringList{monitor::kClosingMessage});
    QCOMPARE(m_settings->bytes(),
             QByteArray("[USER]\r\nSubForm_TOP=5940\r\nSubForm_LEFT=4065\r\n"));

    m_sim->configure(folder, 20);
    When backAgain([] { return Row(1).name == QStringLiteral(u" 4755 楽天グループ"); },
                   testing::ClickBack);
    driver.run();
    QVERIFY(!driver.watchdogFired);
    QCOMPARE(ReadSetting("MEIGARA", "MEIGARA1", folder), QStringLiteral("4755"));
}

// A process killed at any moment of a write leaves the old file or the new one, byte for byte.
// The file is large, so that a write takes long enough to be cut. A cut write may leave its
// temporary file beside (always where the file system has no unnamed files, and even with them
// when the kill falls between naming the finished file and renaming it into place); that is
// litter the reads never look at, and nothing else may appear.
void TestSettingsFaults::killedDuringWrites() {
    QByteArray base = kBase;
    for (int i = 0; i < 8000; ++i)
        base += "; a comment line that makes every write of the file take a while\r\n";
    m_settings->setBytes(base);
    const QString folder = m_settings->folder();
    const auto expected = [&base](qint64 value) {
        return *common::ProfileWrite(base, "USER", "Counter", QByteArray::number(value));
    };

    qint64 last = 0;
    int rounds = 0;
    for (; rounds < 40; ++rounds) {
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kRoleVariable), "writer");
        env.insert(QString::fromLatin1(kFirstValueVariable), QString::number(last + 1));
        writer.setProcessEnvironment(env);
        writer.start(QCoreApplication::applicationFilePath(), {"-o", "/dev/null,txt"});
        QVERIFY(writer.waitForReadyRead(30000));
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(20000)));
        writer.kill();
        QVERIFY(writer.waitForFinished(30000));

        const QByteArray file = m_settings->bytes();
        bool isNumber = false;
        const qint64 value = ReadSetting("USER", "Counter", folder).toLongLong(&isNumber);
        QVERIFY2(isNumber, qPrintable(QStringLiteral("round %1").arg(rounds)));
        QCOMPARE_GE(value, last + 1);
        QVERIFY2(file == expected(value), qPrintable(QStringLiteral("round %1").arg(rounds)));
        last = value;
    }
    qInfo("%d kills over %lld writes", rounds, last);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QVERIFY(files.contains("tickwin.ini"));
    static const QRegularExpression cutWrite(QStringLiteral("^tickwin\\.ini\\.[A-Za-z0-9]{6}$"));
    for (const QString& name : files)
        QVERIFY2(name == "tickwin.ini" || cutWrite.match(name).hasMatch(), qPrintable(name));
}

QTEST_MAIN(TestSettingsFaults)
#include "tst_settings_faults.moc"
