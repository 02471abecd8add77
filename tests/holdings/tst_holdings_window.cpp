// The holding dialog, the row tooltip's holding lines and the holdings window, offscreen with the
// real quote list and reads served by the simulated broker.
#include "broker/quote_reader.h"
#include "broker_sim_process.h"
#include "common/code_boxes.h"
#include "common/event_watch.h"
#include "common/message_box.h"
#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "holdings/holding_dialog.h"
#include "holdings/holdings_model.h"
#include "holdings/holdings_window.h"
#include "monitor/sub_form.h"
#include "private_runtime.h"
#include "quotes/pass_setup.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"
#include "top_level.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

using tickwin::common::operator""_code;
using namespace tickwin;
using testing::VisibleTopLevel;

namespace {

QString Stored(const QString& folder, const QString& code) {
    return common::Settings(folder).stored(common::keys::Holding, code);
}

// The row's menu entry with that caption, triggered.
void Choose(monitor::SubForm& form, const QString& label, const QString& caption) {
    auto* widget = form.findChild<QLabel*>(label);
    QVERIFY(widget);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    auto* menu = qobject_cast<QMenu*>(VisibleTopLevel(QStringLiteral("RowMenu")));
    QVERIFY(menu);
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            action->trigger();
    }
    menu->close();
}

QString Hover(monitor::SubForm& form, const QString& labelName) {
    if (QWidget* tip = VisibleTopLevel(QStringLiteral("RowTip")))
        tip->hide();
    auto* label = form.findChild<QLabel*>(labelName);
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &event);
    QWidget* tip = VisibleTopLevel(QStringLiteral("RowTip"));
    return tip ? tip->findChild<QLabel*>(QStringLiteral("RowTipText"))->text() : QString();
}

QStringList RowTexts(const QAbstractItemModel* model, int row) {
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

// A read as the page gives it: "現在値 1,526 (14:03)", "前日比+6 (+0.39%)".
broker::QuoteRecord Read(const QString& code, const QString& price, const QString& change) {
    return {common::StockCode::FromText(code), QStringLiteral(u"銘柄"),
            QStringLiteral(u"現在値 %1 (14:03)").arg(price),
            QStringLiteral(u"前日比%1 (+0.39%)").arg(change), QStringLiteral("1,000")};
}

// The list shown with its holdings window opened from row 1's menu, then one read a row from row
// 1 on; the window's table.
QTableView* ShowWithHoldings(monitor::SubForm& form, const QList<broker::QuoteRecord>& reads) {
    form.show();
    Choose(form, "MeigaraName(1)", u"保有一覧…"_qs);
    QWidget* window = VisibleTopLevel("HoldingsWindow");
    for (qsizetype i = 0; i < reads.size(); ++i)
        form.showQuoteRow(reads[i], int(i + 1));
    return window ? window->findChild<QTableView*>("HoldingsTable") : nullptr;
}

// Two held codes, one of them short, in the first two boxes.
const common::CodeTexts kTwoHeld{"130A", "131A", {}, {}, {}, {}, {}, {}};

// Their holdings stored, the list of kTwoHeld shown with its holdings window and each code read
// once; the window's table. before runs on the table before the reads.
QTableView* ShowTwoHeld(monitor::SubForm& form, const QString& folder,
                        const std::function<void(QTableView*)>& before = {}) {
    common::WriteSetting(common::keys::Holding, "100 1500", folder, "130A");
    common::WriteSetting(common::keys::Holding, "-10 100", folder, "131A");
    QTableView* table = ShowWithHoldings(form, {});
    if (table && before)
        before(table);
    form.showQuoteRow(Read("130A", "1,526", "+6"), 1);
    form.showQuoteRow(Read("131A", "200", "-3"), 2);
    return table;
}

// The file's text with before changed to after, of the same length, written into the file itself
// (not a new file in its place, as the program writes).
void RewriteInPlace(const QString& path, const QByteArray& before, const QByteArray& after) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    QVERIFY(text.contains(before));
    QCOMPARE(after.size(), before.size());
    text.replace(before, after);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(text), text.size());
}

void SetModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestHoldingsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dialogRefuses_data();
    void dialogRefuses();
    void dialogWritesAndRemoves();
    void tipAndWindow();
    void readChangesItsCells_data();
    void readChangesItsCells();
    void fileFollowedByItsTime();
    void dialogOkUpdatesWindow();
    void columnsGrowToARead();
    void cellsPaintedAsTheStyleDoes();
    void readRepaintsWhatAWholePaintShows_data();
    void readRepaintsWhatAWholePaintShows();
    void gainColours_data();
    void gainColours();

private:
    std::unique_ptr<testing::TempSettings> m_settings;
    QString m_folder;
    QStringList m_messages;
};

void TestHoldingsWindow::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void TestHoldingsWindow::init() {
    m_settings = std::make_unique<testing::TempSettings>();
    m_folder = m_settings->folder();
    common::InitialiseSettingsFile(m_folder);
    common::LoadColourSettings(common::ColourSet::User, m_folder);
    m_messages.clear();
    common::SetMessageBoxTestHook([this](QMessageBox& box) {
        m_messages << box.text();
        box.accept();
    });
}

void TestHoldingsWindow::cleanup() {
    common::SetMessageBoxTestHook({});
    m_settings.reset();
}

// Each bad entry is refused as it is typed: OK off, its reason in the dialog, no message box, and
// nothing written when it is confirmed all the same. Catches: a reason naming the wrong field; a
// refused entry written all the same; a box opened for it.
void TestHoldingsWindow::dialogRefuses_data() {
    QTest::addColumn<QString>("shares");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("message");
    QTest::newRow("shares not whole")
        << "1.5"
        << "100" << u"株数は整数で入力してください（売建はマイナス）。"_qs;
    QTest::newRow("no shares") << "0"
                               << "100" << u"株数に0は指定できません。"_qs;
    QTest::newRow("too many shares")
        << "1000000001"
        << "100" << u"株数は1から1000000000までで入力してください。"_qs;
    QTest::newRow("a cost that is no number")
        << "100"
        << "abc" << u"平均取得単価は小数点以下4桁までの数値で入力してください。"_qs;
    QTest::newRow("a cost of nothing")
        << "100"
        << "0" << u"平均取得単価は0より大きい値を入力してください。"_qs;
    QTest::newRow("a cost too high")
        << "100"
        << "100000000" << u"平均取得単価は100000000未満で入力してください。"_qs;
}

void TestHoldingsWindow::dialogRefuses() {
    QFETCH(QString, shares);
    QFETCH(QString, cost);
    QFETCH(QString, message);
    auto* dialog = new holdings::HoldingDialog(tickwin::common::GetWindowsFolder(),
                                               *common::StockCode::FromText(u"130a"));
    dialog->show();
    auto* ok = dialog->findChild<QPushButton*>("HoldingOk");
    auto* sharesBox = dialog->findChild<QLineEdit*>("HoldingShares");
    QTest::keyClicks(sharesBox, shares);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("HoldingCost"), cost);
    QVERIFY(!ok->isEnabled());
    QCOMPARE(dialog->findChild<QLabel*>("HoldingReason")->text(), message);
    QTest::keyClick(sharesBox, Qt::Key_Return);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(m_messages, QStringList());
    QVERIFY(dialog->isVisible());
    QCOMPARE(Stored(m_folder, "130A"), common::kNotFound);
    dialog->close();
}

// OK writes the canonical key in the one written form; the dialog shows it again; remove takes
// it away. Catches: the key written as typed (130a); remove leaving the holding in force.
void TestHoldingsWindow::dialogWritesAndRemoves() {
    auto* dialog = new holdings::HoldingDialog(tickwin::common::GetWindowsFolder(),
                                               *common::StockCode::FromText(u"130a"));
    dialog->show();
    QCOMPARE(dialog->windowTitle(), QStringLiteral(u"保有設定 130A"));
    QVERIFY(!dialog->findChild<QPushButton*>("HoldingRemove")->isEnabled());
    dialog->findChild<QLineEdit*>("HoldingShares")->setText(QStringLiteral(u"－１００"));
    dialog->findChild<QLineEdit*>("HoldingCost")->setText(QStringLiteral("2450.50"));
    QCOMPARE(dialog->findChild<QLabel*>("HoldingReason")->text(), QString());
    QTest::mouseClick(dialog->findChild<QPushButton*>("HoldingOk"), Qt::LeftButton);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(Stored(m_folder, "130A"), QStringLiteral("-100 2450.5"));

    dialog = new holdings::HoldingDialog(tickwin::common::GetWindowsFolder(), "130A"_code);
    dialog->show();
    QCOMPARE(dialog->findChild<QLineEdit*>("HoldingShares")->text(), QStringLiteral("-100"));
    QCOMPARE(dialog->findChild<QLineEdit*>("HoldingCost")->text(), QStringLiteral("2450.5"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("HoldingRemove"), Qt::LeftButton);
    QVERIFY(Stored(m_folder, "130A").isEmpty());
    dialog = new holdings::HoldingDialog(tickwin::common::GetWindowsFolder(), "130A"_code);
    QCOMPARE(dialog->findChild<QLineEdit*>("HoldingShares")->text(), QString());
    delete dialog;
}

// Two held codes read from the simulator, one of which fails: the tooltip of the good one tells
// its holding, the failed one's says its amounts are unavailable, and the window's total leaves
// it out and says so. Catches: a failed read valued at the price of its last good read; the
// total counting the failed code as worth nothing; a window that stops following the reads.
void TestHoldingsWindow::tipAndWindow() {
    testing::BrokerSimProcess sim({"--frozen"});
    QVERIFY(sim.startFor(m_folder));
    common::WriteSetting(common::keys::Holding, "100 1500", m_folder, "130A");
    common::WriteSetting(common::keys::Holding, "10 100", m_folder, "131A");
    const common::CodeTexts codes{"130A", "131A", "7203", {}, {}, {}, {}, {}};
    const common::RunCodes runCodes = quotes::RunCodesOf(codes);
    monitor::SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                          runCodes);
    form.show();
    broker::QuoteRecord record;
    QString login;
    for (int n = 1; n <= 3; ++n) {
        broker::FetchQuote(
            quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
            *runCodes[size_t(n - 1)], record, login);
        form.showQuoteRow(record, n);
    }

    const QStringList good = Hover(form, "MeigaraName(1)").split(u'\n');
    QCOMPARE(good.mid(good.size() - 4),
             (QStringList{u"保有 100株 平均取得単価 1,500円"_qs, u"評価額 152,600円"_qs,
                          u"損益 +2,600円 (+1.73%)"_qs, u"前日比損益 +600円"_qs}));
    const QStringList failed = Hover(form, "MeigaraName(2)").split(u'\n');
    QCOMPARE(failed.mid(failed.size() - 3),
             (QStringList{u"評価額 取得不可"_qs, u"損益 取得不可"_qs, u"前日比損益 取得不可"_qs}));
    QVERIFY(!Hover(form, "MeigaraName(3)").contains(u"保有"));

    Choose(form, "MeigaraName(1)", u"保有一覧…"_qs);
    auto* window = qobject_cast<holdings::HoldingsWindow*>(VisibleTopLevel("HoldingsWindow"));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"保有一覧"_qs);
    const QAbstractItemModel* model = window->findChild<QTableView*>("HoldingsTable")->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(RowTexts(model, 0), (QStringList{u"130A みらい創薬"_qs, "100", "1,500", "1,526",
                                              "152,600", "+2,600", "+1.73%", "+600"}));
    const QString no = u"取得不可"_qs;
    QCOMPARE(RowTexts(model, 1), (QStringList{"131A", "10", "100", no, no, no, no, no}));
    QCOMPARE(RowTexts(model, 2),
             (QStringList{u"合計（1銘柄除外）"_qs, "", "", "", "152,600", "+2,600", "", "+600"}));

    // A holding set from the menu shows at once; closing the window leaves the list as it was.
    common::WriteSetting(common::keys::Holding, "1 1000", m_folder, "7203");
    broker::FetchQuote(quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                       "7203"_code, record, login);
    form.showQuoteRow(record, 3);
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->index(3, 0).data().toString(), u"合計（1銘柄除外）"_qs);
    window->close();
    QTRY_VERIFY(!VisibleTopLevel("HoldingsWindow"));
    QVERIFY(form.isVisible());
    Choose(form, "MeigaraName(1)", u"保有一覧…"_qs);
    QVERIFY(VisibleTopLevel("HoldingsWindow"));
}

// Two held codes and one not held, each read once; then one more read. The model tells the view
// of the cells of that read's row and of the total whose text it changes, as one range a row from
// the first changed cell to the last, and of nothing else. Catches: the rows rebuilt at each read
// (a reset, or every row told); the row of another code, or of the code's second box, told; the
// total left stale; a range over the whole row.
void TestHoldingsWindow::readChangesItsCells_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<QPoint>>("cells"); // (column, row)
    using M = holdings::HoldingsModel;
    QTest::newRow("a new price of the first code")
        << 1 << "1,600"
        << "+6" << QList<QPoint>{{M::Price, 0},       {M::Value, 0}, {M::Gain, 0},
                                 {M::GainPercent, 0}, {M::Value, 2}, {M::Gain, 2}};
    QTest::newRow("a new change of the second code")
        << 2 << "200"
        << "+9" << QList<QPoint>{{M::DayGain, 1}, {M::DayGain, 2}};
    QTest::newRow("the same read again") << 1 << "1,526"
                                         << "+6" << QList<QPoint>{};
    QTest::newRow("a code not held") << 3 << "3,000"
                                     << "+1" << QList<QPoint>{};
    QTest::newRow("the second box of a held code") << 4 << "1,700"
                                                   << "+7" << QList<QPoint>{};
}

void TestHoldingsWindow::readChangesItsCells() {
    QFETCH(int, n);
    QFETCH(QString, price);
    QFETCH(QString, change);
    QFETCH(QList<QPoint>, cells);
    common::WriteSetting(common::keys::Holding, "100 1500", m_folder, "130A");
    common::WriteSetting(common::keys::Holding, "10 100", m_folder, "131A");
    const common::CodeTexts codes{"130A", "131A", "7203", "130a", {}, {}, {}, {}};
    monitor::SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                          quotes::RunCodesOf(codes));
    QTableView* table =
        ShowWithHoldings(form, {Read("130A", "1,526", "+6"), Read("131A", "200", "+3"),
                                Read("7203", "3,000", "+1"), Read("130A", "1,526", "+6")});
    QVERIFY(table);
    QCOMPARE(RowTexts(table->model(), 2),
             (QStringList{u"合計"_qs, "", "", "", "154,600", "+3,600", "", "+630"}));

    QSignalSpy changed(table->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(table->model(), &QAbstractItemModel::modelReset);
    form.showQuoteRow(Read(codes[size_t(n - 1)], price, change), n);
    QList<QPoint> told;
    for (const QList<QVariant>& signal : changed) {
        const auto from = signal[0].value<QModelIndex>();
        const auto to = signal[1].value<QModelIndex>();
        QCOMPARE(to.row(), from.row());
        for (int column = from.column(); column <= to.column(); ++column)
            told << QPoint(column, from.row());
    }
    QCOMPARE(told, cells);
    QCOMPARE(reset.count(), 0);
}

// The file is not read again at a read: a holding written into the file itself, its size and
// its old time left as they were, is not seen; once the time moves, the next read shows it.
// Catches: the file read at every read; a window that never follows the file.
void TestHoldingsWindow::fileFollowedByItsTime() {
    common::WriteSetting(common::keys::Holding, "100 1500", m_folder, "130A");
    const QDateTime then = QDateTime::currentDateTimeUtc().addSecs(-60).addMSecs(-123);
    SetModified(m_settings->iniPath(), then);
    monitor::SubForm form(
        tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
        quotes::RunCodesOf(common::CodeTexts{"130A", {}, {}, {}, {}, {}, {}, {}}));
    QTableView* table = ShowWithHoldings(form, {Read("130A", "1,526", "+6")});
    QVERIFY(table);
    QCOMPARE(table->model()->index(0, holdings::HoldingsModel::Shares).data().toString(), "100");

    RewriteInPlace(m_settings->iniPath(), "130A=100 1500", "130A=200 1500");
    SetModified(m_settings->iniPath(), then);
    form.showQuoteRow(Read("130A", "1,527", "+7"), 1);
    QCOMPARE(RowTexts(table->model(), 0), (QStringList{u"130A 銘柄"_qs, "100", "1,500", "1,527",
                                                       "152,700", "+2,700", "+1.80%", "+700"}));

    SetModified(m_settings->iniPath(), then.addSecs(1));
    form.showQuoteRow(Read("130A", "1,527", "+7"), 1);
    QCOMPARE(RowTexts(table->model(), 0), (QStringList{u"130A 銘柄"_qs, "200", "1,500", "1,527",
                                                       "305,400", "+5,400", "+1.80%", "+1,400"}));
}

// A holding set in the dialog shows in the open window at its OK, before any read; so does its
// removal. Catches: the window told of a holding only at the next read.
void TestHoldingsWindow::dialogOkUpdatesWindow() {
    common::WriteSetting(common::keys::Holding, "100 1500", m_folder, "130A");
    monitor::SubForm form(
        tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
        quotes::RunCodesOf(common::CodeTexts{"130A", "7203", {}, {}, {}, {}, {}, {}}));
    QTableView* table =
        ShowWithHoldings(form, {Read("130A", "1,526", "+6"), Read("7203", "3,000", "+10")});
    QVERIFY(table);
    QCOMPARE(table->model()->rowCount(), 2);

    Choose(form, "MeigaraName(2)", u"保有設定…"_qs);
    QWidget* dialog = VisibleTopLevel("HoldingDialog");
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>("HoldingShares")->setText("10");
    dialog->findChild<QLineEdit*>("HoldingCost")->setText("2000");
    QTest::mouseClick(dialog->findChild<QPushButton*>("HoldingOk"), Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(RowTexts(table->model(), 1), (QStringList{u"7203 銘柄"_qs, "10", "2,000", "3,000",
                                                       "30,000", "+10,000", "+50.00%", "+100"}));

    Choose(form, "MeigaraName(2)", u"保有設定…"_qs);
    dialog = VisibleTopLevel("HoldingDialog");
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("HoldingRemove"), Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), 2);
}

// A read whose amount is wider than anything its column held before widens the column, so that
// no amount is cut. Catches: columns sized only when the rows are set.
void TestHoldingsWindow::columnsGrowToARead() {
    common::WriteSetting(common::keys::Holding, "1000000000 1", m_folder, "130A");
    monitor::SubForm form(
        tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
        quotes::RunCodesOf(common::CodeTexts{"130A", {}, {}, {}, {}, {}, {}, {}}));
    QTableView* table = ShowWithHoldings(form, {Read("130A", "1,526", "+6")});
    QVERIFY(table);
    const QString value = u"1,526,000,000,000"_qs;
    QCOMPARE(table->model()->index(0, holdings::HoldingsModel::Value).data().toString(), value);
    QCOMPARE(table->model()->index(1, holdings::HoldingsModel::Value).data().toString(), value);
    QFont bold = table->font();
    bold.setBold(true);
    QVERIFY(table->columnWidth(holdings::HoldingsModel::Value) >
            QFontMetrics(bold).horizontalAdvance(value));
    QVERIFY(table->columnWidth(holdings::HoldingsModel::Name) >
            table->fontMetrics().horizontalAdvance(u"130A 銘柄"_qs));
}

// The table's cells and grid look as the style paints them: the same picture as with Qt's own
// delegate and grid, for the rows, the bold total and a cell the style elides nowhere. Catches: a
// text placed off the style's margin or alignment; the list's colours or the total's bold font
// left out; a grid line missing, off by a pixel or in another colour.
void TestHoldingsWindow::cellsPaintedAsTheStyleDoes() {
    monitor::SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                          quotes::RunCodesOf(kTwoHeld));
    QTableView* table = ShowTwoHeld(form, m_folder);
    QVERIFY(table);
    const QImage painted = table->viewport()->grab().toImage();
    table->setItemDelegate(new QStyledItemDelegate(table));
    table->setGridStyle(Qt::SolidLine);
    const QImage styled = table->viewport()->grab().toImage();
    QCOMPARE(painted, styled);
}

// What a read repaints on the screen is what a repaint of the whole table shows: the changed
// cells, with the grid lines between and around them, and where a column widens, the columns it
// moves. Catches: the grid drawn only at a whole repaint; a changed cell left out of the repaint.
void TestHoldingsWindow::readRepaintsWhatAWholePaintShows_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("change");
    QTest::newRow("amounts as wide as before") << "1,530"
                                               << "+7";
    QTest::newRow("a gain that widens its column") << "1,600"
                                                   << "+9";
}

void TestHoldingsWindow::readRepaintsWhatAWholePaintShows() {
    QFETCH(QString, price);
    QFETCH(QString, change);
    monitor::SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                          quotes::RunCodesOf(kTwoHeld));
    // The window opened before the reads, which widen its columns beyond it; no scroll bar then
    // comes or goes with a read, so the view keeps its place on the screen.
    QTableView* table = ShowTwoHeld(form, m_folder, [](QTableView* opened) {
        opened->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        opened->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    });
    QVERIFY(table);
    QWidget* window = table->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto shown = [window] { return window->screen()->grabWindow(window->winId()).toImage(); };
    QCoreApplication::processEvents(); // what the reads left to do: the widened columns' repaint
    table->viewport()->repaint();
    const QImage before = shown();
    const QAbstractItemModel* model = table->model();
    QList<QStringList> texts;
    QList<int> widths;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << RowTexts(model, row);
    for (int column = 0; column < model->columnCount(); ++column)
        widths << table->columnWidth(column);

    QRegion painted;
    auto* watch = new common::EventWatch(table, QEvent::Paint, [&](QObject*, QEvent* event) {
        painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    });
    table->viewport()->installEventFilter(watch);
    form.showQuoteRow(Read("130A", price, change), 1);
    // What the read must repaint: its changed cells, and right of a column that widened.
    QRegion due;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toString() != texts[row][column])
                due += table->visualRect(model->index(row, column));
    for (int column = 0; column < model->columnCount(); ++column)
        if (table->columnWidth(column) != widths[column]) {
            const int left = table->columnViewportPosition(column);
            due += QRect(left, 0, table->viewport()->width() - left, table->viewport()->height());
            break;
        }
    due &= table->viewport()->rect(); // what the window shows of it
    QVERIFY(!due.isEmpty());
    // The repaint waited for until it has reached all of that, then the window's flush.
    QTRY_VERIFY((due - painted).isEmpty());
    delete watch;
    const QImage afterRead = shown();
    QVERIFY(afterRead != before);
    table->viewport()->repaint(); // the whole table painted again
    QCOMPARE(afterRead, shown());
}

Q_DECLARE_METATYPE(tickwin::common::RiseFallMode)

// A gain takes the colour of its sign, on the window's cells; other amounts keep the text colour.
void TestHoldingsWindow::gainColours_data() {
    QTest::addColumn<common::RiseFallMode>("mode");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("totalRow");
    QTest::addColumn<QColor>("colour");
    using M = common::RiseFallMode;
    using C = holdings::HoldingsModel;
    const QColor text(0x10, 0x10, 0x10);
    QTest::newRow("off: a gain in the text colour") << M::Off << int(C::Gain) << false << text;
    QTest::newRow("board: a gain red")
        << M::RiseRed << int(C::Gain) << false << common::kRiseFallRed;
    QTest::newRow("board: its percentage red")
        << M::RiseRed << int(C::GainPercent) << false << common::kRiseFallRed;
    QTest::newRow("board: a day's loss green")
        << M::RiseRed << int(C::DayGain) << false << common::kRiseFallGreen;
    QTest::newRow("reverse: a gain green")
        << M::RiseGreen << int(C::Gain) << false << common::kRiseFallGreen;
    QTest::newRow("board: the value keeps the text colour")
        << M::RiseRed << int(C::Value) << false << text;
    QTest::newRow("board: the total's gain red")
        << M::RiseRed << int(C::Gain) << true << common::kRiseFallRed;
    QTest::newRow("board: the total's day loss green")
        << M::RiseRed << int(C::DayGain) << true << common::kRiseFallGreen;
}

void TestHoldingsWindow::gainColours() {
    QFETCH(common::RiseFallMode, mode);
    QFETCH(int, column);
    QFETCH(bool, totalRow);
    QFETCH(QColor, colour);
    holdings::HoldingsModel model;
    model.setColours({QColor(0x80, 0x80, 0xFF), Qt::yellow, Qt::white, QColor(0x10, 0x10, 0x10)});
    model.setRiseFall(mode);
    holdings::HoldingRow row{*common::StockCode::FromText(u"1301"), {}, {}, {}, {}};
    row.holding.shares = 100;
    row.holding.cost = quotes::Decimal::FromWhole(3000);
    row.price = quotes::Decimal::FromWhole(3050);
    row.figures = holdings::FiguresOf(
        row.holding, quotes::NumbersOfTexts(QStringLiteral("3,050"), QStringLiteral("-10 (-0.33%)"),
                                            QStringLiteral("1,000")));
    model.setRows({row});
    QCOMPARE(model.index(totalRow ? 1 : 0, column).data(Qt::ForegroundRole).value<QColor>(),
             colour);
}

QTEST_MAIN(TestHoldingsWindow)
#include "tst_holdings_window.moc"
