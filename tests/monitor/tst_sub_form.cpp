// The quote list window: its load, the layout applied to real labels, rows, the requests of Back
// and Exit.
#include "common/code_boxes.h"
#include "common/colours.h"
#include "common/message_box.h"
#include "common/program_end.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "common/shape_widget.h"
#include "common/stop_flag.h"
#include "common/twips.h"
#include "list_rows.h"
#include "monitor/quote_layout.h"
#include "monitor/sub_form.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using tickwin::common::operator""_code;
using namespace tickwin;
using common::ReadSetting;
using common::ToPixels;
using common::TwipsRect;
using common::TwipsToPixels;
using common::WriteSetting;
using monitor::SubForm;
using testing::RowLabel;

using Codes = common::CodeTexts;
// Registers the type with Qt's meta-type system so the layout table can carry it: addColumn and
// QFETCH pass each value through by its registered type. The macro has to stand at global scope,
// so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(Codes)

namespace {

const QString kUser = QStringLiteral("USER");

// Gives the text a failed check prints, so a failure says which label of which row is meant:
// Name("GenDaiLabel", 5) gives "GenDaiLabel(5)".
QString Name(const char* array, int n) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(n);
}

// Reads the colour from the palette, not from painted pixels, so it also works for the labels of
// rows that stay hidden.
QColor Background(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

} // namespace

// Tests the window on its own, with no Run behind it. Each test, and each row of a data table,
// gets new settings; a test writes the keys it needs first and builds its SubForm afterwards,
// because the window takes its settings up while it is constructed.
class TestSubForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void loadPlaceAndColours();
    void topmostOption_data();
    void topmostOption();
    void windowFrame();
    void rowsKeepTheirCaptions();
    void backAndExitAreRequests_data();
    void backAndExitAreRequests();

private:
    // Made anew in init() and released in cleanup(), so no key written by one test is there for
    // the next.
    std::unique_ptr<testing::TempSettings> m_settings;
    QString m_folder;
};

void TestSubForm::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

// Qt Test calls this before each data row as well as before each plain test. The order matters:
// the folder comes first, then the settings file in it, then the colours read from it. Loading the
// colours again also replaces what loadPlaceAndColours wrote into the shared Colours().
void TestSubForm::init() {
    m_settings = std::make_unique<testing::TempSettings>();
    m_folder = m_settings->folder();
    common::InitialiseSettingsFile(m_folder);
    common::LoadColourSettings(common::ColourSet::User, m_folder);
    common::SetStopRequested(0);
}

// Runs even when a check has failed and left its test early. The two hooks set in
// backAndExitAreRequests capture that function's locals by reference, so they must be gone before
// anything else could call them.
void TestSubForm::cleanup() {
    common::SetMessageBoxTestHook({});
    common::SetEndProgramHandler({});
    m_settings.reset();
}

// A code's position in the braces is its box number: {"", "4755", "", "", "7203"} fills boxes 2
// and 5. The last column is what the setting must come to: the volume column is on for "1" and for
// a missing key, and off for "0" and also for "2".
void TestSubForm::layout_data() {
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<QString>("viewDekidaka"); // empty: the key is missing
    QTest::addColumn<bool>("volume");

    const Codes all{"1301", "4755", "6501", "6758", "7203", "7974", "8306", "9984"};
    QTest::newRow("one code, key missing") << Codes{"", "", "", "", "4755"} << QString() << true;
    QTest::newRow("boxes 2 and 5, on") << Codes{"", "4755", "", "", "7203"} << "1" << true;
    QTest::newRow("eight codes, on") << all << "1" << true;
    QTest::newRow("eight codes, off") << all << "0" << false;
    QTest::newRow("boxes 1 and 8, 2 turns it off")
        << Codes{"1301", "", "", "", "", "", "", "9984"} << "2" << false;
}

// Every label of the window stands where the pure layout says, in twips converted to pixels.
void TestSubForm::layout() {
    QFETCH(Codes, codes);
    QFETCH(QString, viewDekidaka);
    QFETCH(bool, volume);
    // Tests for null, not for empty, as a null string stands for a key that is not written at all.
    if (!viewDekidaka.isNull())
        WriteSetting(kUser, QStringLiteral("ViewDekidaka"), viewDekidaka, m_folder);

    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(codes));
    form.show();
    // Calculated from the same codes but with the table's own volume flag. A window that read
    // ViewDekidaka differently would therefore differ from this layout in its rows and its size.
    const monitor::QuoteListLayout expected = monitor::LayoutQuoteList(codes, volume);

    // Checks one label against its rectangle. isVisibleTo asks whether the label would show along
    // with the form, so the answer is about the label's own state and not the form's.
    const auto checkPlaced = [&](const char* array, int n, const TwipsRect& rect) {
        const QLabel* label = RowLabel(form, array, n);
        QVERIFY2(label, qPrintable(Name(array, n)));
        QVERIFY2(label->isVisibleTo(&form), qPrintable(Name(array, n)));
        QCOMPARE(label->geometry(), ToPixels(rect));
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->frameShadow(), QFrame::Plain);
    };
    // Remembers which boxes got a row, with box n at index n - 1. It starts all false; codes in
    // boxes 2 and 5 set indexes 1 and 4, and the loop over all the boxes below expects the others
    // hidden.
    std::array<bool, common::kCodeBoxes> laidOut{};
    for (const monitor::QuoteRowLayout& row : expected.rows) {
        const int n = row.n;
        laidOut[size_t(n - 1)] = true;
        checkPlaced("MeigaraName", n, row.name);
        checkPlaced("MeigaraGenGaku", n, row.price);
        checkPlaced("MeigaraZenGaku", n, row.change);
        // The volume and caption rectangles are dereferenced only in this branch, where the layout
        // was asked for the volume column.
        if (volume) {
            checkPlaced("MeigaraDekidaka", n, *row.volume);
            checkPlaced("GenDaiLabel", n, *row.priceCaption);
            checkPlaced("DekiDaiLabel", n, *row.volumeCaption);
            checkPlaced("ZenhiDaiLabel", n, *row.changeCaption);
            QCOMPARE(RowLabel(form, "GenDaiLabel", n)->text(), QStringLiteral(u"現値"));
            QCOMPARE(RowLabel(form, "DekiDaiLabel", n)->text(), QStringLiteral(u"出高"));
            QCOMPARE(RowLabel(form, "ZenhiDaiLabel", n)->text(), QStringLiteral(u"前比"));
            QVERIFY(RowLabel(form, "ZenhiDaiLabel", n)->alignment() & Qt::AlignRight);
            QCOMPARE(Background(RowLabel(form, "ZenhiDaiLabel", n)), QColor(0xC0, 0xC0, 0xC0));
        } else {
            // With the column off the volume label still exists and is merely hidden, unlike the
            // captions, which are not created.
            QVERIFY(RowLabel(form, "MeigaraDekidaka", n)->isHidden());
        }
    }
    // Goes through every box, not only the laid-out ones. The four quote labels exist for each
    // box, so an empty box must have them hidden rather than absent.
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        if (!laidOut[size_t(n - 1)]) {
            for (const char* array :
                 {"MeigaraName", "MeigaraGenGaku", "MeigaraZenGaku", "MeigaraDekidaka"})
                QVERIFY2(RowLabel(form, array, n)->isHidden(), qPrintable(Name(array, n)));
        }
        // Caption labels exist only for laid-out rows, and only with the volume column.
        const bool captions = volume && laidOut[size_t(n - 1)];
        // One comparison covers both directions. With codes in boxes 2 and 5 and the column on,
        // row 2 must have its captions and row 3 must have none; with the column off no row may
        // have them.
        for (const char* array : {"GenDaiLabel", "DekiDaiLabel", "ZenhiDaiLabel"})
            QCOMPARE(RowLabel(form, array, n) != nullptr, captions);
    }

    const auto top = [](const QWidget* w) { return w->geometry().top(); };
    QCOMPARE(top(form.findChild<QPushButton*>("Main_Back")), TwipsToPixels(expected.buttonsTop));
    QCOMPARE(top(form.findChild<QPushButton*>("exe_End")), TwipsToPixels(expected.buttonsTop));
    // Only the top of the indicator follows the layout; the other numbers are fixed. The shape
    // starts at 2460 and is 255 wide, so it ends at 2715, 15 twips before the label.
    QCOMPARE(form.loginLabel()->geometry(), ToPixels({2730, expected.indicatorTop, 1095, 255}));
    QCOMPARE(form.loginShape()->geometry(), ToPixels({2460, expected.indicatorTop, 255, 255}));
    // The layout's size is that of the whole window, frame included.
    QCOMPARE(form.frameGeometry().size(),
             QSize(TwipsToPixels(expected.windowWidth), TwipsToPixels(expected.windowHeight)));
}

void TestSubForm::loadPlaceAndColours() {
    // A negative place must be taken as it is, not pulled back onto the screen.
    WriteSetting(kUser, QStringLiteral("SubForm_TOP"), QStringLiteral("-120"), m_folder);
    // These go straight into the shared Colours(), which init() has already filled, so the window
    // must take its colours from there. Red is the lowest byte of the number: 255 is red, 255 *
    // 256 = 65280 is green and 255 * 65536 = 16711680 is blue.
    common::Colours().BackColor = QStringLiteral("255");         // red
    common::Colours().NLabelColor = QStringLiteral("65280");     // green
    common::Colours().GLabelColor = QStringLiteral("not found"); // falls back to the first start
    common::Colours().FontColor = QStringLiteral("16711680");    // blue
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(Codes{"4755"}));
    form.show();

    // A missing SubForm_LEFT gives the designed 4065; the frame's corner is the window's place.
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(TwipsToPixels(4065), TwipsToPixels(-120)));
    QCOMPARE(Background(&form), QColor(255, 0, 0));
    // Row 1 has the code and the last row has none, so the colours must reach the hidden rows too.
    for (int n : {1, common::kCodeBoxes}) {
        QCOMPARE(Background(RowLabel(form, "MeigaraName", n)), QColor(0, 255, 0));
        // The unreadable GLabelColor falls back to 8893918, which is 0x87B5DE. With red in the
        // lowest byte that gives red DE, green B5 and blue 87.
        for (const char* array : {"MeigaraGenGaku", "MeigaraZenGaku", "MeigaraDekidaka"})
            QCOMPARE(Background(RowLabel(form, array, n)), QColor(0xDE, 0xB5, 0x87)); // 8893918
        for (const char* array :
             {"MeigaraName", "MeigaraGenGaku", "MeigaraZenGaku", "MeigaraDekidaka"})
            QCOMPARE(RowLabel(form, array, n)->palette().color(QPalette::WindowText),
                     QColor(0, 0, 255));
    }
    // Nothing has updated the indicator yet, so these are its values straight after the load,
    // independent of the colours set above.
    QCOMPARE(form.loginLabel()->text(), QStringLiteral("Label1"));
    QCOMPARE(form.loginLabel()->frameShape(), QFrame::Box);
    QCOMPARE(form.loginShape()->fillColour(), QColor(0xFF, 0x80, 0x80));
}

void TestSubForm::topmostOption_data() {
    QTest::addColumn<QString>("formView");
    QTest::addColumn<bool>("topmost");
    QTest::newRow("a missing FormView keeps the list on top") << QString() << true;
    QTest::newRow("FormView 1 keeps the list on top") << "1" << true;
    QTest::newRow("FormView 0 lets other windows above it") << "0" << false;
    QTest::newRow("FormView 2 is not 1 and lets other windows above it") << "2" << false;
}

// With the option the load itself puts the window on screen, above the others.
void TestSubForm::topmostOption() {
    QFETCH(QString, formView);
    QFETCH(bool, topmost);
    if (!formView.isNull())
        WriteSetting(kUser, QStringLiteral("FormView"), formView, m_folder);
    // There is deliberately no show() in this test: isVisible() then tells whether the constructor
    // itself put the window on screen.
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(Codes{"4755"}));
    QCOMPARE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
    QCOMPARE(form.isVisible(), topmost);
}

void TestSubForm::windowFrame() {
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(Codes{"4755"}));
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral(u"銘柄一覧"));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::Tool)); // keeps its taskbar button
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // Only Back and Exit close it: a close request from outside is refused.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
}

void TestSubForm::rowsKeepTheirCaptions() {
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(Codes{"", "", "4755"}));
    // The texts arrive with their captions and the row drops them. The price also loses its time,
    // so "現在値 3,150 (15:00)" becomes " 3,150", while the change keeps its percentage. The name
    // label is put together from the code and the name, with a space before each.
    form.showQuoteRow({"4755"_code, QStringLiteral(u"楽天グループ"),
                       QStringLiteral(u"現在値 3,150 (15:00)"),
                       QStringLiteral(u"前日比+15 (+0.48%)"), QStringLiteral("1,234,500")},
                      3);
    QCOMPARE(RowLabel(form, "MeigaraName", 3)->text(), QStringLiteral(u" 4755 楽天グループ"));
    QCOMPARE(RowLabel(form, "MeigaraGenGaku", 3)->text(), QStringLiteral(" 3,150"));

    // A fetch that found nothing: the name says so, the rest shows the last values read.
    form.showQuoteRow({"4755"_code, {}, {}, {}, {}}, 3);
    // The code stays in front of the message, so the row still tells which one could not be read.
    QCOMPARE(RowLabel(form, "MeigaraName", 3)->text(), QStringLiteral(u" 4755 取得不可"));
    QCOMPARE(RowLabel(form, "MeigaraGenGaku", 3)->text(), QStringLiteral(" 3,150"));
    QCOMPARE(RowLabel(form, "MeigaraZenGaku", 3)->text(), QStringLiteral("+15 (+0.48%)"));
    QCOMPARE(RowLabel(form, "MeigaraDekidaka", 3)->text(), QStringLiteral("1,234,500"));

    // Volume column off: the volume is still written into its hidden label.
    WriteSetting(kUser, QStringLiteral("ViewDekidaka"), QStringLiteral("0"), m_folder);
    // A second window is needed because the first one was built before the key was written.
    SubForm off(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                tickwin::quotes::RunCodesOf(Codes{"4755"}));
    off.showQuoteRow({"4755"_code, QStringLiteral("n"), {}, {}, QStringLiteral("77")}, 1);
    QCOMPARE(RowLabel(off, "MeigaraDekidaka", 1)->text(), QStringLiteral("77"));
    QVERIFY(RowLabel(off, "MeigaraDekidaka", 1)->isHidden());
    // Writing row 1 must leave row 2 alone, and a row without a code has an empty name.
    QCOMPARE(RowLabel(off, "MeigaraName", 2)->text(), QString());
}

void TestSubForm::backAndExitAreRequests_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("backs");
    QTest::addColumn<int>("exits");
    QTest::newRow("Back") << "Main_Back" << 1 << 0;
    QTest::newRow("Exit") << "exe_End" << 0 << 1;
}

// The window only asks: both buttons off, then its request; what Back and Exit do is the Run
// command's, so nothing is written, stopped, shown or ended here.
void TestSubForm::backAndExitAreRequests() {
    QFETCH(QString, button);
    QFETCH(int, backs);
    QFETCH(int, exits);
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(Codes{"4755"}));
    form.show();
    // Moved away from where the load put it, so that a window saving its own place on Back or Exit
    // would change the settings file and fail the comparison of its bytes.
    form.move(TwipsToPixels(1500), TwipsToPixels(3000));
    const QByteArray before = m_settings->bytes();
    auto* back = form.findChild<QPushButton*>("Main_Back");
    auto* exit = form.findChild<QPushButton*>("exe_End");
    bool ended = false;
    common::SetEndProgramHandler([&] { ended = true; });
    int messages = 0;
    // Presses OK on any box so that an unexpected one is counted instead of holding up the test.
    common::SetMessageBoxTestHook([&](QMessageBox& box) {
        ++messages;
        box.button(QMessageBox::Ok)->click();
    });
    QList<bool> buttonsOnAtRequest;
    // Connected directly within one thread, this runs while the signal is being emitted, so it
    // records the buttons at the moment of the request and not after the click has been dealt
    // with.
    const auto request = [&] { buttonsOnAtRequest << (back->isEnabled() || exit->isEnabled()); };
    QSignalSpy backSpy(&form, &SubForm::backRequested);
    QSignalSpy exitSpy(&form, &SubForm::exitRequested);
    connect(&form, &SubForm::backRequested, this, request);
    connect(&form, &SubForm::exitRequested, this, request);

    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(backSpy.count(), backs);
    QCOMPARE(exitSpy.count(), exits);
    // A single false means exactly one request was made, and that neither button was enabled by
    // then.
    QCOMPARE(buttonsOnAtRequest, QList<bool>{false});
    QCOMPARE(m_settings->bytes(), before);
    QCOMPARE(common::StopRequested, qint16(0));
    QCOMPARE(messages, 0);
    QVERIFY(!ended);
    QVERIFY(form.isVisible()); // the Run command destroys it
}

QTEST_MAIN(TestSubForm)
#include "tst_sub_form.moc"
