// The rise and fall on the quote list's rows: the change and price captions in the colour of the
// day's direction with its mark, the data colour where nothing moved or nothing is known, a moved
// price's cell flashed once with no timer left behind, and the row menu that switches it.
#include "common/clock.h"
#include "common/message_box.h"
#include "common/rise_fall_colours.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "list_rows.h"
#include "monitor/list_settings.h"
#include "monitor/row_colours.h"
#include "monitor/sub_form.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"
#include "top_level.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>

using namespace tickwin;
using common::RiseFallMode;
using monitor::SubForm;
using testing::RowLabel;

// Feeds hand-made quote reads to a SubForm and checks the resulting text, text colour and cell
// background of its row labels. Every test builds its own form from one rise/fall mode, passes
// records to showQuoteRow and then looks at the labels by name. A flash needs two reads of the
// same row, since it comes from comparing a price with the one before it. The flash tests also
// watch side effects: the timers running and the labels painted. The menu test goes through the
// temporary settings folder that init creates, so that folder has to exist before the form does.
Q_DECLARE_METATYPE(tickwin::common::RiseFallMode)

namespace {

// Box 1 holds the code that Read puts in its records. Row 2 has a code too but gets no read here,
// so it serves as the untouched neighbour.
const common::CodeTexts kCodeTexts{
    QStringLiteral("1301"), QStringLiteral("7203"), {}, {}, {}, {}, {}, {}};
// Nearly black but not black, so a label left with a plain black text colour does not compare
// equal.
const QColor kText(0x10, 0x10, 0x10);
const QColor kCells(Qt::white);

// The three backgrounds differ from one another, so a cell painted with the wrong one cannot pass
// for kCells.
monitor::ListSettings Settings(RiseFallMode mode) {
    monitor::ListSettings settings;
    settings.colours.back = QColor(0x80, 0x80, 0xFF);
    settings.colours.nameBack = QColor(0xFD, 0xF4, 0x55);
    settings.colours.dataBack = kCells;
    settings.colours.text = kText;
    settings.riseFall = mode;
    return settings;
}

// Builds the record of one read for row 1. An empty price or change gives an empty field, which
// stands for a read that lacked it; otherwise the page's wording is wrapped around the value.
// "3,150" becomes "現在値 3,150 (10:00)", and the row is expected to show " 3,150".
broker::QuoteRecord Read(const QString& price, const QString& change) {
    return {common::StockCode::FromText(u"1301"), QStringLiteral(u"極洋"),
            price.isEmpty() ? QString() : QStringLiteral(u"現在値 %1 (10:00)").arg(price),
            change.isEmpty() ? QString() : QStringLiteral(u"前日比") + change,
            QStringLiteral("1,000")};
}

// Takes the colour from the palette, not from pixels, so it also works on a form that was not
// shown.
QColor Fore(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}
QColor Back(const QLabel* label) {
    return label->palette().color(QPalette::Window);
}

// Every timer that runs for the flashes: those of the object itself and of any timer it holds.
int Timers(QObject* colours) {
    // The dispatcher lists timers by the object that receives them, so this finds those started on
    // the object itself but not those of a child QTimer, which is registered under its own name.
    int count = int(QAbstractEventDispatcher::instance()->registeredTimers(colours).size());
    // A QTimer that exists but is stopped does not count; the tests care about what still runs.
    for (const QTimer* timer : colours->findChildren<QTimer*>())
        count += timer->isActive() ? 1 : 0;
    return count;
}

// Counts the paints of every label of the window.
class PaintCount : public QObject {
public:
    // Counting starts here and covers the labels that exist at this moment. Build it after the
    // paints that should not count.
    explicit PaintCount(QWidget& window) {
        for (QLabel* label : window.findChildren<QLabel*>())
            label->installEventFilter(this);
    }
    // Paints by object name. A label that was not painted has no entry, so the size tells how many
    // differently named labels were painted.
    std::map<QString, int> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++counts[watched->objectName()];
        // False lets the paint go on to the label; true would swallow it.
        return false;
    }
};

} // namespace

// Qt Test runs the slots in the order declared, with init and cleanup around every data row, so no
// row sees settings left by another.
class TestRowColours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void captions_data();
    void captions();
    void readWithoutAChange();
    void flash_data();
    void flash();
    void flashRepaintsOnlyItsCell();
    void menuSwitches();

private:
    std::unique_ptr<testing::TempSettings> m_settings;
};

void TestRowColours::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void TestRowColours::init() {
    // The assignment builds the new object before it destroys an old one. Since cleanup has
    // emptied the pointer, two temporary settings never overlap.
    m_settings = std::make_unique<testing::TempSettings>();
    m_settings->setBytes(testing::kFirstStartFile);
}

void TestRowColours::cleanup() {
    m_settings.reset();
}

void TestRowColours::captions_data() {
    QTest::addColumn<RiseFallMode>("mode");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    using M = RiseFallMode;
    const QColor red = common::kRiseFallRed, green = common::kRiseFallGreen;
    QTest::newRow("off: as designed")
        << M::Off << u"+15 (+0.48%)"_qs << u"+15 (+0.48%)"_qs << kText;
    QTest::newRow("off: a fall as designed")
        << M::Off << u"-40 (-3.41%)"_qs << u"-40 (-3.41%)"_qs << kText;
    QTest::newRow("board: a rise red")
        << M::RiseRed << u"+15 (+0.48%)"_qs << u"▲+15 (+0.48%)"_qs << red;
    QTest::newRow("board: a fall green")
        << M::RiseRed << u"-40 (-3.41%)"_qs << u"▼-40 (-3.41%)"_qs << green;
    // The reverse mode swaps the colours but not the marks: a rise is still ▲, now in green.
    QTest::newRow("reverse: a rise green")
        << M::RiseGreen << u"+15 (+0.48%)"_qs << u"▲+15 (+0.48%)"_qs << green;
    QTest::newRow("reverse: a fall red")
        << M::RiseGreen << u"-40 (-3.41%)"_qs << u"▼-40 (-3.41%)"_qs << red;
    QTest::newRow("board: unchanged keeps the data colour")
        << M::RiseRed << u"0 (0.00%)"_qs << u"0 (0.00%)"_qs << kText;
    // The sign alone does not decide. "+0" starts with a plus but its value is zero, so it gets
    // neither mark nor colour.
    QTest::newRow("board: a plus before nothing is no rise")
        << M::RiseRed << u"+0"_qs << u"+0"_qs << kText;
    QTest::newRow("board: a change that is no number")
        << M::RiseRed << u"---"_qs << u"---"_qs << kText;
}

// A single read is enough here: the captions follow the day's change in the record, not a move
// between two reads.
void TestRowColours::captions() {
    QFETCH(RiseFallMode, mode);
    QFETCH(QString, change);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    SubForm form(common::GetWindowsFolder(), common::ProgramClock(), quotes::RunCodesOf(kCodeTexts),
                 Settings(mode));
    form.showQuoteRow(Read(QStringLiteral("3,150"), change), 1);
    const QLabel* price = RowLabel(form, "MeigaraGenGaku", 1);
    const QLabel* changeLabel = RowLabel(form, "MeigaraZenGaku", 1);
    QCOMPARE(changeLabel->text(), caption);
    // The mark belongs to the change caption alone; the price takes the colour but keeps its plain
    // text.
    QCOMPARE(price->text(), QStringLiteral(" 3,150"));
    QCOMPARE(Fore(changeLabel), colour);
    QCOMPARE(Fore(price), colour);
    // The other row and the row's other cells keep the data colour.
    QCOMPARE(Fore(RowLabel(form, "MeigaraName", 1)), kText);
    QCOMPARE(Fore(RowLabel(form, "MeigaraDekidaka", 1)), kText);
    QCOMPARE(Fore(RowLabel(form, "MeigaraZenGaku", 2)), kText);
}

// A read that gives no change keeps the caption as it was, with its one mark and its colour.
void TestRowColours::readWithoutAChange() {
    SubForm form(common::GetWindowsFolder(), common::ProgramClock(), quotes::RunCodesOf(kCodeTexts),
                 Settings(RiseFallMode::RiseRed));
    form.showQuoteRow(Read(QStringLiteral("3,150"), QStringLiteral("-40 (-3.41%)")), 1);
    // The second read has a new price and an empty change. Marking the old caption again would
    // show as "▼▼-40 (-3.41%)".
    form.showQuoteRow(Read(QStringLiteral("3,140"), QString()), 1);
    const QLabel* change = RowLabel(form, "MeigaraZenGaku", 1);
    QCOMPARE(change->text(), QStringLiteral(u"▼-40 (-3.41%)"));
    QCOMPARE(Fore(change), common::kRiseFallGreen);
    // The new price shows, so the read was taken in and not skipped as a whole.
    QCOMPARE(RowLabel(form, "MeigaraGenGaku", 1)->text(), QStringLiteral(" 3,140"));
}

// The flash colour follows the move from the first price to the second. The test gives both reads
// a change of +15, so "board: down, green" expects a green flash on a day that is up.
void TestRowColours::flash_data() {
    QTest::addColumn<RiseFallMode>("mode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("flash"); // "", "red" or "green"
    using M = RiseFallMode;
    QTest::newRow("board: up, red") << M::RiseRed << "3,150"
                                    << "3,160"
                                    << "red";
    QTest::newRow("board: down, green") << M::RiseRed << "3,150"
                                        << "3,140"
                                        << "green";
    // Half a yen counts as a move: 3,150 to 3,150.5 is up.
    QTest::newRow("reverse: up, green") << M::RiseGreen << "3,150"
                                        << "3,150.5"
                                        << "green";
    // The texts differ but the value is the same, so prices have to be compared as numbers.
    QTest::newRow("the same price: no flash") << M::RiseRed << "3,150"
                                              << "3150"
                                              << "";
    QTest::newRow("no price read: no flash") << M::RiseRed << "3,150"
                                             << ""
                                             << "";
    QTest::newRow("off: no flash") << M::Off << "3,150"
                                   << "3,160"
                                   << "";
}

void TestRowColours::flash() {
    QFETCH(RiseFallMode, mode);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, flash);
    SubForm form(common::GetWindowsFolder(), common::ProgramClock(), quotes::RunCodesOf(kCodeTexts),
                 Settings(mode));
    monitor::RowColours* colours = form.rowColours();
    const QLabel* price = RowLabel(form, "MeigaraGenGaku", 1);
    form.showQuoteRow(Read(first, QStringLiteral("+15 (+0.48%)")), 1);
    // The row's first read has nothing to move from.
    QVERIFY(!colours->isFlashing(1));
    QCOMPARE(Timers(colours), 0);
    form.showQuoteRow(Read(second, QStringLiteral("+15 (+0.48%)")), 1);
    // With no flash there is nothing to wait for, so these rows check that the cell is untouched
    // and stop here.
    if (flash.isEmpty()) {
        QVERIFY(!colours->isFlashing(1));
        QCOMPARE(Timers(colours), 0);
        QCOMPARE(Back(price), kCells);
        return;
    }
    QVERIFY(colours->isFlashing(1));
    QCOMPARE(Timers(colours), 1);
    // Taken right after the read, before events run. The limits below pin the hue, not the exact
    // shade; the unlit white (255, 255, 255) fails both, as its green and its red are not below
    // 160.
    const QColor lit = Back(price);
    if (flash == QLatin1String("red"))
        QVERIFY2(lit.red() > 200 && lit.green() < 160, qPrintable(lit.name()));
    else
        QVERIFY2(lit.green() > 180 && lit.red() < 160, qPrintable(lit.name()));
    // The change cell shares the price's text colour but not its flash.
    QCOMPARE(Back(RowLabel(form, "MeigaraZenGaku", 1)), kCells);
    // Once, then back, and no timer left running.
    QTRY_VERIFY_WITH_TIMEOUT(!colours->isFlashing(1), 5000);
    QCOMPARE(Back(price), kCells);
    QCOMPARE(Timers(colours), 0);
}

void TestRowColours::flashRepaintsOnlyItsCell() {
    SubForm form(common::GetWindowsFolder(), common::ProgramClock(), quotes::RunCodesOf(kCodeTexts),
                 Settings(RiseFallMode::RiseRed));
    form.show();
    // A window that is not exposed gets no paint events, and the count below would stay empty.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.showQuoteRow(Read(QStringLiteral("3,150"), QStringLiteral("+15 (+0.48%)")), 1);
    form.showQuoteRow(Read(QStringLiteral("3,160"), QStringLiteral("+25 (+0.80%)")), 1);
    // Paints what the two reads asked for, so those paints come before the counter is installed.
    QCoreApplication::processEvents();
    // The flash must still be lit here, or its end would already have passed uncounted.
    QVERIFY(form.rowColours()->isFlashing(1));
    PaintCount paints(form);
    QTRY_VERIFY_WITH_TIMEOUT(!form.rowColours()->isFlashing(1), 5000);
    QTRY_VERIFY(paints.counts[QStringLiteral("MeigaraGenGaku(1)")] > 0);
    // Whatever else the end of the flash asked to repaint is painted by now.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The lookup above made the price cell's entry, so a size of 1 means that no label of another
    // name was painted.
    QCOMPARE(paints.counts.size(), size_t(1));
}

void TestRowColours::menuSwitches() {
    SubForm form(common::GetWindowsFolder(), common::ProgramClock(), quotes::RunCodesOf(kCodeTexts),
                 Settings(RiseFallMode::Off));
    form.show();
    form.showQuoteRow(Read(QStringLiteral("3,150"), QStringLiteral("+15 (+0.48%)")), 1);
    const QLabel* change = RowLabel(form, "MeigaraZenGaku", 1);
    // Opens the menu on row 2 although the checks look at row 1, which shows that the choice holds
    // for the whole list. It returns nothing because the check macros leave with a bare return.
    const auto choose = [&](int item) {
        QLabel* label = RowLabel(form, "MeigaraName", 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                label->mapToGlobal(QPoint(2, 2)));
        // sendEvent comes back once the label has handled the event, so the menu has to be open by
        // then without a loop of its own holding the call.
        QApplication::sendEvent(label, &event);
        auto* menu = qobject_cast<QMenu*>(testing::VisibleTopLevel(QStringLiteral("RowMenu")));
        QVERIFY(menu);
        auto* sub = menu->findChild<QMenu*>(QStringLiteral("RiseFallMenu"));
        QVERIFY(sub);
        QCOMPARE(sub->title(), QStringLiteral(u"値動きの色"));
        QStringList captions;
        for (QAction* action : sub->actions())
            captions << action->text();
        QCOMPARE(captions, (QStringList{u"なし"_qs, u"上昇赤・下落緑"_qs, u"上昇緑・下落赤"_qs}));
        // The item is a position in the list just compared: 0 is off, 1 a red rise, 2 a green
        // rise.
        sub->actions()[item]->trigger();
        menu->close();
    };
    choose(1);
    // A fresh Settings object on the same folder reads what was stored, not what the form
    // remembers.
    QCOMPARE(common::Settings(m_settings->folder()).stored(common::keys::RiseFallColours),
             QStringLiteral("1"));
    // No read came after the choice, so the form must redo the captions it already shows.
    QCOMPARE(change->text(), QStringLiteral(u"▲+15 (+0.48%)"));
    QCOMPARE(Fore(change), common::kRiseFallRed);
    choose(2);
    QCOMPARE(Fore(change), common::kRiseFallGreen);
    choose(0);
    QCOMPARE(common::Settings(m_settings->folder()).stored(common::keys::RiseFallColours),
             QStringLiteral("0"));
    // Switching off takes the mark away again and leaves the change as it was read.
    QCOMPARE(change->text(), QStringLiteral(u"+15 (+0.48%)"));
    QCOMPARE(Fore(change), kText);
}

// Supplies a main with a QApplication, which the widgets need.
QTEST_MAIN(TestRowColours)
#include "tst_row_colours.moc"
