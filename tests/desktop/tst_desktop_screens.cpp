// A screen that has gone: the quote list stored on the right half of a wide X server (two screens
// side by side) shows there and is left there by Back; the next run is on a narrow one, as after
// the second screen was unplugged, where the stored place would put the whole window out of sight.
// There it is shown at its designed place, and the settings file keeps the stored place until
// the next Back. Each session is an X server of its own (tests/desktop/on-xvfb --screen), started
// by this program around a second run of itself that drives the real windows in it.
#include "broker_sim_process.h"
#include "child_process.h"
#include "common/message_box.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/settings.h"
#include "common/stop_flag.h"
#include "common/twips.h"
#include "list_buttons.h"
#include "list_rows.h"
#include "monitor/run_command.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "temp_settings.h"
#include "when.h"
#include "windows/main_form.h"
#include "x11_session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

using namespace tickwin;
using namespace tickwin::testing;

namespace {

const char* const kSessionVariable = "TICKWIN_SCREENS_SESSION";
// On the right half of 2560 pixels, off a 1280-pixel screen.
constexpr QPoint kRightHalf(1800, 100);

QString Stored(const common::SettingKey& key) {
    return common::Settings(common::GetWindowsFolder()).stored(key);
}

// The main window with one code, Run clicked; atList runs once the list shows its first quote,
// and must click Back. Returns when the cycle has ended.
void RunAndBack(const std::function<void(monitor::SubForm&)>& atList) {
    common::SetMessageBoxTestHook([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    windows::MainForm main;
    main.setRunCommand([&main] { monitor::RunCommand(main); });
    testing::CodeBox(&main, 1)->setText(QStringLiteral("4755"));
    main.show();
    When list(
        [] {
            const monitor::SubForm* form = ListWindow();
            return form && !Row(1).name.isEmpty() && form->windowHandle()->isExposed();
        },
        [&] { atList(*ListWindow()); });
    QElapsedTimer started;
    started.start();
    When watchdog([&] { return started.elapsed() > 90'000; }, [] { common::SetStopRequested(1); });
    QTest::mouseClick(testing::Child<QPushButton>(&main, "Run_Start"), Qt::LeftButton);
}

} // namespace

// The run of this program on one X server, with the settings folder of the test that started it.
class ScreenSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wide();
    void narrow();
};

void ScreenSession::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    common::InstallMessageBoxHandler();
}

// The user moves the list to the right half with the window manager; Back stores it there.
void ScreenSession::wide() {
    if (qEnvironmentVariable(kSessionVariable) != QStringLiteral("wide"))
        QSKIP("the narrow session");
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 2560, 800));
    QRect shown;
    RunAndBack([&](monitor::SubForm& form) {
        const quint64 window = form.winId();
        WaitUntil([&] { return FrameExtents(window).size() == 4; });
        const QPoint before = WholeWindow(window).topLeft();
        // xdotool places the client area there; openbox puts the frame around it.
        RunTool(QStringLiteral("xdotool"),
                {QStringLiteral("windowmove"), QString::number(window),
                 QString::number(kRightHalf.x()), QString::number(kRightHalf.y())});
        WaitUntil([&] { return WholeWindow(window).topLeft() != before; });
        shown = WholeWindow(window);
        // Back stores where the program knows the window to be: wait for the move to reach it.
        WaitUntil([&] { return form.pos() == shown.topLeft(); });
        ClickBack();
    });
    qInfo("moved to %d,%d; stored left %s top %s", shown.x(), shown.y(),
          qPrintable(Stored(common::keys::SubFormLeft)),
          qPrintable(Stored(common::keys::SubFormTop)));
    QCOMPARE_GE(shown.left(), 1280); // wholly on the right half
    QCOMPARE(Stored(common::keys::SubFormLeft), QString::number(common::PixelsToTwips(shown.x())));
    QCOMPARE(Stored(common::keys::SubFormTop), QString::number(common::PixelsToTwips(shown.y())));
}

// Shown at the designed place while the file keeps the stored one; Back then stores where it is.
void ScreenSession::narrow() {
    if (qEnvironmentVariable(kSessionVariable) != QStringLiteral("narrow"))
        QSKIP("the wide session");
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
    const QString storedLeft = Stored(common::keys::SubFormLeft);
    const QString storedTop = Stored(common::keys::SubFormTop);
    QRect shown;
    QString leftWhileShown;
    QString topWhileShown;
    RunAndBack([&](monitor::SubForm& form) {
        WaitUntil([&] { return FrameExtents(form.winId()).size() == 4; });
        shown = WholeWindow(form.winId());
        leftWhileShown = Stored(common::keys::SubFormLeft);
        topWhileShown = Stored(common::keys::SubFormTop);
        ClickBack();
    });
    const QPoint designed = common::ToPixels(common::TwipsRect{monitor::kDefaultSubFormLeft,
                                                               monitor::kDefaultSubFormTop, 0, 0})
                                .topLeft();
    qInfo("stored left %s top %s; shown at %d,%d, designed %d,%d", qPrintable(storedLeft),
          qPrintable(storedTop), shown.x(), shown.y(), designed.x(), designed.y());
    QCOMPARE(shown.topLeft(), designed);
    QCOMPARE(leftWhileShown, storedLeft);
    QCOMPARE(topWhileShown, storedTop);
    QCOMPARE(Stored(common::keys::SubFormLeft), QString::number(monitor::kDefaultSubFormLeft));
    QCOMPARE(Stored(common::keys::SubFormTop), QString::number(monitor::kDefaultSubFormTop));
}

// Starts the two sessions one after the other on one settings file and one simulated broker.
class DesktopScreensTest : public QObject {
    Q_OBJECT
private slots:
    void aScreenThatHasGone();
};

void DesktopScreensTest::aScreenThatHasGone() {
    TempSettings settings;
    settings.setBytes(kFirstStartFile);
    BrokerSimProcess sim({QStringLiteral("--frozen")});
    QVERIFY(sim.startFor(settings.folder(), {.pageTimeoutSeconds = 20}));
    const auto session = [&](const char* name, const char* screen) {
        const ChildRun run = RunChild(
            qEnvironmentVariable("TICKWIN_SOURCE_DIR") + QStringLiteral("/tests/desktop/on-xvfb"),
            {QStringLiteral("--screen"), QLatin1String(screen), QStringLiteral("96"),
             QStringLiteral("env"), QStringLiteral("%1=%2").arg(kSessionVariable, name),
             QStringLiteral("XDG_CONFIG_HOME=") + qEnvironmentVariable("XDG_CONFIG_HOME"),
             QCoreApplication::applicationFilePath()},
            {}, 240000);
        qInfo("%s session:\n%s%s", name, run.out.constData(), run.err.constData());
        return run.exitCode == 0;
    };
    QVERIFY2(session("wide", "2560x800"), "the wide session failed");
    QVERIFY2(session("narrow", "1280x800"), "the narrow session failed");
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kSessionVariable)) {
        ScreenSession session;
        return QTest::qExec(&session, argc, argv);
    }
    DesktopScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_screens.moc"
