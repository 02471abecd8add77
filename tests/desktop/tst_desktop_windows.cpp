// The real tickwin on a real X server with openbox (tests/desktop/on-xvfb), driven as a user
// would: the settings dialog opened and cancelled, two codes typed, Run clicked, the wait window
// and the quote list waited for, the list moved and then exposed again (its tooltip shown and gone,
// minimised and restored, covered and uncovered), Back clicked and its notice answered, the program
// ended with its exit button, then started again to show the list where it was left. Each window,
// while it is on screen, is checked as the window manager sees it: its client area at the
// designed place, and the properties that decide its frame, taskbar button, stacking and
// translucency. Then, logged in through the main window, the running processes and the files left
// behind are searched for the password.

#include "broker_sim_process.h"
#include "common/frame_hints.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/twips.h"
#include "monitor/quote_layout.h"
#include "monitor/sub_form.h"
#include "password_search.h"
#include "temp_settings.h"
#include "x11_session.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <algorithm>

using namespace tickwin;
using namespace tickwin::testing;

namespace {

const QString kMainTitle = QStringLiteral(u"QB-リアルタイム表示(E-TRADE専用)");
const QString kSettingTitle = QStringLiteral(u"セッティング");
const QString kWaitTitle = QStringLiteral(u"　");
const QString kSubTitle = QStringLiteral(u"銘柄一覧");
const QString kNoticeTitle = QStringLiteral("tickwin");

QRect Px(int left, int top, int width, int height) {
    return common::ToPixels({left, top, width, height});
}

// A control's centre on the screen, from its designed place in its window's client area.
QPoint Centre(const QRect& client, int left, int top, int width, int height) {
    return client.topLeft() + Px(left, top, width, height).center();
}

struct Expected {
    QString type;        // _NET_WM_WINDOW_TYPE, first entry
    quint32 functions;   // _MOTIF_WM_HINTS
    quint32 decorations; //
    bool skipTaskbar;    // _NET_WM_STATE_SKIP_TASKBAR
    bool above;          // _NET_WM_STATE_ABOVE
};

QString Hex(quint32 v) {
    return QStringLiteral("0x%1").arg(v, 0, 16);
}

// Checks (and prints) what the window manager reads from the window.
void VerifyProperties(const QString& name, quint64 window, const Expected& expected) {
    using namespace common::motif;
    const QStringList motif = PropertyList(window, QStringLiteral("_MOTIF_WM_HINTS"));
    const QStringList types = PropertyList(window, QStringLiteral("_NET_WM_WINDOW_TYPE"));
    const QStringList states = PropertyList(window, QStringLiteral("_NET_WM_STATE"));
    const QStringList allowed = PropertyList(window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    qInfo("%-12s _MOTIF_WM_HINTS %s | _NET_WM_WINDOW_TYPE %s | _NET_WM_STATE %s", qPrintable(name),
          qPrintable(motif.join(u' ')), qPrintable(types.join(u' ')),
          qPrintable(states.join(u' ')));
    qInfo("%-12s openbox allows: %s", qPrintable(name), qPrintable(allowed.join(u' ')));
    QCOMPARE(motif.value(0), Hex(kFunctionsField | kDecorationsField));
    QCOMPARE(motif.value(1), Hex(expected.functions));
    QCOMPARE(motif.value(2), Hex(expected.decorations));
    QCOMPARE(types.value(0), expected.type);
    QCOMPARE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), expected.skipTaskbar);
    QCOMPARE(states.contains(QStringLiteral("_NET_WM_STATE_ABOVE")), expected.above);
    // What openbox honours of it: a fixed-size window is neither resized nor maximised.
    QVERIFY(!allowed.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")));
    QVERIFY(!allowed.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
}

void VerifyClientArea(const QString& name, quint64 window, const QRect& designed) {
    const QRect client = ClientArea(window);
    qInfo("%-12s client area %d,%d %dx%d, designed %d,%d %dx%d", qPrintable(name), client.x(),
          client.y(), client.width(), client.height(), designed.x(), designed.y(), designed.width(),
          designed.height());
    QCOMPARE(client, designed);
}

// The real program with its output passed through; killed if a failed check left it running.
class TickwinProcess : public QProcess {
public:
    ~TickwinProcess() override {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished(kToolTimeoutMs);
        }
    }
    bool start() {
        setProcessChannelMode(QProcess::ForwardedChannels);
        QProcess::start(qEnvironmentVariable("TICKWIN_BIN"), {});
        return waitForStarted(kToolTimeoutMs);
    }
};

// Back, its notice answered with Enter, the main window back, and Exit ends the program.
void BackThenExit(QProcess& tickwin, const QRect& subClient, int buttonsTop,
                  const QRect& mainClient) {
    const qint64 pid = tickwin.processId();
    Click(Centre(subClient, monitor::kBackButton.left, buttonsTop, monitor::kBackButton.width,
                 monitor::kBackButton.height));
    const quint64 notice = WaitForWindow(pid, kNoticeTitle);
    QVERIFY2(notice != 0, "Back showed no notice");
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(notice)});
    PressKey(QStringLiteral("Return"));
    QVERIFY(WaitUntil([&] { return VisibleWindow(pid, kSubTitle) == 0; }));
    QVERIFY(WaitUntil([&] { return VisibleWindow(pid, kMainTitle) != 0; }));
    Click(Centre(mainClient, 4020, 3210, 675, 255));
    QVERIFY(tickwin.waitForFinished(kWindowTimeoutMs));
    QCOMPARE(tickwin.exitStatus(), QProcess::NormalExit);
}

// Each of these exposes the list window again after the user moved it, as a desktop does all day.
// The mouse rests on a row until its tooltip is mapped and then leaves the list until it is gone.
void ShowAndHideRowTip(qint64 pid, quint64 list, const common::TwipsRect& label) {
    const QPoint at = Centre(ClientArea(list), label.left, label.top, label.width, label.height);
    const auto tipShown = [&] {
        const QList<quint64> windows = VisibleWindows(pid);
        return std::any_of(windows.begin(), windows.end(), [&](quint64 w) { return w != list; });
    };
    MouseTo(at - QPoint(3, 0));
    MouseTo(at);
    QVERIFY2(WaitUntil(tipShown), "no tooltip on the moved list");
    MouseTo(WholeWindow(list).bottomRight() + QPoint(300, 200));
    QVERIFY2(WaitUntil([&] { return !tipShown(); }), "the tooltip did not go");
}

// Minimised as with the title bar's button, restored as from the taskbar. Openbox animates both
// by moving the frame, so the restore is over when the window stands where it was minimised.
void MinimiseAndRestore(qint64 pid, quint64 list) {
    const QString id = QString::number(list);
    const QRect before = ClientArea(list);
    const auto hidden = [&] {
        return PropertyList(list, QStringLiteral("_NET_WM_STATE"))
            .contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
    };
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowminimize"), QStringLiteral("--sync"), id});
    QVERIFY2(WaitUntil([&] { return hidden() && VisibleWindow(pid, kSubTitle) == 0; }),
             "the list was not minimised");
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    QVERIFY2(WaitUntil([&] {
                 return !hidden() && VisibleWindow(pid, kSubTitle) == list &&
                        ClientArea(list) == before;
             }),
             "the list was not restored where it was");
}

// Another window, kept above as the list is, mapped over it and closed again.
void CoverAndUncover(quint64 list) {
    const QRect client = ClientArea(list);
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    cover.setWindowTitle(QStringLiteral("cover"));
    cover.setGeometry(QRect(client.topLeft() + QPoint(20, 20), QSize(200, 80)));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    const quint64 id = cover.winId();
    QVERIFY2(WaitUntil([&] {
                 const QList<quint64> stack = StackingOrder();
                 return stack.indexOf(id) > stack.indexOf(list) && stack.contains(list);
             }),
             "the other window is not above the list");
    QVERIFY(ClientArea(id).intersects(client));
    cover.hide();
    QVERIFY2(WaitUntil([&] { return !StackingOrder().contains(id); }), "the other window stayed");
}

} // namespace

class DesktopWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aUsersRun();
    void passwordStaysInTheRunningProgram();

private:
    TempSettings m_settings;
};

void DesktopWindowsTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!qEnvironmentVariableIsEmpty("TICKWIN_BIN"), "TICKWIN_BIN is not set");
}

void DesktopWindowsTest::aUsersRun() {
    using namespace common::motif;
    // Each page takes a second, so the wait window stays up for the first quote's two pages.
    BrokerSimProcess sim(
        {QStringLiteral("--frozen"), QStringLiteral("--delay-ms"), QStringLiteral("1000")});
    m_settings.setBytes(kFirstStartFile);
    QVERIFY(sim.startFor(m_settings.folder()));

    TickwinProcess tickwin;
    QVERIFY(tickwin.start());
    const qint64 pid = tickwin.processId();

    const Expected noButtons{"_NET_WM_WINDOW_TYPE_NORMAL", kMove, kBorder | kTitle, false, false};
    const Expected toolWindow{"_NET_WM_WINDOW_TYPE_UTILITY", kMove, kBorder | kTitle, true, false};

    // The main window.
    const quint64 main = WaitForWindow(pid, kMainTitle);
    QVERIFY2(main != 0, "the main window did not appear");
    const QRect mainClient = Px(2130, 1785, 4800, 3510);
    VerifyClientArea("MainForm", main, mainClient);
    VerifyProperties("MainForm", main, noButtons);

    // The settings dialog, opened and cancelled.
    Click(Centre(mainClient, 3090, 2550, 1455, 255));
    const quint64 setting = WaitForWindow(pid, kSettingTitle);
    QVERIFY2(setting != 0, "the settings dialog did not appear");
    QVERIFY(WaitUntil([&] { return VisibleWindow(pid, kMainTitle) == 0; }));
    const QRect settingClient = Px(5925, 1590, 4020, 3735);
    VerifyClientArea("SettingForm", setting, settingClient);
    VerifyProperties("SettingForm", setting, toolWindow);
    Click(Centre(settingClient, 2880, 3420, 1035, 285));
    QVERIFY(WaitUntil([&] { return VisibleWindow(pid, kMainTitle) != 0; }));

    // Two codes typed, Run clicked.
    Click(Centre(mainClient, 840, 1650, 615, 225));
    TypeText(QStringLiteral("7203"));
    Click(Centre(mainClient, 2220, 1650, 615, 225));
    TypeText(QStringLiteral("6758"));
    const QPoint runButton = Centre(mainClient, 2460, 2970, 1455, 495);
    Click(runButton);

    const quint64 wait = WaitForWindow(pid, kWaitTitle);
    QVERIFY2(wait != 0, "the wait window did not appear");
    VerifyClientArea("WaitForm", wait, Px(2325, 5175, 4620, 555));
    VerifyProperties("WaitForm", wait,
                     {"_NET_WM_WINDOW_TYPE_UTILITY", kMove, kBorder | kTitle, true, true});

    // The quote list: placed by its whole window, translucent at 80 %, above the others.
    const quint64 sub = WaitForWindow(pid, kSubTitle);
    QVERIFY2(sub != 0, "the quote list did not appear");
    QVERIFY(WaitUntil([&] { return VisibleWindow(pid, kWaitTitle) == 0; }));
    const monitor::QuoteListLayout layout = monitor::LayoutQuoteList(
        {QStringLiteral("7203"), QStringLiteral("6758"), {}, {}, {}, {}, {}, {}}, true);
    QVERIFY(WaitUntil([&] { return FrameExtents(sub).size() == 4; }));
    const QList<int> frame = FrameExtents(sub);
    const QRect whole = WholeWindow(sub);
    qInfo("SubForm      whole window %d,%d %dx%d (frame %d %d %d %d)", whole.x(), whole.y(),
          whole.width(), whole.height(), frame[0], frame[1], frame[2], frame[3]);
    QCOMPARE(whole, Px(monitor::kDefaultSubFormLeft, monitor::kDefaultSubFormTop,
                       layout.windowWidth, layout.windowHeight));
    VerifyProperties("SubForm", sub,
                     {"_NET_WM_WINDOW_TYPE_NORMAL", kMove | kMinimize,
                      kBorder | kTitle | kMenu | kMinimizeButton, false, true});
    const QString opacity = Property(sub, QStringLiteral("_NET_WM_WINDOW_OPACITY"));
    qInfo("SubForm      _NET_WM_WINDOW_OPACITY %s (0.8 of 0xffffffff is 3435973836)",
          qPrintable(opacity));
    QCOMPARE(opacity, QStringLiteral("3435973836"));

    // Moved by the user, the list window stays where its whole window was left, whatever exposes
    // it afterwards: Back saves the frame's corner, and the next start's Run shows it there,
    // frame and all.
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(sub),
                                        QStringLiteral("120"), QStringLiteral("90")});
    QVERIFY(WaitUntil([&] { return WholeWindow(sub).topLeft() != whole.topLeft(); }));
    const QRect moved = WholeWindow(sub);
    const QRect movedClient = ClientArea(sub);
    qInfo("SubForm      moved to %d,%d", moved.x(), moved.y());
    ShowAndHideRowTip(pid, sub, layout.rows.front().price);
    VerifyClientArea("SubForm after its tooltip", sub, movedClient);
    if (QTest::currentTestFailed())
        return;
    MinimiseAndRestore(pid, sub);
    VerifyClientArea("SubForm restored", sub, movedClient);
    if (QTest::currentTestFailed())
        return;
    CoverAndUncover(sub);
    VerifyClientArea("SubForm uncovered", sub, movedClient);
    if (QTest::currentTestFailed())
        return;
    BackThenExit(tickwin, ClientArea(sub), layout.buttonsTop, mainClient);
    QCOMPARE(common::Settings(m_settings.folder()).stored(common::keys::SubFormLeft),
             QString::number(common::PixelsToTwips(moved.x())));
    QCOMPARE(common::Settings(m_settings.folder()).stored(common::keys::SubFormTop),
             QString::number(common::PixelsToTwips(moved.y())));

    TickwinProcess again;
    QVERIFY(again.start());
    QVERIFY2(WaitForWindow(again.processId(), kMainTitle) != 0, "the main window did not return");
    Click(runButton);
    const quint64 subAgain = WaitForWindow(again.processId(), kSubTitle);
    QVERIFY2(subAgain != 0, "the quote list did not appear again");
    WaitUntil([&] { return WholeWindow(subAgain) == moved; });
    QCOMPARE(WholeWindow(subAgain), moved);
    BackThenExit(again, ClientArea(subAgain), layout.buttonsTop, mainClient);
}

// Logged in through the main window's ID and password boxes: while the quote list shows logged-in
// pages, neither the program's nor the simulator's command line and environment hold the
// password, nor does any file in the test's own folders or the simulator's.
void DesktopWindowsTest::passwordStaysInTheRunningProgram() {
    const QString userId = QStringLiteral("demo01");
    const QString password = QStringLiteral("Pw7k2Bq_zZx9");
    BrokerSimProcess sim({QStringLiteral("--user"), userId}, password);
    m_settings.setBytes(kFirstStartFile);
    QVERIFY(sim.startFor(m_settings.folder()));

    TickwinProcess tickwin;
    QVERIFY(tickwin.start());
    const qint64 pid = tickwin.processId();
    const quint64 main = WaitForWindow(pid, kMainTitle);
    QVERIFY2(main != 0, "the main window did not appear");
    const QRect mainClient = ClientArea(main);

    Click(Centre(mainClient, 1350, 450, 2505, 270)); // Main_ID_txt
    TypeText(userId);
    Click(Centre(mainClient, 1350, 900, 2505, 255)); // Main_Pass_txt
    TypeText(password);
    Click(Centre(mainClient, 840, 1650, 615, 225)); // the first code box
    TypeText(QStringLiteral("7203"));
    Click(Centre(mainClient, 2460, 2970, 1455, 495)); // Run

    const quint64 sub = WaitForWindow(pid, kSubTitle);
    QVERIFY2(sub != 0, "the quote list did not appear");
    QVERIFY2(WaitUntil([&] {
                 const QList<testing::ServedPage> pages = sim.servedPages();
                 return std::any_of(pages.begin(), pages.end(),
                                    [](const testing::ServedPage& p) { return p.loggedIn; });
             }),
             "no logged-in page was served");
    QVERIFY(tickwin.state() == QProcess::Running);
    const QByteArray tickwinSeen = CommandLineAndEnvironment(pid);
    const QByteArray simSeen = CommandLineAndEnvironment(sim.processId());
    QVERIFY(tickwinSeen.contains("DISPLAY=")); // read while it ran
    QVERIFY(simSeen.contains("--user"));
    QVERIFY2(!HoldsPassword(tickwinSeen, password), tickwinSeen.constData());
    QVERIFY2(!HoldsPassword(simSeen, password), simSeen.constData());

    const monitor::QuoteListLayout layout =
        monitor::LayoutQuoteList({QStringLiteral("7203"), {}, {}, {}, {}, {}, {}, {}}, true);
    BackThenExit(tickwin, ClientArea(sub), layout.buttonsTop, mainClient);
    if (QTest::currentTestFailed())
        return;
    // Every XDG and temporary folder of this test lies in one folder of on-xvfb's (the settings
    // folder moved into its temporary folder, so the runtime folder names it).
    const QString testFolders = QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).path();
    QVERIFY2(QFileInfo(testFolders + QStringLiteral("/runtime")).isDir() &&
                 m_settings.folder().startsWith(testFolders + u'/'),
             qPrintable(testFolders));
    QCOMPARE(FilesHoldingPassword(testFolders, password), QStringList());
    QCOMPARE(FilesHoldingPassword(QFileInfo(sim.caFile()).path(), password), QStringList());
}

QTEST_MAIN(DesktopWindowsTest)
#include "tst_desktop_windows.moc"
