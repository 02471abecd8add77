// SettingForm: its load, the colour buttons, the restore button, confirm with its refusals and
// its writes, cancel, a close from outside, and its layout.

#include "common/colours.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "form_fixture.h"
#include "windows/main_form.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest/qtestspontaneevent.h>

using namespace tickwin;
using namespace tickwin::testing;
using windows::MainForm;

namespace {

// USER colours that differ from the DEFAULT ones.
const QByteArray kOwnColoursFile = "[DEFAULT]\r\n"
                                   "BackColor=16744576\r\n"
                                   "FontColor=-2147483630\r\n"
                                   "NLabelColor=5633277\r\n"
                                   "GLabelColor=8893918\r\n"
                                   "[USER]\r\n"
                                   "BackColor=255\r\n"
                                   "FontColor=0\r\n"
                                   "NLabelColor=65280\r\n"
                                   "GLabelColor=16711680\r\n";

// The order matches ColorLabel1 to ColorLabel4 in Swatches, so the tests compare both lists by
// position. The list is a copy and keeps its values when the shared settings change later.
QStringList HeldColours() {
    const common::ColourSettings& c = common::Colours();
    return {c.BackColor, c.FontColor, c.NLabelColor, c.GLabelColor};
}

// Reads the colours from the labels' palettes, which shows that the dialog itself was updated and
// not just the shared settings.
QList<QColor> Swatches(const QWidget* dialog) {
    QList<QColor> colours;
    for (const char* name : {"ColorLabel1", "ColorLabel2", "ColorLabel3", "ColorLabel4"})
        colours << Child(dialog, name)->palette().color(QPalette::Window);
    return colours;
}

// Turns stored decimal strings into the colours the swatches should show. The lowest byte is red:
// "255" gives pure red, "65280" (0x00FF00) green and "16711680" (0xFF0000) blue.
QList<QColor> ColoursOf(const QStringList& settings) {
    QList<QColor> colours;
    for (const QString& setting : settings)
        colours << common::ColourFromValue(setting.toInt());
    return colours;
}

// The click runs the button's handler before it returns. A button that opens the colour dialog
// therefore keeps this call waiting until that dialog has closed.
void Click(const QWidget* dialog, const char* button) {
    Child<QPushButton>(dialog, button)->click();
}

} // namespace

// Qt Test calls init and cleanup around each data row, so a row starts with a new settings file
// and a new main window and inherits nothing from the row before.
class SettingFormTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void load_data();
    void load();
    void confirmWritesSevenKeys_data();
    void confirmWritesSevenKeys();
    void confirmRefusals_data();
    void confirmRefusals();
    void colourPicked_data();
    void colourPicked();
    void colourDialogCancelled();
    void restoreDefaults_data();
    void restoreDefaults();
    void closeFromOutsideIsCancel_data();
    void closeFromOutsideIsCancel();
    void tabOrderAndFocus();
    void window();
    void layout_data();
    void layout();

private:
    // Starts the program on the file and opens the dialog from the main window's button.
    QWidget* open(const QByteArray& file);
    // The dialog has closed by confirm or cancel: main window back, dialog deleted.
    void verifyLeft();

    // Declared first and so destroyed last, after the main window.
    FormFixture m_fixture;
    std::unique_ptr<MainForm> m_main;
    // Becomes null by itself when the dialog is deleted. verifyLeft relies on this to see the
    // deletion, and cleanup to avoid deleting the dialog twice.
    QPointer<QWidget> m_dialog;
};

void SettingFormTest::init() {
    m_fixture.startTest();
}

// The dialog may still be open here, after a refusal or a failed check; if it is already gone, the
// pointer is null and the delete does nothing. Both windows go before the fixture ends the test.
void SettingFormTest::cleanup() {
    delete m_dialog.data();
    m_main.reset();
    m_fixture.endTest();
}

QWidget* SettingFormTest::open(const QByteArray& file) {
    // The file must be in place before the main window is made, because the start takes its
    // settings from it.
    m_fixture.settings().setBytes(file);
    m_main = std::make_unique<MainForm>();
    m_main->show();
    m_main->activateWindow();
    Child<QPushButton>(m_main.get(), "FormSetting")->click();
    // The setting dialog does not block: the click has returned while the dialog is still open, so
    // it can be looked up among the visible windows. If none is found the result is null, which
    // callers check before they use it.
    m_dialog = VisibleTopLevel("SettingForm");
    if (m_dialog)
        m_dialog->activateWindow();
    return m_dialog;
}

// The deletion comes only once events are processed, so it is waited for and not checked at once.
// A failed check returns from this helper alone; the calling test goes on.
void SettingFormTest::verifyLeft() {
    QVERIFY(m_main->isVisible());
    QTRY_VERIFY(m_dialog.isNull());
}

void SettingFormTest::load_data() {
    QTest::addColumn<QByteArray>("userKeys");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<Qt::CheckState>("deki");
    QTest::addColumn<Qt::CheckState>("view");

    // A missing key gives the default: 120 seconds and both boxes ticked.
    QTest::newRow("keys missing") << QByteArray() << "120" << Qt::Checked << Qt::Checked;
    // The second check box has three states: FormView=2 shows as partially checked, where 1 would
    // be a full tick and 0 none.
    QTest::newRow("stored values")
        << QByteArray("SleepTime=1.5\r\nViewDekidaka=0\r\nFormView=2\r\n") << "1.5" << Qt::Unchecked
        << Qt::PartiallyChecked;
    // Text that is not a number is handled per field: "abc" appears in the interval box as it
    // stands, while ViewDekidaka=x counts as ticked.
    QTest::newRow("shown unchanged, no number ticked")
        << QByteArray("SleepTime=abc\r\nViewDekidaka=x\r\nFormView=0\r\n") << "abc" << Qt::Checked
        << Qt::Unchecked;
    // A key that is there with no value differs from a missing one: the box stays empty and does
    // not fall back to 120.
    QTest::newRow("empty interval stays empty")
        << QByteArray("SleepTime=\r\n") << "" << Qt::Checked << Qt::Checked;
}

void SettingFormTest::load() {
    QFETCH(QByteArray, userKeys);
    QFETCH(QString, interval);
    QFETCH(Qt::CheckState, deki);
    QFETCH(Qt::CheckState, view);

    // The colours file ends inside its USER section, so the row's keys appended here belong to
    // USER.
    QWidget* dialog = open(kOwnColoursFile + userKeys);
    QVERIFY(dialog);
    QCOMPARE(Child<QLineEdit>(dialog, "SLEEPTIME_TXT")->text(), interval);
    QCOMPARE(Child<QCheckBox>(dialog, "Deki_chk")->checkState(), deki);
    QCOMPARE(Child<QCheckBox>(dialog, "view_chk")->checkState(), view);
    // These are the USER values; a form that read DEFAULT by mistake would show 16744576 first.
    QCOMPARE(Swatches(dialog), ColoursOf({"255", "0", "65280", "16711680"}));
}

void SettingFormTest::confirmWritesSevenKeys_data() {
    QTest::addColumn<QString>("interval");
    QTest::addColumn<bool>("deki");
    QTest::addColumn<bool>("view");
    QTest::addColumn<QByteArray>("added");

    QTest::newRow("1.5 stored as typed")
        << "1.5" << false << true
        << QByteArray("SleepTime=1.5\r\nViewDekidaka=0\r\nFormView=1\r\n");
    // There is no range check and no trimming: " -3 " counts as a number and reaches the file with
    // both spaces.
    QTest::newRow("spaces kept, negative passes")
        << " -3 " << true << false
        << QByteArray("SleepTime= -3 \r\nViewDekidaka=1\r\nFormView=0\r\n");
}

// The keys go to USER in order; the four colours are rewritten where they stand.
void SettingFormTest::confirmWritesSevenKeys() {
    QFETCH(QString, interval);
    QFETCH(bool, deki);
    QFETCH(bool, view);
    QFETCH(QByteArray, added);

    QWidget* dialog = open(kFirstStartFile);
    QVERIFY(dialog);
    QVERIFY(!m_main->isVisible());
    Child<QLineEdit>(dialog, "SLEEPTIME_TXT")->setText(interval);
    Child<QCheckBox>(dialog, "Deki_chk")->setChecked(deki);
    Child<QCheckBox>(dialog, "view_chk")->setChecked(view);
    Click(dialog, "OkBtn");

    // The colours were not touched, so rewriting them leaves their bytes the same, and the three
    // new keys follow at the end of the file.
    QCOMPARE(m_fixture.settings().bytes(), kFirstStartFile + added);
    QVERIFY(m_fixture.messages().isEmpty());
    verifyLeft();
}

void SettingFormTest::confirmRefusals_data() {
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("message");

    const QString empty = QStringLiteral("更新間隔に数値が入力されていません。");
    const QString notNumeric = QStringLiteral("更新間隔に数値以外が入力されています。");
    QTest::newRow("empty") << "" << empty;
    // The test for empty does not trim, so a single space passes it and is then refused as not
    // numeric.
    QTest::newRow("a space is not empty") << " " << notNumeric;
    QTest::newRow("letters") << "abc" << notNumeric;
    QTest::newRow("two points") << "1.2.3" << notNumeric;
    QTest::newRow("a sign only") << "-" << notNumeric;
}

void SettingFormTest::confirmRefusals() {
    QFETCH(QString, interval);
    QFETCH(QString, message);

    QWidget* dialog = open(kFirstStartFile);
    QVERIFY(dialog);
    Child<QLineEdit>(dialog, "SLEEPTIME_TXT")->setText(interval);
    Click(dialog, "OkBtn");

    // The count is checked first because a failure leaves the test here, before messages()[0]
    // could read an empty list.
    QCOMPARE(m_fixture.messages().size(), 1);
    QCOMPARE(m_fixture.messages()[0].text, message);
    QCOMPARE(m_fixture.messages()[0].icon, QMessageBox::Warning);
    // A refused interval stops the whole confirm: no key is written, the dialog stays open and the
    // typed text is kept for correction.
    QCOMPARE(m_fixture.settings().bytes(), kFirstStartFile);
    QVERIFY(dialog->isVisible());
    QVERIFY(!m_main->isVisible());
    QCOMPARE(Child<QLineEdit>(dialog, "SLEEPTIME_TXT")->text(), interval);
}

void SettingFormTest::colourPicked_data() {
    QTest::addColumn<QString>("button");
    // Index into the four colours, in the order shared by HeldColours and Swatches.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("confirm");

    QTest::newRow("background, then cancel") << "BackColor_Btn" << 0 << false;
    QTest::newRow("text, then cancel") << "FontColor_Btn" << 1 << false;
    QTest::newRow("name background, then confirm") << "MLabelColor_Btn" << 2 << true;
    QTest::newRow("amounts background, then confirm") << "GLabelColor_Btn" << 3 << true;
}

// 0x8080FF (red 255, green 128, blue 128) is stored as "8421631".
void SettingFormTest::colourPicked() {
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(bool, confirm);

    QWidget* dialog = open(kFirstStartFile);
    QVERIFY(dialog);
    QColor opened;
    // The answer has to be arranged before the click, since the click does not return while the
    // colour dialog is open.
    AnswerColourDialog(this, [&opened](QColorDialog& colourDialog) {
        opened = colourDialog.currentColor();
        colourDialog.setCurrentColor(QColor(255, 128, 128));
        colourDialog.accept();
    });
    Child<QPushButton>(dialog, button)->click();

    // The colour dialog starts at black, not at the colour held now; for the background button
    // that would be 16744576.
    QCOMPARE(opened, QColor(Qt::black));
    QStringList picked = {"16744576", "-2147483630", "5633277", "8893918"}; // the first start's
    const QStringList firstStart = picked;
    picked[row] = QStringLiteral("8421631");
    // A picked colour takes effect at once in the shared settings and on the swatch, but the file
    // waits for confirm. Cancel therefore has to put the held values back.
    QCOMPARE(HeldColours(), picked);
    QCOMPARE(Swatches(dialog), ColoursOf(picked));
    QCOMPARE(m_fixture.settings().bytes(), kFirstStartFile);

    Click(dialog, confirm ? "OkBtn" : "Back_btn");
    verifyLeft();
    QCOMPARE(HeldColours(), confirm ? picked : firstStart);
    QByteArray expected = kFirstStartFile;
    if (confirm) {
        // DEFAULT holds the same values earlier in the file, so the search starts at USER. For row
        // 2, "=5633277" after [USER] becomes "=8421631" and the one under DEFAULT stays.
        const qsizetype user = expected.indexOf("[USER]");
        // The equals sign and the line end make the match cover a whole value, not part of a
        // longer number.
        const QByteArray key = QByteArray("=") + firstStart[row].toLatin1() + "\r\n";
        expected.replace(expected.indexOf(key, user), key.size(), "=8421631\r\n");
        // Confirm also writes the three fields nobody touched, with the defaults they showed for
        // their missing keys.
        expected += "SleepTime=120\r\nViewDekidaka=1\r\nFormView=1\r\n";
    }
    QCOMPARE(m_fixture.settings().bytes(), expected);
}

void SettingFormTest::colourDialogCancelled() {
    QWidget* dialog = open(kOwnColoursFile);
    QVERIFY(dialog);
    const QStringList held = HeldColours();
    AnswerColourDialog(this, [](QColorDialog& colourDialog) {
        // A colour is chosen before the reject, so the test would notice a form that takes the
        // current colour without checking how the dialog ended.
        colourDialog.setCurrentColor(QColor(255, 128, 128));
        colourDialog.reject();
    });
    Click(dialog, "FontColor_Btn");
    QCOMPARE(HeldColours(), held);
    QCOMPARE(Swatches(dialog), ColoursOf(held));
    QVERIFY(dialog->isVisible());
}

void SettingFormTest::restoreDefaults_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("restore, then cancel") << false;
    QTest::newRow("restore, then confirm") << true;
}

void SettingFormTest::restoreDefaults() {
    QFETCH(bool, confirm);
    QWidget* dialog = open(kOwnColoursFile);
    QVERIFY(dialog);
    const QStringList own = {"255", "0", "65280", "16711680"};
    const QStringList defaults = {"16744576", "-2147483630", "5633277", "8893918"};
    QCOMPARE(HeldColours(), own);

    // Restoring acts like picking all four colours: held values and swatches change at once, the
    // file only on confirm.
    Click(dialog, "DefaultSetting");
    QCOMPARE(HeldColours(), defaults);
    QCOMPARE(Swatches(dialog), ColoursOf(defaults));
    QCOMPARE(m_fixture.settings().bytes(), kOwnColoursFile);

    Click(dialog, confirm ? "OkBtn" : "Back_btn");
    verifyLeft();
    QCOMPARE(HeldColours(), confirm ? defaults : own);
    // Once confirmed, USER equals DEFAULT again, so the file is the first start's plus the three
    // other keys.
    QCOMPARE(m_fixture.settings().bytes(),
             confirm ? kFirstStartFile + "SleepTime=120\r\nViewDekidaka=1\r\nFormView=1\r\n"
                     : kOwnColoursFile);
}

void SettingFormTest::closeFromOutsideIsCancel_data() {
    // Empty means no click.
    QTest::addColumn<QString>("clickedAfter"); // a button clicked before the close is handled
    QTest::newRow("alone") << QString();
    QTest::newRow("a colour button in the same batch") << "FontColor_Btn";
}

// A close the program did not make (the desktop's Alt+F4) undoes the colours and brings the main
// window back, as cancel does. When a click on a colour button comes in the same batch, the
// cancel the close queued runs inside the colour dialog's loop and deletes that dialog with its
// owner: the click returns with the colour dialog gone and nothing picked. Catches: the colour
// dialog freed twice (kept on the stack, or deleted after its owner took it along), or read
// after it is gone.
void SettingFormTest::closeFromOutsideIsCancel() {
    QFETCH(QString, clickedAfter);
    QWidget* dialog = open(kOwnColoursFile);
    QVERIFY(dialog);
    // Makes the held colours differ from the file, so that the cancel has something to undo.
    Click(dialog, "DefaultSetting");
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::sendEvent(dialog, &close);
    // The form refuses the close itself and leaves by its queued cancel, which has not run yet at
    // this point.
    QVERIFY(!close.isAccepted());
    if (!clickedAfter.isEmpty())
        Click(dialog, qPrintable(clickedAfter));
    // Waiting processes events, which lets the queued cancel run when no colour button was
    // clicked.
    QTRY_VERIFY(m_main->isVisible());
    verifyLeft();
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QColorDialog*>(window));
    // The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(HeldColours(), (QStringList{"255", "0", "65280", "16711680"}));
    QCOMPARE(m_fixture.settings().bytes(), kOwnColoursFile);
}

void SettingFormTest::tabOrderAndFocus() {
    QWidget* dialog = open(kFirstStartFile);
    QVERIFY(dialog);
    // Without an active window there is no focus widget, and the next line would read through a
    // null pointer.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BackColor_Btn"));
    QStringList visited;
    // Ten stops and ten presses: the start is not recorded, so BackColor_Btn as the last entry
    // proves that the order wraps round.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    const QStringList expected = {
        "FontColor_Btn", "MLabelColor_Btn", "GLabelColor_Btn", "Back_btn", "DefaultSetting",
        "OkBtn",         "SLEEPTIME_TXT",   "Deki_chk",        "view_chk", "BackColor_Btn"};
    QCOMPARE(visited, expected);
}

void SettingFormTest::window() {
    QWidget* dialog = open(kFirstStartFile);
    QVERIFY(dialog);
    VerifyFrame(dialog, QStringLiteral("セッティング"), Pixels(5925, 1590, 4020, 3735), Qt::Tool);
    // verifyLeft depends on this attribute: closing the dialog must also delete it.
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(Child(dialog, "Shape2(0)")->palette().color(QPalette::Window),
             common::ColourFromValue(0xFF0000));
    // With red in the lowest byte, 0x80C0FF is red 255, green 192, blue 128.
    QCOMPARE(Child(dialog, "OkBtn")->palette().color(QPalette::Button),
             common::ColourFromValue(0x80C0FF));
    QCOMPARE(Child(dialog, "Label3")->palette().color(QPalette::WindowText), QColor(Qt::white));
}

void SettingFormTest::layout_data() {
    // The columns must exist before the first row is added.
    AddLayoutColumns();
    LayoutRow("Shape2(1)", 120, 90, 3795, 285);
    LayoutRow("HosokuLabel(3)", 270, 150, 1245, 225, "表示項目設定");
    LayoutRow("Deki_chk", 360, 540, 195, 195);
    LayoutRow("Label3", 660, 570, 1155, 195, "出来高表示");
    LayoutRow("view_chk", 1860, 540, 195, 195);
    LayoutRow("Label4", 2160, 570, 1035, 195, "最前面表示");
    LayoutRow("Shape2(0)", 120, 930, 3795, 285);
    LayoutRow("HosokuLabel(0)", 270, 990, 1245, 225, "色彩設定");
    LayoutRow("BackColor_Btn", 300, 1350, 1455, 255, "背景色設定");
    LayoutRow("ColorLabel1", 1800, 1350, 855, 255);
    LayoutRow("FontColor_Btn", 300, 1650, 1455, 255, "フォント色設定");
    LayoutRow("ColorLabel2", 1800, 1650, 855, 255);
    LayoutRow("MLabelColor_Btn", 300, 1950, 1455, 255, "銘柄背景色設定");
    LayoutRow("ColorLabel3", 1800, 1950, 855, 255);
    LayoutRow("GLabelColor_Btn", 300, 2250, 1455, 255, "額背景設定");
    LayoutRow("ColorLabel4", 1800, 2250, 855, 255);
    LayoutRow("DefaultSetting", 2730, 1350, 1155, 615, "デフォルト色に戻す");
    LayoutRow("Shape2(2)", 120, 2610, 3795, 285);
    LayoutRow("HosokuLabel(1)", 270, 2670, 1245, 225, "更新設定");
    LayoutRow("Label1", 300, 3030, 1455, 195, "更新間隔（秒）");
    // The text is the default interval, because the first start's file has no SleepTime key.
    LayoutRow("SLEEPTIME_TXT", 1860, 2985, 855, 270, "120");
    LayoutRow("OkBtn", 1800, 3420, 1035, 285, "確定");
    LayoutRow("Back_btn", 2880, 3420, 1035, 285, "キャンセル");
}

void SettingFormTest::layout() {
    QWidget* dialog = open(kFirstStartFile);
    QVERIFY(dialog);
    VerifyLayout(dialog);
}

QTEST_MAIN(SettingFormTest)
#include "tst_setting_form.moc"
