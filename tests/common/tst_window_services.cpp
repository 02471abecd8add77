// Window services on real widgets (offscreen): translucency, topmost, the close guard, the colour
// dialog, message boxes, colours, twips, fonts and the active window.

#include "common/active_window.h"
#include "common/colours.h"
#include "common/fonts.h"
#include "common/frame_hints.h"
#include "common/message_box.h"
#include "common/messages.h"
#include "common/platform_choice.h"
#include "common/settings.h"
#include "common/twips.h"
#include "common/window_services.h"
#include "temp_settings.h"

#include <QApplication>
#include <QColorDialog>
#include <QDirIterator>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

using namespace tickwin::common;

namespace {

// Runs answer on the colour dialog once PickColor has it open.
void AnswerColourDialog(QObject* context, std::function<void(QColorDialog&)> answer) {
    // Must be armed before PickColor is called: the zero timer fires once an event loop runs, and
    // by then that is the dialog's own. The cast gives null when no modal widget is up or when it
    // is not a colour dialog.
    QTimer::singleShot(0, context, [answer] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        answer(*dialog);
    });
}

// Every file below the config folder, relative to it.
QStringList FilesBelow(const QString& configFolder) {
    QStringList files;
    // Hidden and System bring in dot files and special files too, so a file written under an
    // unexpected name still shows up in the comparison.
    QDirIterator it(configFolder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(configFolder).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting lets the result be compared with a fixed list.
    files.sort();
    return files;
}

} // namespace

// Checks the window services against real widgets, so most expectations are read back from Qt
// (flags, geometry, palette, focus window) after the call. Tests with a _data method run once per
// row. The modal ones arm their answer first, because the call under test does not return until
// its dialog is answered. The settings folder made in initTestCase is shared by the whole run, and
// the colour dialog tests look in it for stray files.
class WindowServicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void transparencyAlpha_data();
    void transparencyAlpha();
    void applyTransparency();
    void makeTopmostKeepsPlaceAndSize();
    void closeOnlyByTheProgram();
    void pickColorCancelled();
    void pickColorChosen();
    void messageBox_data();
    void messageBox();
    void colourFromValue_data();
    void colourFromValue();
    void colourFromSetting();
    void twips_data();
    void twips();
    void fontsResolveToInstalledJapaneseFonts_data();
    void fontsResolveToInstalledJapaneseFonts();
    void activeWindowSavedAndRestored();
    void frameHints_data();
    void frameHints();
    void platformChoice_data();
    void platformChoice();

private:
    // The config folder of the whole run, set before anything can ask Qt for its own settings.
    std::unique_ptr<tickwin::testing::TempSettings> m_settings;
    // The parent of the settings folder, so paths relative to it start with that folder's name, as
    // in tickwin/tickwin.ini, and a file written beside the folder is listed as well.
    QString m_configFolder;
};

// Qt Test runs this once before the first test, so the settings file is already the temporary one
// when a service or a dialog is first used.
void WindowServicesTest::initTestCase() {
    m_settings = std::make_unique<tickwin::testing::TempSettings>();
    InitialiseSettingsFile(m_settings->folder());
    m_configFolder = QFileInfo(m_settings->folder()).path();
}

void WindowServicesTest::transparencyAlpha_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("alpha");
    QTest::newRow("100 is opaque") << 100 << 255;
    QTest::newRow("80 is four fifths of opaque") << 80 << 204;
    // 50 percent of 255 is 127.5 and goes to the even 128; 30 percent is 76.5 and goes to the even
    // 76; 10 percent is 25.5 and goes to 26. Plain rounding up would give 77 for 30, and
    // truncation 127 for 50.
    QTest::newRow("50, half to even") << 50 << 128;
    QTest::newRow("30, half to even") << 30 << 76;
    QTest::newRow("10, half to even") << 10 << 26;
    QTest::newRow("0 is invisible") << 0 << 0;
    QTest::newRow("below 0 clamped") << -5 << 0;
    QTest::newRow("101 is clamped to opaque") << 101 << 255;
    // 200 x 255 is 51000, more than the 32767 a qint16 holds; a product wrapped to 16 bits would
    // turn negative and clamp to 0 instead of 255.
    QTest::newRow("beyond the 16-bit product") << 200 << 255;
    QTest::newRow("top of range") << 32767 << 255;
    QTest::newRow("bottom of range") << -32768 << 0;
}

void WindowServicesTest::transparencyAlpha() {
    QFETCH(int, percent);
    QFETCH(int, alpha);
    QCOMPARE(TransparencyAlpha(static_cast<qint16>(percent)), alpha);
}

void WindowServicesTest::applyTransparency() {
    QWidget window;
    window.show();
    ApplyTransparency(&window, 50);
    // The opacity follows the rounded alpha, not the percentage: 50 gives alpha 128, and 128 / 255
    // is about 0.502 rather than 0.5.
    QCOMPARE(window.windowOpacity(), 128 / 255.0);
    ApplyTransparency(&window, 100);
    QCOMPARE(window.windowOpacity(), 1.0);
}

void WindowServicesTest::makeTopmostKeepsPlaceAndSize() {
    QWidget window;
    window.setGeometry(120, 80, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read after the window is exposed, since the window system may have placed it elsewhere than
    // was asked.
    const QRect before = window.geometry();
    MakeTopmost(&window);
    // QWidget::setWindowFlags hides a visible window, so a flag changed that way needs the window
    // shown again, at its old place. The three checks cover the flag, the showing and the place.
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), before);
    MakeTopmost(&window); // again: nothing changes
    QCOMPARE(window.geometry(), before);
}

void WindowServicesTest::closeOnlyByTheProgram() {
    QWidget window;
    window.setGeometry(40, 50, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.geometry();
    // Called twice on purpose: the single CloseWindowByProgram below must still get through, so a
    // repeated call may not stack a second guard.
    RemoveCloseCommand(&window);
    RemoveCloseCommand(&window);
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), before);
    // QWidget::close returns false when the close event is refused, and the window stays as it
    // was.
    QVERIFY(!window.close());
    QVERIFY(window.windowHandle() != nullptr);
    window.windowHandle()->close(); // what a desktop's close request comes to
    QVERIFY(window.isVisible());
    // The window lives on the stack and is only hidden by closing, so it can be shown again below
    // to see that one permitted close did not lift the guard for good.
    QVERIFY(CloseWindowByProgram(&window));
    QVERIFY(!window.isVisible());
    // Shown again, it is guarded again.
    window.show();
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
}

void WindowServicesTest::pickColorCancelled() {
    // QColorDialog's custom colours are static and outlast a dialog. One is made red beforehand,
    // so the comparison with sixteen whites proves that PickColor resets them.
    QColorDialog::setCustomColor(3, Qt::red);
    QList<QColor> customs;
    QColor opened;
    AnswerColourDialog(this, [&](QColorDialog& dialog) {
        opened = dialog.currentColor();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            customs << QColorDialog::customColor(i);
        QVERIFY(dialog.testOption(QColorDialog::DontUseNativeDialog));
        // A colour is picked before the dialog is rejected, so a PickColor that returned the
        // current colour regardless of the answer would give green and not -1.
        dialog.setCurrentColor(Qt::green);
        dialog.reject();
    });
    QCOMPARE(PickColor(nullptr, 0x00FF00), -1);
    // Black, although the call passed 0x00FF00: the second argument does not decide the colour the
    // dialog opens on.
    QCOMPARE(opened, QColor(Qt::black));
    QCOMPARE(customs, QList<QColor>(16, QColor(Qt::white)));
    // The custom colours are not kept anywhere: the program's settings file stays the only one.
    QCOMPARE(FilesBelow(m_configFolder), QStringList{QStringLiteral("tickwin/tickwin.ini")});
}

void WindowServicesTest::pickColorChosen() {
    AnswerColourDialog(this, [](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog.accept();
    });
    QWidget owner;
    owner.show();
    // Red is in the lowest byte of the result: 0x12 red, 0x34 green and 0x56 blue come back as
    // 0x563412.
    QCOMPARE(PickColor(&owner, 16744576), 0x563412);
    QCOMPARE(FilesBelow(m_configFolder), QStringList{QStringLiteral("tickwin/tickwin.ini")});
}

void WindowServicesTest::messageBox_data() {
    QTest::addColumn<bool>("warning");
    QTest::newRow("plain") << false;
    QTest::newRow("warning") << true;
}

void WindowServicesTest::messageBox() {
    QFETCH(bool, warning);
    InstallMessageBoxHandler();
    QString title, text;
    // Starts as Question, which neither row expects, so a hook that never ran cannot pass the icon
    // check.
    QMessageBox::Icon icon = QMessageBox::Question;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
    // Set before ShowMessage, which waits for the box to be answered. The state is copied while
    // the box is open, and OK is clicked last because that ends it.
    SetMessageBoxTestHook([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        buttons = box.standardButtons();
        modal = box.isVisible() && QApplication::activeModalWidget() == &box;
        box.button(QMessageBox::Ok)->click();
    });
    ShowMessage(u"更新間隔が入力されていません。"_qs,
                warning ? MessageIcon::Warning : MessageIcon::None);
    // The hook holds references to this function's locals, so it is removed before they go. This
    // comes ahead of the checks because a failing check returns at once.
    SetMessageBoxTestHook({});
    SetMessageHandler({});
    QVERIFY(modal);
    QCOMPARE(title, QStringLiteral("tickwin"));
    QCOMPARE(text, u"更新間隔が入力されていません。"_qs);
    QCOMPARE(icon, warning ? QMessageBox::Warning : QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void WindowServicesTest::colourFromValue_data() {
    // The system colour rows are compared with the palette in force, so they hold under whatever
    // theme the run has.
    const QPalette palette = QGuiApplication::palette();
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QColor>("colour");
    // 16744576 is 0xFF8080, read from the low byte up: red 0x80, green 0x80, blue 0xFF, that is
    // (128, 128, 255).
    QTest::newRow("light blue") << 16744576 << QColor(128, 128, 255);
    QTest::newRow("yellow") << 5633277 << QColor(253, 244, 85);
    QTest::newRow("tan") << 8893918 << QColor(222, 181, 135);
    QTest::newRow("button text") << qint32(0x80000012u) << palette.color(QPalette::ButtonText);
    QTest::newRow("window background") << qint32(0x80000005u) << palette.color(QPalette::Base);
    QTest::newRow("window text") << qint32(0x80000008u) << palette.color(QPalette::Text);
    QTest::newRow("menu background") << qint32(0x80000004u) << palette.color(QPalette::Window);
    // With the top bit set the low byte is an index to a system colour, not a red value; an index
    // without a match gives black.
    QTest::newRow("unknown system colour") << qint32(0x800000FFu) << QColor(Qt::black);
    QTest::newRow("high byte ignored") << qint32(0x010000FF) << QColor(255, 0, 0);
}

void WindowServicesTest::colourFromValue() {
    QFETCH(qint32, value);
    QFETCH(QColor, colour);
    QCOMPARE(ColourFromValue(value), colour);
    // Only values with an empty top byte can make the round trip. 0x010000FF becomes plain red,
    // and nothing in that colour tells what its top byte was.
    if ((value & 0xFF000000) == 0)
        QCOMPARE(ColourToValue(colour), value);
}

void WindowServicesTest::colourFromSetting() {
    QCOMPARE(ColourFromSetting(QStringLiteral("255"), QStringLiteral("0")), QColor(255, 0, 0));
    // A text that is not a number, or an empty one, makes the second argument count. -2147483630
    // below is 0x80000012 as a signed number, the button text colour, so system colours work as
    // defaults too.
    QCOMPARE(ColourFromSetting(QStringLiteral("not found"), QStringLiteral("16744576")),
             QColor(128, 128, 255));
    QCOMPARE(ColourFromSetting(QString(), QStringLiteral("-2147483630")),
             QGuiApplication::palette().color(QPalette::ButtonText));
}

void WindowServicesTest::twips_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("inch") << 1440 << 96;
    QTest::newRow("one pixel") << 15 << 1;
    // At 96 DPI a pixel is 1440 / 96 = 15 twips. 22 / 15 is 1.47 and gives 1; 23 / 15 is 1.53 and
    // gives 2.
    QTest::newRow("rounded down") << 22 << 1;
    QTest::newRow("rounded up") << 23 << 2;
    QTest::newRow("list top") << 5940 << 396;
    QTest::newRow("negative") << -120 << -8;
}

void WindowServicesTest::twips() {
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchY() != 96)
        QSKIP("the rows are for 96 DPI; the user's environment set another (e.g. QT_FONT_DPI)");
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(TwipsToPixels(twips), pixels);
    // Only whole pixels convert back: 22 twips become 1 pixel, which is 15 twips again.
    if (twips % 15 == 0)
        QCOMPARE(PixelsToTwips(pixels), twips);
    // The order is left, top, width, height: 15 and 30 twips must come out as top 1 and width 2,
    // and the last value is a height, not a bottom edge.
    QCOMPARE(ToPixels(TwipsRect{twips, 15, 30, twips}), QRect(pixels, 1, 2, pixels));
}

void WindowServicesTest::fontsResolveToInstalledJapaneseFonts_data() {
    QTest::addColumn<FontFace>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("MS Mincho") << FontFace::MsMincho << "IPAMincho";
    QTest::newRow("MS P Mincho") << FontFace::MsPMincho << "IPAPMincho";
    QTest::newRow("MS P Gothic") << FontFace::MsPGothic << "IPAPGothic";
    QTest::newRow("default") << FontFace::Default << "IPAPGothic";
}

void WindowServicesTest::fontsResolveToInstalledJapaneseFonts() {
    QFETCH(FontFace, face);
    QFETCH(QString, family);
    const QFont font = JapaneseFont(face, 10.5, true);
    QCOMPARE(font.pointSizeF(), 10.5);
    QVERIFY(font.bold());
    // QFontInfo reports the font actually matched, while QFont::family only repeats the request.
    // The rows therefore need the IPA fonts installed.
    QCOMPARE(QFontInfo(font).family(), family);
    QCOMPARE(QFontInfo(DefaultFont()).family(), QStringLiteral("IPAPGothic"));
    // Noto stands in where the IPA face is missing.
    QCOMPARE(font.families().value(1).startsWith(QStringLiteral("Noto ")), true);
    QCOMPARE(DefaultFont().pointSizeF(), 9.0);
}

void WindowServicesTest::activeWindowSavedAndRestored() {
    QWidget first;
    QWidget second;
    first.show();
    // The window must be active before its handle is taken; activation arrives through the event
    // loop, some time after show returns.
    QVERIFY(QTest::qWaitForWindowActive(&first));
    const WindowHandle saved = GetActiveWindowHandle();
    QCOMPARE(saved.data(), first.windowHandle());
    second.show();
    second.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    ActivateWindow(saved);
    // Retried because the focus change, too, comes through the event loop after ActivateWindow has
    // returned.
    QTRY_COMPARE(QGuiApplication::focusWindow(), first.windowHandle());
    ActivateWindow(WindowHandle()); // a null handle does nothing
}

// What a window manager is told about each designed frame.
void WindowServicesTest::frameHints_data() {
    using namespace motif;
    QTest::addColumn<Qt::WindowFlags>("flags");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<quint32>("functions");
    QTest::addColumn<quint32>("decorations");
    QTest::addColumn<bool>("skipsTaskbar");
    // CustomizeWindowHint turns off Qt's default title bar hints, so a row has just the buttons
    // and menu it names.
    const Qt::WindowFlags titleOnly = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    QTest::newRow("MainForm: title bar only, taskbar button")
        << (Qt::Window | titleOnly) << true << kMove << (kBorder | kTitle) << false;
    QTest::newRow("SettingForm: tool window, title bar only")
        << (Qt::Tool | titleOnly) << true << kMove << (kBorder | kTitle) << true;
    QTest::newRow("WaitForm: topmost tool window")
        << (Qt::Tool | titleOnly | Qt::WindowStaysOnTopHint) << true << kMove << (kBorder | kTitle)
        << true;
    QTest::newRow("SubForm: minimise, menu, Close removed")
        << (Qt::Window | titleOnly | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
            Qt::MSWindowsFixedSizeDialogHint)
        << true << (kMove | kMinimize) << (kBorder | kTitle | kMenu | kMinimizeButton) << false;
    // Differs from the row above in the close hint, which adds kClose to the functions; the
    // decorations stay the same.
    QTest::newRow("SubForm before its Close is removed")
        << (Qt::Window | titleOnly | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
            Qt::WindowCloseButtonHint)
        << true << (kMove | kMinimize | kClose) << (kBorder | kTitle | kMenu | kMinimizeButton)
        << false;
    QTest::newRow("a fixed size never maximises")
        << (Qt::Window | titleOnly | Qt::WindowMaximizeButtonHint) << true << kMove
        << (kBorder | kTitle) << false;
    // The same flags as the row above with fixedSize false: now resizing and maximising are
    // allowed, and the handle and the button for them appear.
    QTest::newRow("resizable with maximise")
        << (Qt::Window | titleOnly | Qt::WindowMaximizeButtonHint) << false
        << (kMove | kResize | kMaximize) << (kBorder | kTitle | kResizeHandle | kMaximizeButton)
        << false;
}

void WindowServicesTest::frameHints() {
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(bool, fixedSize);
    QFETCH(quint32, functions);
    QFETCH(quint32, decorations);
    QFETCH(bool, skipsTaskbar);
    const MotifHints hints = MotifHintsFor(flags, fixedSize);
    // The flags field says which of the other fields a window manager is to heed, so both bits are
    // expected whatever the row.
    QCOMPARE(hints.flags, motif::kFunctionsField | motif::kDecorationsField);
    QCOMPARE(hints.functions, functions);
    QCOMPARE(hints.decorations, decorations);
    // Qt::Tool contains the Qt::Window bit, so the two are told apart by the whole window type and
    // not by that bit.
    QCOMPARE(SkipsTaskbar(flags), skipsTaskbar);
}

void WindowServicesTest::platformChoice_data() {
    QTest::addColumn<QString>("qpaPlatform");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("display");
    // Empty means that no platform is chosen and Qt's own selection stands.
    QTest::addColumn<QString>("chosen");
    // Staying on top, translucency and placement need X: XWayland wherever it is there, and
    // Wayland when the X display named is not (a lone "xcb" would not start at all).
    QTest::newRow("Wayland session with XWayland") << ""
                                                   << "wayland"
                                                   << "wayland-0"
                                                   << ":0"
                                                   << "xcb;wayland";
    QTest::newRow("Wayland named only by the session type") << ""
                                                            << "wayland"
                                                            << ""
                                                            << ":1"
                                                            << "xcb;wayland";
    QTest::newRow("Wayland socket without a session type") << ""
                                                           << ""
                                                           << "wayland-1"
                                                           << ":0"
                                                           << "xcb;wayland";
    QTest::newRow("Wayland without an X display") << ""
                                                  << "wayland"
                                                  << "wayland-0"
                                                  << ""
                                                  << "wayland";
    // The user's own choice always wins.
    QTest::newRow("user chose Wayland") << "wayland"
                                        << "wayland"
                                        << "wayland-0"
                                        << ":0"
                                        << "";
    QTest::newRow("user chose offscreen") << "offscreen"
                                          << "wayland"
                                          << "wayland-0"
                                          << ""
                                          << "";
    // Plain X11 sessions and no session at all are Qt's to decide.
    QTest::newRow("X11 session") << ""
                                 << "x11"
                                 << ""
                                 << ":0"
                                 << "";
    QTest::newRow("no session") << ""
                                << ""
                                << ""
                                << ""
                                << "";
}

void WindowServicesTest::platformChoice() {
    QFETCH(QString, qpaPlatform);
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, display);
    QFETCH(QString, chosen);
    // All four members are given as QStrings, so the compiler would not notice two of them
    // swapped; the order here has to follow the struct's.
    QCOMPARE(tickwin::common::ChoosePlatform({qpaPlatform, sessionType, waylandDisplay, display}),
             chosen);
}

// Creates a QApplication, which the widgets, palettes and fonts above need before any test runs.
QTEST_MAIN(WindowServicesTest)
#include "tst_window_services.moc"
