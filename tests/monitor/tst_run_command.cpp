// The Run command end to end: the real main window, wait window and quote list window, offscreen,
// against the simulated broker over HTTPS. Back and Exit are clicked from timers that fire while
// the cycle processes messages, as a user's clicks would arrive.
#include "broker/login_session.h"
#include "broker_sim_process.h"
#include "browser/instance.h"
#include "browser/window_registry.h"
#include "child_process.h"
#include "common/check_value.h"
#include "common/code_boxes.h"
#include "common/colours.h"
#include "common/control_look.h"
#include "common/message_box.h"
#include "common/program_end.h"
#include "common/settings.h"
#include "common/shape_widget.h"
#include "common/stop_flag.h"
#include "common/twips.h"
#include "history/history_file.h"
#include "list_buttons.h"
#include "list_rows.h"
#include "monitor/login_indicator.h"
#include "monitor/run_command.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"
#include "top_level.h"
#include "when.h"
#include "windows/main_form.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHelpEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace tickwin;
using common::ReadSetting;
using common::WriteSetting;
using monitor::SubForm;
using testing::BrokerSimProcess;
using testing::ClickBack;
using testing::ListWindow;
using testing::RowLabel;
using testing::RowText;
using testing::TopLevel;
using testing::When;

using Codes = common::CodeTexts;
Q_DECLARE_METATYPE(Codes)

namespace {

const QString kUser = QStringLiteral("USER");
const QString kQuoteAnswers = QStringLiteral("/ETGate/quote"); // one per fetch
const QString kQuotePages = QStringLiteral("/ETGate/");        // two per fetch
const QString kUserId = QStringLiteral("demo01");
const QString kPassword = QStringLiteral("s3cret-pass");

// What a row's label shows, as the accessibility tree reads it: for a label taken as rich text
// that is the rendered text, not the source.
QString ShownRowText(const char* array, int n) {
    const SubForm* form = ListWindow();
    QLabel* label = form ? RowLabel(*form, array, n) : nullptr;
    QAccessibleInterface* accessible =
        label ? QAccessible::queryAccessibleInterface(label) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The tooltip row n shows when hovered over its name ("" when none shows).
QString RowTipShown(int n) {
    QLabel* label = RowLabel(*ListWindow(), "MeigaraName", n);
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &event);
    const QWidget* tip = testing::VisibleTopLevel(QStringLiteral("RowTip"));
    return tip ? tip->findChild<QLabel*>(QStringLiteral("RowTipText"))->text() : QString();
}

// Open browser windows at the session window's parking place.
int SessionWindows() {
    int open = 0;
    for (const QPointer<browser::Instance>& window : browser::OpenWindows())
        open +=
            window && window->left() == broker::kParkedLeft && window->top() == broker::kParkedTop;
    return open;
}

// Runs action when the widget is shown.
class OnShow : public QObject {
public:
    OnShow(QWidget* widget, std::function<void()> action) : m_action(std::move(action)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

// tickwin-cli with the test's settings folder (inherited through XDG_CONFIG_HOME); its output.
QByteArray Cli(const QStringList& args, int* exitCode) {
    const testing::ChildRun run = testing::RunCli(args);
    *exitCode = run.exitCode;
    return run.out;
}

} // namespace

class TestRunCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedCodes_data();
    void refusedCodes();
    void cycleWithoutLogin_data();
    void cycleWithoutLogin();
    void cycleWithLoginTwice();
    void pageTextShownAsText();
    void sleepTimeZero();
    void backDuringFetch();
    void backDuringRefreshInterval();
    void exitEndsTheProgram();
    void loginEndsTheProgram_data();
    void loginEndsTheProgram();
    void backAndExitStepsInOrder_data();
    void backAndExitStepsInOrder();
    void letterCodes();
    void historyOfARun_data();
    void historyOfARun();
    void failureExplained_data();
    void failureExplained();
    void driftedBroker_data();
    void driftedBroker();

private:
    // A simulator, a settings folder pointing at it and a loaded main window with these codes.
    bool prepare(const Codes& codes, QStringList simArgs = {}, QString password = {});
    void run();
    // A Run of the codes 4755 and 7203 in boxes 1 and 3, ended by Back once both rows are
    // read: the four captions of each row.
    QList<QStringList> runTwoRows();
    // Login requests so far: the gateway page and the login form, two a login.
    int loginRequests() const;
    // What one Run without a login showed and stored, by the names of cycleWithoutLogin's rows.
    QMap<QString, QString> watchCycleWithoutLogin();

    std::unique_ptr<testing::TempSettings> m_settings;
    std::unique_ptr<BrokerSimProcess> m_sim;
    std::unique_ptr<windows::MainForm> m_main;
    std::unique_ptr<When> m_watchdog;
    QString m_folder;
    QStringList m_messages;
    QMap<QString, QString> m_cycleSeen;
};

void TestRunCommand::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void TestRunCommand::init() {
    m_settings = std::make_unique<testing::TempSettings>();
    m_folder = m_settings->folder();
    m_messages.clear();
    common::SetMessageBoxTestHook([this](QMessageBox& box) {
        m_messages << box.text();
        box.button(QMessageBox::Ok)->click();
    });
}

void TestRunCommand::cleanup() {
    m_watchdog.reset();
    m_main.reset();
    m_sim.reset();
    common::SetMessageBoxTestHook({});
    common::SetEndProgramHandler({});
    m_settings.reset();
}

bool TestRunCommand::prepare(const Codes& codes, QStringList simArgs, QString password) {
    m_main = std::make_unique<windows::MainForm>();
    m_main->setRunCommand([this] { monitor::RunCommand(*m_main); });
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        testing::CodeBox(m_main.get(), n)->setText(codes[size_t(n - 1)]);
    m_main->show();
    if (simArgs.isEmpty() && password.isEmpty())
        return true; // a check refuses the run before any page is asked for
    m_sim = std::make_unique<BrokerSimProcess>(simArgs, password);
    if (!m_sim->startFor(m_folder, {.pageTimeoutSeconds = 20}))
        return false;
    // A cycle that never stops would hang the test: stop it after a generous while.
    QElapsedTimer started;
    started.start();
    m_watchdog = std::make_unique<When>([started] { return started.elapsed() > 90'000; },
                                        [] { common::SetStopRequested(1); });
    return true;
}

void TestRunCommand::run() {
    QTest::mouseClick(testing::Child<QPushButton>(m_main.get(), "Run_Start"), Qt::LeftButton);
}

QList<QStringList> TestRunCommand::runTwoRows() {
    testing::CodeBox(m_main.get(), 1)->setText(QStringLiteral("4755"));
    testing::CodeBox(m_main.get(), 3)->setText(QStringLiteral("7203"));
    QList<QStringList> rows;
    When backOnRow3([] { return !RowText("MeigaraName", 3).isEmpty(); },
                    [&] {
                        for (int n : {1, 3})
                            rows << testing::Row(n).texts();
                        ClickBack();
                    });
    run();
    return rows;
}

int TestRunCommand::loginRequests() const {
    return m_sim->requestCount(QStringLiteral("/ETGate")) -
           m_sim->requestCount(QStringLiteral("/ETGate/"));
}

void TestRunCommand::refusedCodes_data() {
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focusBox");

    QTest::newRow("all empty") << Codes{} << quotes::kNoCodeMessage << 0;
    QTest::newRow("box 3 three digits, box 6 five")
        << Codes{"4755", "", "123", "", "", "12345"}
        << QStringLiteral(u"銘柄 3 のコードが4桁ではありません。確認して下さい。") << 3;
    QTest::newRow("four full-width digits")
        << Codes{"", QStringLiteral(u"４７５５")}
        << QStringLiteral(u"銘柄 2 のコードが4桁ではありません。確認して下さい。") << 2;
    // Four bytes wide but no code: refused, where it was once read as code 0.
    QTest::newRow("letters no code has, pasted into box 4")
        << Codes{"130A", "", "", "abcd"}
        << QStringLiteral(u"銘柄 4 のコードが4桁ではありません。確認して下さい。") << 4;
    QTest::newRow("B is never a code letter")
        << Codes{"4755", "130B"}
        << QStringLiteral(u"銘柄 2 のコードが4桁ではありません。確認して下さい。") << 2;
}

// One message, the focus in the faulty box, nothing saved, the main window untouched.
void TestRunCommand::refusedCodes() {
    QFETCH(Codes, codes);
    QFETCH(QString, message);
    QFETCH(int, focusBox);
    QVERIFY(prepare(codes));
    const QByteArray before = m_settings->bytes();

    run();

    QCOMPARE(m_messages, QStringList{message});
    QCOMPARE(m_settings->bytes(), before);
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->isEnabled());
    QVERIFY(testing::Child<QPushButton>(m_main.get(), "Run_Start")->isEnabled());
    QVERIFY(!ListWindow());
    QVERIFY(!TopLevel(QStringLiteral("WaitForm")));
    // The click gave the focus to Run_Start; a faulty box takes it from there.
    QWidget* expectedFocus = testing::Child<QPushButton>(m_main.get(), "Run_Start");
    if (focusBox > 0)
        expectedFocus = testing::CodeBox(m_main.get(), focusBox);
    QCOMPARE(m_main->focusWidget(), expectedFocus);
}

// Box 1 empty, boxes 2 and 5 filled: wait window, then the list window with both rows, then Back.
// One Run without a login, watched once and checked row by row, so a failure names what the user
// would have seen wrong: the main window locked during the wait window, the list window's rows,
// lamp and translucency, Back's notice, the main window back afterwards, and what was stored.
void TestRunCommand::cycleWithoutLogin_data() {
    QTest::addColumn<QString>("expected");
    const auto yes = QStringLiteral("yes");
    const auto no = QStringLiteral("no");
    const QString grey = common::ColourFromValue(808080).name();
    QTest::newRow("waiting: main window enabled") << no;
    QTest::newRow("waiting: Run enabled") << no;
    QTest::newRow("waiting: Exit enabled") << no;
    QTest::newRow("waiting: Setting enabled") << no;
    QTest::newRow("waiting: Run colour") << grey;
    QTest::newRow("waiting: Setting colour") << grey;
    QTest::newRow("listing: wait window gone") << yes;
    QTest::newRow("listing: row 2 name") << QStringLiteral(u" 4755 楽天グループ");
    QTest::newRow("listing: row 5 name") << QStringLiteral(u" 7203 トヨタ自動車");
    // The prices come from the simulator's pages; each must be shown.
    for (int n : {2, 5})
        for (const char* value : {"MeigaraGenGaku", "MeigaraZenGaku", "MeigaraDekidaka"})
            QTest::addRow("listing: row %d %s shown", n, value) << yes;
    QTest::newRow("listing: login indicator") << QStringLiteral(u"未ログイン");
    QTest::newRow("listing: login lamp")
        << common::ColourFromValue(common::kLightRed).name(QColor::HexArgb);
    QTest::newRow("listing: opacity of 255") << QStringLiteral("204"); // "abc" falls back to 80 %
    QTest::newRow("Back: messages") << QString(monitor::kClosingMessage);
    QTest::newRow("after: main window shown") << yes;
    QTest::newRow("after: main window enabled") << yes;
    QTest::newRow("after: Run enabled") << yes;
    QTest::newRow("after: Exit enabled") << yes;
    QTest::newRow("after: Setting enabled") << yes;
    QTest::newRow("after: Run colour") << common::ColourFromValue(0x80C0FF).name();
    QTest::newRow("after: Setting colour") << common::ColourFromValue(0xC0E0FF).name();
    QTest::newRow("after: list window gone") << yes;
    QTest::newRow("after: wait window gone") << yes;
    QTest::newRow("stored: USER SubForm_TOP") << QStringLiteral("5940");
    QTest::newRow("stored: USER SubForm_LEFT") << QStringLiteral("4065");
    QTest::newRow("stored: MEIGARA MEIGARA1") << QString();
    QTest::newRow("stored: MEIGARA MEIGARA2") << QStringLiteral("4755");
    QTest::newRow("stored: MEIGARA MEIGARA5") << QStringLiteral("7203");
    QTest::newRow("stored: MEIGARA MEIGARA8") << QString();
    QTest::newRow("stored: USER ToukaSyori_ON") << QStringLiteral("1");
    QTest::newRow("stored: USER ToukaSyori_Ritu") << QStringLiteral("abc");
    QTest::newRow("login requests") << QStringLiteral("0");
}

void TestRunCommand::cycleWithoutLogin() {
    QFETCH(QString, expected);
    if (m_cycleSeen.isEmpty()) // the first row runs the cycle for them all
        m_cycleSeen = watchCycleWithoutLogin();
    QVERIFY2(m_cycleSeen.contains(QLatin1String(QTest::currentDataTag())),
             "the cycle did not get that far");
    QCOMPARE(m_cycleSeen.value(QLatin1String(QTest::currentDataTag())), expected);
}

QMap<QString, QString> TestRunCommand::watchCycleWithoutLogin() {
    QMap<QString, QString> seen;
    if (!prepare({"", "4755", "", "", "7203"}, {"--seed", "3"}))
        return seen;
    const auto yesNo = [](bool value) {
        return value ? QStringLiteral("yes") : QStringLiteral("no");
    };
    const auto button = [this](const char* name) {
        return testing::Child<QPushButton>(m_main.get(), name);
    };
    // What the main window shows: enabled or not, and the two buttons' colours.
    const auto mainWindow = [&](const QString& when) {
        seen[when + QStringLiteral("main window enabled")] = yesNo(m_main->isEnabled());
        seen[when + QStringLiteral("Run enabled")] = yesNo(button("Run_Start")->isEnabled());
        seen[when + QStringLiteral("Exit enabled")] = yesNo(button("Main_Exit")->isEnabled());
        seen[when + QStringLiteral("Setting enabled")] = yesNo(button("FormSetting")->isEnabled());
        seen[when + QStringLiteral("Run colour")] = common::BackColour(button("Run_Start")).name();
        seen[when + QStringLiteral("Setting colour")] =
            common::BackColour(button("FormSetting")).name();
    };
    common::SetCheckValue(testing::Child<QCheckBox>(m_main.get(), "Main_Check"), 1);
    testing::Child<QLineEdit>(m_main.get(), "Main_ToumeiRitu_txt")->setText(QStringLiteral("abc"));

    When watchWait(
        [&] {
            const QWidget* wait = TopLevel(QStringLiteral("WaitForm"));
            return wait && wait->isVisible() && !m_main->isVisible();
        },
        [&] { mainWindow(QStringLiteral("waiting: ")); });
    When backOnRow5(
        [] { return !RowText("MeigaraName", 5).isEmpty(); },
        [&] {
            SubForm* form = ListWindow();
            seen[QStringLiteral("listing: wait window gone")] =
                yesNo(!TopLevel(QStringLiteral("WaitForm")));
            for (int n : {2, 5}) {
                seen[QStringLiteral("listing: row %1 name").arg(n)] = RowText("MeigaraName", n);
                for (const char* value : {"MeigaraGenGaku", "MeigaraZenGaku", "MeigaraDekidaka"})
                    seen[QStringLiteral("listing: row %1 %2 shown").arg(n).arg(value)] =
                        yesNo(!RowText(value, n).isEmpty());
            }
            seen[QStringLiteral("listing: login indicator")] = form->loginLabel()->text();
            seen[QStringLiteral("listing: login lamp")] =
                form->loginShape()->fillColour().name(QColor::HexArgb);
            seen[QStringLiteral("listing: opacity of 255")] =
                QString::number(qRound(form->windowOpacity() * 255));
            ClickBack();
        });

    run();

    seen[QStringLiteral("Back: messages")] = m_messages.join(u'|');
    // Winding down: the main window back, enabled and in its colours; the list window gone.
    seen[QStringLiteral("after: main window shown")] = yesNo(m_main->isVisible());
    mainWindow(QStringLiteral("after: "));
    seen[QStringLiteral("after: list window gone")] = yesNo(!ListWindow());
    seen[QStringLiteral("after: wait window gone")] = yesNo(!TopLevel(QStringLiteral("WaitForm")));
    for (const auto& [section, key] : {std::pair{"USER", "SubForm_TOP"},
                                       {"USER", "SubForm_LEFT"},
                                       {"MEIGARA", "MEIGARA1"},
                                       {"MEIGARA", "MEIGARA2"},
                                       {"MEIGARA", "MEIGARA5"},
                                       {"MEIGARA", "MEIGARA8"},
                                       {"USER", "ToukaSyori_ON"},
                                       {"USER", "ToukaSyori_Ritu"}})
        seen[QStringLiteral("stored: %1 %2").arg(QLatin1String(section), QLatin1String(key))] =
            ReadSetting(QLatin1String(section), QLatin1String(key), m_folder);
    seen[QStringLiteral("login requests")] = QString::number(loginRequests());
    return seen;
}

// Logged in: real-time pages and "ログイン中"; Back closes the session window, so a second run
// logs in again and lays out a window of its own for the codes and options of that moment.
void TestRunCommand::cycleWithLoginTwice() {
    QVERIFY(prepare({"4755", "6758"}, {"--user", kUserId}, kPassword));
    testing::Child<QLineEdit>(m_main.get(), "Main_ID_txt")->setText(kUserId);
    testing::Child<QLineEdit>(m_main.get(), "Main_Pass_txt")->setText(kPassword);

    QString indicator;
    QStringList rows;
    int sessionWindows = -1;
    int captionLabels = -1;
    common::SetMessageBoxTestHook([&](QMessageBox& box) {
        m_messages << box.text();
        sessionWindows = SessionWindows(); // the session window is still open here
        box.button(QMessageBox::Ok)->click();
    });
    auto backOnRow = [&](int n) {
        return std::make_unique<When>(
            [n] { return !RowText("MeigaraName", n).isEmpty(); },
            [&] {
                indicator = ListWindow()->loginLabel()->text();
                rows = QStringList{RowText("MeigaraName", 1), RowText("MeigaraName", 2),
                                   RowText("MeigaraName", 3)};
                captionLabels = int(
                    ListWindow()
                        ->findChildren<QLabel*>(QRegularExpression(
                            QStringLiteral("^GenDaiLabel\\([1-%1]\\)$").arg(common::kCodeBoxes)))
                        .size());
                ClickBack();
            });
    };

    auto first = backOnRow(2);
    run();
    QCOMPARE(indicator, QStringLiteral(u"ログイン中"));
    QCOMPARE(rows, (QStringList{QStringLiteral(u" 4755 楽天グループ"),
                                QStringLiteral(u" 6758 ソニーグループ"), QString()}));
    QCOMPARE(captionLabels, 2);
    QCOMPARE(sessionWindows, 1);
    QCOMPARE(SessionWindows(), 0);
    QCOMPARE(loginRequests(), 2);

    // The second run: a third code, no volume column.
    WriteSetting(kUser, QStringLiteral("ViewDekidaka"), QStringLiteral("0"), m_folder);
    testing::CodeBox(m_main.get(), 3)->setText(QStringLiteral("7974"));
    auto second = backOnRow(3);
    run();
    QCOMPARE(indicator, QStringLiteral(u"ログイン中"));
    QCOMPARE(rows, (QStringList{QStringLiteral(u" 4755 楽天グループ"),
                                QStringLiteral(u" 6758 ソニーグループ"),
                                QStringLiteral(u" 7974 任天堂")}));
    QCOMPARE(captionLabels, 0);
    QCOMPARE(loginRequests(), 4);
    QCOMPARE(SessionWindows(), 0);
}

// A name that looks like markup is shown as the page's text: tags and entities as they are, the
// leading space kept.
void TestRunCommand::pageTextShownAsText() {
    const QString name = QStringLiteral("<b>A</b>&lt;B&gt;");
    QVERIFY(prepare({"", "4755"}, {"--name", QStringLiteral("4755=") + name}));
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    When backOnRow2(
        [] { return !RowText("MeigaraName", 2).isEmpty(); },
        [&] {
            shown = ShownRowText("MeigaraName", 2);
            format =
                ListWindow()->findChild<QLabel*>(QStringLiteral("MeigaraName(2)"))->textFormat();
            ClickBack();
        });
    run();
    QCOMPARE(shown, QStringLiteral(" 4755 ") + name);
    QCOMPARE(format, Qt::PlainText);
}

// A code with a letter (pasted in lower case) and one with a leading zero, through the list window
// and into the history, as the simulator served them.
void TestRunCommand::letterCodes() {
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    WriteSetting(kUser, QStringLiteral("HistoryOn"), QStringLiteral("1"), m_folder);
    QVERIFY(prepare({"130a", "0123"}, {"--frozen", "--name", QStringLiteral(u"0123=テスト銘柄")}));
    QList<QStringList> rows;
    When backOnRow2([] { return !RowText("MeigaraName", 2).isEmpty(); },
                    [&] {
                        for (int n : {1, 2})
                            rows << testing::Row(n).texts();
                        ClickBack();
                    });
    run();
    qunsetenv("XDG_DATA_HOME");

    QCOMPARE(m_messages, QStringList{monitor::kClosingMessage});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], (QStringList{QStringLiteral(u" 130A みらい創薬"), " 1,526", "+6 (+0.39%)",
                                   "456,700"}));
    QCOMPARE(rows[1],
             (QStringList{QStringLiteral(u" 123 テスト銘柄"), " 1,000", "0 (0.00%)", "10,000"}));
    const QList<testing::ServedPage> served = m_sim->servedPages();
    // The first pass reads box 1, the polling pass boxes 1 and 2: asked for as typed, upper-cased.
    QCOMPARE_GE(served.size(), 3);
    QCOMPARE(served[0].code, QStringLiteral("130A"));
    QCOMPARE(served[0].name, QStringLiteral(u"みらい創薬"));
    QCOMPARE(served[2].code, QStringLiteral("0123"));

    const std::vector<history::HistoryEntry> entries = history::ReadHistoryFile(
        data.path() + QStringLiteral("/tickwin/history/") +
        QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".csv"));
    QCOMPARE_GE(entries.size(), 3);
    QCOMPARE(common::CodeText(entries[0].code), QStringLiteral("130A"));
    QCOMPARE(common::CodeText(entries[2].code), QStringLiteral("0123"));
}

// No wait between passes: the one code is fetched again and again, one second apart.
void TestRunCommand::sleepTimeZero() {
    QVERIFY(prepare({"", "", "", "", "7203"}, {"--seed", "5"}));
    WriteSetting(kUser, QStringLiteral("SleepTime"), QStringLiteral("0"), m_folder);
    When backAfterFourFetches([this] { return m_sim->requestCount(kQuoteAnswers) >= 4; },
                              ClickBack);
    run();
    QCOMPARE_GE(m_sim->requestCount(kQuoteAnswers), 4);
    QVERIFY(!ListWindow());
}

// Back while a page is on its way: that fetch ends and writes its row, box 3 is never fetched.
void TestRunCommand::backDuringFetch() {
    QVERIFY(prepare({"4755", "6758", "7974"}, {"--delay-ms", "1000"}));
    QString row2AtBack = QStringLiteral("unset");
    QString row2AtMainShown;
    When backInFetchOfBox2(
        [this] { return m_sim->requestCount(kQuotePages) >= 5; }, // first pass, box 1, box 2 asked
        [&] {
            row2AtBack = RowText("MeigaraName", 2);
            ClickBack();
        });
    // The main window comes back before the list window is destroyed.
    OnShow mainShown(m_main.get(), [&] { row2AtMainShown = RowText("MeigaraName", 2); });
    run();
    QCOMPARE(row2AtBack, QString());
    QCOMPARE(row2AtMainShown, QStringLiteral(u" 6758 ソニーグループ"));
    QCOMPARE(m_sim->requestCount(kQuoteAnswers), 3);
    QCOMPARE(m_sim->requestCount(kQuotePages), 6);
}

// Back while the cycle waits for the next pass: the main window is back at once, not after the
// interval.
void TestRunCommand::backDuringRefreshInterval() {
    QVERIFY(prepare({"4755"}, {"--seed", "9"}));
    WriteSetting(kUser, QStringLiteral("SleepTime"), QStringLiteral("600"), m_folder);
    QElapsedTimer sinceOk;
    common::SetMessageBoxTestHook([&](QMessageBox& box) {
        m_messages << box.text();
        sinceOk.start();
        box.button(QMessageBox::Ok)->click();
    });
    // The pass over box 1 ends one second after its row; well after that the cycle is waiting.
    std::unique_ptr<QTimer> later;
    When afterPass([this] { return m_sim->requestCount(kQuoteAnswers) >= 2; },
                   [&] {
                       later = std::make_unique<QTimer>();
                       later->setSingleShot(true);
                       connect(later.get(), &QTimer::timeout, ClickBack);
                       later->start(2500);
                   });
    run();
    QCOMPARE(m_messages, QStringList{monitor::kClosingMessage});
    QCOMPARE_LT(sinceOk.elapsed(), 3000);
    QCOMPARE(m_sim->requestCount(kQuoteAnswers), 2);
    QVERIFY(m_main->isVisible());
}

// Exit saves the place, stops, shows the message, closes the session and ends the program.
void TestRunCommand::exitEndsTheProgram() {
    QVERIFY(prepare({"4755"}, {"--user", kUserId}, kPassword));
    testing::Child<QLineEdit>(m_main.get(), "Main_ID_txt")->setText(kUserId);
    testing::Child<QLineEdit>(m_main.get(), "Main_Pass_txt")->setText(kPassword);
    bool listShownAtEnd = false;
    int sessionWindowsAtEnd = -1;
    common::SetEndProgramHandler([&] {
        listShownAtEnd = ListWindow() && ListWindow()->isVisible() && !m_main->isVisible();
        sessionWindowsAtEnd = SessionWindows();
    });
    When exitOnRow1([] { return !RowText("MeigaraName", 1).isEmpty(); }, testing::ClickExit);
    run();
    QCOMPARE(m_messages, QStringList{monitor::kClosingMessage});
    QVERIFY(listShownAtEnd);
    QCOMPARE(sessionWindowsAtEnd, 0);
    QCOMPARE(ReadSetting(kUser, QStringLiteral("SubForm_TOP"), m_folder), QStringLiteral("5940"));
}

void TestRunCommand::loginEndsTheProgram_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QString>("message");
    QTest::newRow("maintenance") << QStringList{"--maintenance"}
                                 << QStringLiteral(
                                        u"E-TRADEはメンテナンス中です。プログラムを終了します。");
    QTest::newRow("gateway page does not load")
        << QStringList{"--fault", "status500"}
        << QStringLiteral(u"ページを正しく読み込むことが出来ませんでした｡再度実行してみて下さい｡");
}

// A login that meets maintenance or a gateway page that does not load ends the program where the
// run stands (the wait window up, the main window hidden): the message first, with the session
// window still parked, then that window closed, then the end. No quote is asked for.
// Catches: the window closed before the message, or the run going on to fetch after it.
void TestRunCommand::loginEndsTheProgram() {
    QFETCH(QStringList, simArgs);
    QFETCH(QString, message);
    QVERIFY(prepare({"4755"}, simArgs + QStringList{"--user", kUserId}, kPassword));
    testing::Child<QLineEdit>(m_main.get(), "Main_ID_txt")->setText(kUserId);
    testing::Child<QLineEdit>(m_main.get(), "Main_Pass_txt")->setText(kPassword);
    int sessionWindowsAtMessage = -1;
    common::SetMessageBoxTestHook([&](QMessageBox& box) {
        m_messages << box.text();
        sessionWindowsAtMessage = SessionWindows();
        box.button(QMessageBox::Ok)->click();
    });
    int ends = 0;
    qsizetype messagesAtEnd = -1;
    int sessionWindowsAtEnd = -1;
    bool startingAtEnd = false;
    common::SetEndProgramHandler([&] {
        ++ends;
        messagesAtEnd = m_messages.size();
        sessionWindowsAtEnd = SessionWindows();
        const QWidget* wait = TopLevel(QStringLiteral("WaitForm"));
        startingAtEnd = wait && wait->isVisible() && !m_main->isVisible() && !ListWindow();
    });

    run();

    QCOMPARE(m_messages, QStringList{message});
    QCOMPARE(sessionWindowsAtMessage, 1);
    QCOMPARE(ends, 1);
    QCOMPARE(messagesAtEnd, 1);
    QCOMPARE(sessionWindowsAtEnd, 0);
    QVERIFY(startingAtEnd);
    QCOMPARE(m_sim->requestCount(kQuotePages), 0);
    delete TopLevel(QStringLiteral("WaitForm")); // the program would have ended with it
}

void TestRunCommand::backAndExitStepsInOrder_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Back") << "Main_Back" << false;
    QTest::newRow("Exit") << "exe_End" << true;
}

// What the list window asks for is done, in order: its buttons off, its place (where the user
// moved it) stored as text, the stop flag set, then the message; Exit ends the program after it.
// The main window comes back unlocked either way.
void TestRunCommand::backAndExitStepsInOrder() {
    QFETCH(QString, button);
    QFETCH(bool, ends);
    QVERIFY(prepare({"4755"}, {"--seed", "3"}));
    const QPoint moved(common::TwipsToPixels(1500), common::TwipsToPixels(3000));
    When clickOnRow1(
        [] {
            return !RowText("MeigaraName", 1).isEmpty() && ListWindow()->windowHandle() &&
                   ListWindow()->windowHandle()->isExposed();
        },
        [&] {
            ListWindow()->move(moved);
            QTest::mouseClick(ListWindow()->findChild<QPushButton*>(button), Qt::LeftButton);
        });
    bool buttonsOff = false;
    QString top;
    QString left;
    qint16 stop = 0;
    common::SetMessageBoxTestHook([&](QMessageBox& box) {
        m_messages << box.text();
        buttonsOff =
            !ListWindow()->findChild<QPushButton*>(QStringLiteral("Main_Back"))->isEnabled() &&
            !ListWindow()->findChild<QPushButton*>(QStringLiteral("exe_End"))->isEnabled();
        top = ReadSetting(kUser, QStringLiteral("SubForm_TOP"), m_folder);
        left = ReadSetting(kUser, QStringLiteral("SubForm_LEFT"), m_folder);
        stop = common::StopRequested;
        box.button(QMessageBox::Ok)->click();
    });
    int endedAfterMessage = 0;
    common::SetEndProgramHandler([&] { endedAfterMessage += m_messages.isEmpty() ? 100 : 1; });

    run();

    QCOMPARE(m_messages, QStringList{monitor::kClosingMessage});
    QVERIFY(buttonsOff);
    QCOMPARE(top, QStringLiteral("3000"));
    QCOMPARE(left, QStringLiteral("1500"));
    QCOMPARE(stop, qint16(1));
    QCOMPARE(endedAfterMessage, ends ? 1 : 0);
    QVERIFY(!ListWindow());
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->isEnabled());
    auto* runStart = testing::Child<QPushButton>(m_main.get(), "Run_Start");
    QVERIFY(runStart->isEnabled());
    QCOMPARE(common::BackColour(runStart), common::ColourFromValue(0x80C0FF));
}

void TestRunCommand::historyOfARun_data() {
    QTest::addColumn<QString>("historyOn");
    QTest::newRow("as designed: no other file") << QString();
    QTest::newRow("HistoryOn 1: a line a good read") << QStringLiteral("1");
}

// The first pass's read and the polling loop's reads, in order, as the rows showed them.
void TestRunCommand::historyOfARun() {
    QFETCH(QString, historyOn);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    if (!historyOn.isEmpty())
        WriteSetting(kUser, QStringLiteral("HistoryOn"), historyOn, m_folder);
    QVERIFY(prepare({"4755", "", "7203"}, {"--seed", "5"}));
    QString shownPrice;
    When backOnRow3([] { return !RowText("MeigaraName", 3).isEmpty(); },
                    [&] {
                        shownPrice = RowText("MeigaraGenGaku", 3).trimmed();
                        ClickBack();
                    });
    run();
    qunsetenv("XDG_DATA_HOME");

    const QString path = data.path() + QStringLiteral("/tickwin/history/") +
                         QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".csv");
    if (historyOn.isEmpty()) {
        QVERIFY(QDir(data.path()).isEmpty());
        return;
    }
    const std::vector<history::HistoryEntry> entries = history::ReadHistoryFile(path);
    QCOMPARE(entries.size(), size_t(3));
    QCOMPARE(common::CodeText(entries[0].code), QStringLiteral("4755"));
    QCOMPARE(common::CodeText(entries[1].code), QStringLiteral("4755"));
    QCOMPARE(common::CodeText(entries[2].code), QStringLiteral("7203"));
    QCOMPARE(entries[2].name, QStringLiteral(u"トヨタ自動車"));
    QCOMPARE(entries[2].price, shownPrice);
    QCOMPARE(entries[2].login, QStringLiteral("NG")); // the delayed-price page of no login
}

void TestRunCommand::failureExplained_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<bool>("gone"); // the simulator stopped before the Run: nothing listens
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused connection")
        << QStringList{"--seed", "1"} << true << QStringLiteral(u"原因 接続が拒否されました");
    QTest::newRow("untrusted certificate")
        << QStringList{"--fault", "untrusted-cert"} << false
        << QStringLiteral(u"原因 サーバーの証明書を信頼できません");
    QTest::newRow("500 page") << QStringList{"--fault", "status500"} << false
                              << QStringLiteral(u"原因 HTTP ステータス 500");
}

// A read that failed tells why in its row's tooltip, under the designed line; the captions stay
// as designed.
void TestRunCommand::failureExplained() {
    QFETCH(QStringList, simArgs);
    QFETCH(bool, gone);
    QFETCH(QString, reason);
    QVERIFY(prepare({"4755"}, simArgs));
    if (gone)
        m_sim->stop();
    QString name;
    QString tip;
    When backOnRow1([] { return !RowText("MeigaraName", 1).isEmpty(); },
                    [&] {
                        name = RowText("MeigaraName", 1);
                        tip = RowTipShown(1);
                        ClickBack();
                    });
    run();
    QCOMPARE(name, QStringLiteral(u" 4755 取得不可"));
    // The read time, the market's state (the machine's clock decides which), the reason.
    const QStringList lines = tip.split(u'\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY2(QRegularExpression(QStringLiteral(u"^取得不可 \\d\\d:\\d\\d:\\d\\d$"))
                 .match(lines[0])
                 .hasMatch(),
             qPrintable(tip));
    QVERIFY2(lines[1].startsWith(QStringLiteral(u"市場: ")), qPrintable(tip));
    QCOMPARE(lines[2], reason);
}

void TestRunCommand::driftedBroker_data() {
    QTest::addColumn<QStringList>("drift");
    QTest::newRow("price label") << QStringList{"--label-variant", "price"};
    QTest::newRow("change label") << QStringList{"--label-variant", "change"};
    QTest::newRow("volume label") << QStringList{"--label-variant", "volume"};
    QTest::newRow("name shifted") << QStringList{"--shift-name", "2"};
    QTest::newRow("name shifted, volume label")
        << QStringList{"--shift-name", "2", "--label-variant", "volume"};
}

// A broker whose pages moved: the designed map fills the rows wrong; after the settings doctor
// prints, run as printed, the next Run shows every row as the designed window shows the pages
// that did not move.
void TestRunCommand::driftedBroker() {
    QFETCH(QStringList, drift);
    // The same for every drift: taken once.
    static QList<QStringList> designed;
    if (designed.isEmpty()) {
        QVERIFY(prepare({}, {"--frozen"}));
        designed = runTwoRows();
        cleanup();
        init();
    }
    QCOMPARE(designed.size(), 2);
    QCOMPARE(designed[0].value(0), QStringLiteral(u" 4755 楽天グループ"));
    QCOMPARE(designed[0].value(1), QStringLiteral(" 809"));
    QCOMPARE(designed[0].value(2), QStringLiteral("-3 (-0.37%)"));
    QCOMPARE(designed[1].value(0), QStringLiteral(u" 7203 トヨタ自動車"));
    for (const QStringList& row : std::as_const(designed))
        QVERIFY(!row.contains(QString()));

    QVERIFY(prepare({}, QStringList{"--frozen"} + drift));
    QVERIFY(runTwoRows() != designed);

    int exitCode = -1;
    const QString report = QString::fromUtf8(Cli({"doctor"}, &exitCode));
    QCOMPARE(exitCode, 4);
    QStringList fixes;
    for (const QString& line : report.split(u'\n')) {
        if (line.startsWith(QLatin1String("fix\t")))
            fixes << line.section(u'\t', 2);
    }
    QVERIFY2(!fixes.isEmpty(), qPrintable(report));
    // As a shell runs them, with this build's tickwin-cli first on the path.
    const QString cliFolder = QFileInfo(qEnvironmentVariable("TICKWIN_CLI")).absolutePath();
    for (const QString& fix : std::as_const(fixes)) {
        QVERIFY2(fix.startsWith(QLatin1String("tickwin-cli config set BROKER ")), qPrintable(fix));
        const testing::ChildRun set = testing::RunChild(
            QStringLiteral("/bin/sh"),
            {"-c", QStringLiteral("PATH=\"$1:$PATH\" && eval \"$2\""), "sh", cliFolder, fix});
        QVERIFY2(set.exitCode == 0, qPrintable(fix + u'\n' + QString::fromUtf8(set.err)));
    }
    QCOMPARE(runTwoRows(), designed);
}

QTEST_MAIN(TestRunCommand)
#include "tst_run_command.moc"
