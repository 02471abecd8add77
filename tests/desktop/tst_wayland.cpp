// tickwin on a Wayland session (tests/desktop/on-weston), run three times: with weston's XWayland,
// where the program must choose to be an X client so that its windows can stay on top, be
// translucent and be placed; without it, where it runs on Wayland, says once what is missing, and
// keeps the stored place of the quote list; and with DISPLAY naming an X display that nothing
// answers, where it must still start, on Wayland. What weston's own window manager does with the X
// windows' requests is its own affair (it is neither GNOME's nor KDE's): only what the program asks
// for is checked.
#include "broker_sim_process.h"
#include "child_process.h"
#include "common/frame_hints.h"
#include "common/message_box.h"
#include "common/platform_choice.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/stop_flag.h"
#include "common/twips.h"
#include "list_buttons.h"
#include "list_rows.h"
#include "monitor/run_command.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "private_runtime.h"
#include "temp_settings.h"
#include "when.h"
#include "windows/main_form.h"
#include "x11_session.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

using namespace tickwin;
using namespace tickwin::testing;

namespace {

const QString kMainTitle = QStringLiteral(u"QB-リアルタイム表示(E-TRADE専用)");

// An X server listens on DISPLAY (on-weston's XWayland makes its socket file).
bool OnXWayland() {
    static const QRegularExpression number(QStringLiteral("^:(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch display = number.match(qEnvironmentVariable("DISPLAY"));
    return display.hasMatch() &&
           QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + display.captured(1));
}

// Lines of a child's standard error that the program wrote itself.
QStringList ProgramLines(const QByteArray& err) {
    QStringList lines;
    for (const QString& line : QString::fromUtf8(err).split(u'\n'))
        if (line.startsWith(QStringLiteral("tickwin: ")))
            lines << line;
    return lines;
}

// What the window asks of an X window manager: its frame, kind, opacity and place.
struct Requested {
    quint32 functions;
    quint32 decorations;
    QString type;
    QString opacity; // empty: no opacity property
    QPoint place;    // WM_NORMAL_HINTS' user-specified location
    bool whole;      // place is the whole window's, not the client area's
};

void VerifyRequested(const char* name, const QWidget& window, const Requested& expected) {
    using namespace common::motif;
    const quint64 id = window.winId();
    const QStringList motif = PropertyList(id, QStringLiteral("_MOTIF_WM_HINTS"));
    const QStringList types = PropertyList(id, QStringLiteral("_NET_WM_WINDOW_TYPE"));
    const QString opacity = Property(id, QStringLiteral("_NET_WM_WINDOW_OPACITY"));
    const QString hints =
        RunTool(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(id), QStringLiteral("WM_NORMAL_HINTS")});
    // Once a window is mapped its state belongs to the window manager, and weston's keeps only
    // the states it knows: staying on top is seen in the flags Qt turns into the request.
    qInfo("%-9s _MOTIF_WM_HINTS %s | _NET_WM_WINDOW_TYPE %s | opacity %s | _NET_WM_STATE as "
          "weston left it: %s",
          name, qPrintable(motif.join(u' ')), qPrintable(types.join(u' ')), qPrintable(opacity),
          qPrintable(Property(id, QStringLiteral("_NET_WM_STATE"))));
    qInfo("%-9s %s", name, qPrintable(hints.simplified()));
    const auto hex = [](quint32 v) { return QStringLiteral("0x%1").arg(v, 0, 16); };
    QCOMPARE(motif.value(0), hex(kFunctionsField | kDecorationsField));
    QCOMPARE(motif.value(1), hex(expected.functions));
    QCOMPARE(motif.value(2), hex(expected.decorations));
    QCOMPARE(types.value(0), expected.type);
    QCOMPARE(opacity, expected.opacity);
    // Qt asks for a whole window's place by its client area: the place plus the frame it knows
    // of at that moment, which weston's frame window, reparenting it, tells when it pleases.
    QList<QPoint> places{expected.place};
    const QMargins frame = window.windowHandle()->frameMargins();
    if (expected.whole)
        places << expected.place + QPoint(frame.left(), frame.top());
    const bool asked = std::any_of(places.begin(), places.end(), [&](const QPoint& p) {
        return hints.contains(
            QStringLiteral("user specified location: %1, %2").arg(p.x()).arg(p.y()));
    });
    QVERIFY2(asked, qPrintable(hints));
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theProgramChoosesItsPlatform();
    void aRunAndBack();
    void cliNeedsNoDisplay();

private:
    QProcessEnvironment m_session; // as on-weston set it up, for the program started as a child
    std::unique_ptr<TempSettings> m_settings;
    QStringList m_messages;
};

void WaylandTest::initTestCase() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), "not on a Wayland session");
    QVERIFY2(!qEnvironmentVariableIsEmpty("TICKWIN_BIN"), "TICKWIN_BIN is not set");
    QCOMPARE(QGuiApplication::platformName(),
             OnXWayland() ? QStringLiteral("xcb") : QStringLiteral("wayland"));
    QCOMPARE(common::WindowsCanBePlaced(), OnXWayland());
    m_session = QProcessEnvironment::systemEnvironment();
    // The program run below as a child takes the instance lock in the session's runtime folder;
    // this process's windows take theirs in a folder of their own.
    UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void WaylandTest::init() {
    m_settings = std::make_unique<TempSettings>();
    m_settings->setBytes(kFirstStartFile);
    m_messages.clear();
    common::SetMessageBoxTestHook([this](QMessageBox& box) {
        m_messages << box.text();
        box.button(QMessageBox::Ok)->click();
    });
}

void WaylandTest::cleanup() {
    common::SetMessageBoxTestHook({});
    m_settings.reset();
}

// The real program, as a user starts it from the session: an X client where XWayland is, its
// main window mapped on the X display and nothing said; on Wayland alone, its main window a
// Wayland toplevel the compositor configured, and the one line saying what is missing.
void WaylandTest::theProgramChoosesItsPlatform() {
    QProcessEnvironment env = m_session;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), qEnvironmentVariable("XDG_CONFIG_HOME"));
    if (!OnXWayland())
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess tickwin;
    tickwin.setProcessEnvironment(env);
    tickwin.start(qEnvironmentVariable("TICKWIN_BIN"), {});
    QVERIFY(tickwin.waitForStarted(kToolTimeoutMs));
    QByteArray err;
    if (OnXWayland()) {
        const quint64 main = WaitForWindow(tickwin.processId(), kMainTitle);
        QVERIFY2(main != 0, "no main window on the X display");
        qInfo("main window 0x%llx on %s", main, qPrintable(qEnvironmentVariable("DISPLAY")));
    } else {
        // libwayland's own trace of the program's requests (->) and the compositor's events.
        const QByteArray title = "set_title(\"" + kMainTitle.toUtf8() + "\")";
        const bool shown = WaitUntil([&] {
            err += tickwin.readAllStandardError();
            const qsizetype titled = err.indexOf(title);
            return titled >= 0 && err.indexOf(".configure(", titled) >= 0;
        });
        QVERIFY2(shown, "no main window configured by the compositor");
    }
    QVERIFY(tickwin.state() == QProcess::Running);
    tickwin.terminate();
    QVERIFY(tickwin.waitForFinished(kToolTimeoutMs));
    err += tickwin.readAllStandardError();
    const QStringList said = ProgramLines(err);
    if (OnXWayland())
        QCOMPARE(said, QStringList());
    else
        QCOMPARE(said, QStringList{QString::fromUtf8(common::kWaylandNote)});
}

// In this process, on the platform the program chooses: the main window shown, a Run, the quote
// list shown, Back. On XWayland both windows ask for what they ask for on X11; on Wayland the
// stored place of the list is left as it was.
void WaylandTest::aRunAndBack() {
    using namespace common::motif;
    BrokerSimProcess sim({QStringLiteral("--frozen")});
    QVERIFY(sim.startFor(m_settings->folder(), {.pageTimeoutSeconds = 20}));
    common::WriteSetting(common::keys::SubFormTop, QStringLiteral("3000"), m_settings->folder());
    common::WriteSetting(common::keys::SubFormLeft, QStringLiteral("2000"), m_settings->folder());

    windows::MainForm main;
    main.setRunCommand([&main] { monitor::RunCommand(main); });
    testing::CodeBox(&main, 1)->setText(QStringLiteral("4755"));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    if (OnXWayland()) {
        // The main window is placed by its client area.
        VerifyRequested("MainForm", main,
                        {kMove,
                         kBorder | kTitle,
                         QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL"),
                         {},
                         common::ToPixels(common::TwipsRect{2130, 1785, 0, 0}).topLeft(),
                         false});
        QVERIFY(!(main.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    }

    bool listExposed = false;
    When back(
        [] {
            const monitor::SubForm* form = ListWindow();
            return form && !Row(1).name.isEmpty() && form->windowHandle()->isExposed();
        },
        [&] {
            monitor::SubForm* form = ListWindow();
            listExposed = true;
            if (OnXWayland()) {
                // The list by its whole window, at the stored place.
                VerifyRequested("SubForm", *form,
                                {kMove | kMinimize, kBorder | kTitle | kMenu | kMinimizeButton,
                                 QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL"),
                                 QStringLiteral("3435973836"), // 0.8 of 0xffffffff
                                 common::ToPixels(common::TwipsRect{2000, 3000, 0, 0}).topLeft(),
                                 true});
                QVERIFY(form->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
            }
            ClickBack();
        });
    QElapsedTimer started;
    started.start();
    When watchdog([&] { return started.elapsed() > 90'000; }, [] { common::SetStopRequested(1); });
    QTest::mouseClick(testing::Child<QPushButton>(&main, "Run_Start"), Qt::LeftButton);

    QVERIFY2(listExposed, "the quote list was not shown");
    QCOMPARE(m_messages, QStringList{monitor::kClosingMessage});
    QVERIFY(main.isVisible());
    if (!OnXWayland()) {
        QCOMPARE(common::Settings(m_settings->folder()).stored(common::keys::SubFormTop),
                 QStringLiteral("3000"));
        QCOMPARE(common::Settings(m_settings->folder()).stored(common::keys::SubFormLeft),
                 QStringLiteral("2000"));
    }
}

// The command-line companion opens no display of either kind.
void WaylandTest::cliNeedsNoDisplay() {
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
    const ChildRun run = RunCli({QStringLiteral("config"), QStringLiteral("keys")});
    qputenv("WAYLAND_DISPLAY", wayland);
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.out.contains("SubForm_TOP"));
}

int main(int argc, char** argv) {
    common::ApplyPlatformChoice(); // as the program's own main() does
    QApplication app(argc, argv);
    WaylandTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
