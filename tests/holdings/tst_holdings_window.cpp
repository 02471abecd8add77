// The holding dialog, the row tooltip's holding lines and the holdings window, offscreen with the
// real quote list and reads served by the simulated broker.
#include "broker/quote_reader.h"
#include "broker_sim_process.h"
#include "common/code_boxes.h"
#include "common/message_box.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "holdings/holding_dialog.h"
#include "holdings/holdings_model.h"
#include "holdings/holdings_window.h"
#include "monitor/sub_form.h"
#include "private_runtime.h"
#include "temp_settings.h"
#include "top_level.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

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
    auto* dialog = new holdings::HoldingDialog(QStringLiteral("130a"));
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
    auto* dialog = new holdings::HoldingDialog(QStringLiteral("130a"));
    dialog->show();
    QCOMPARE(dialog->windowTitle(), QStringLiteral(u"保有設定 130A"));
    QVERIFY(!dialog->findChild<QPushButton*>("HoldingRemove")->isEnabled());
    dialog->findChild<QLineEdit*>("HoldingShares")->setText(QStringLiteral(u"－１００"));
    dialog->findChild<QLineEdit*>("HoldingCost")->setText(QStringLiteral("2450.50"));
    QCOMPARE(dialog->findChild<QLabel*>("HoldingReason")->text(), QString());
    QTest::mouseClick(dialog->findChild<QPushButton*>("HoldingOk"), Qt::LeftButton);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(Stored(m_folder, "130A"), QStringLiteral("-100 2450.5"));

    dialog = new holdings::HoldingDialog(QStringLiteral("130A"));
    dialog->show();
    QCOMPARE(dialog->findChild<QLineEdit*>("HoldingShares")->text(), QStringLiteral("-100"));
    QCOMPARE(dialog->findChild<QLineEdit*>("HoldingCost")->text(), QStringLiteral("2450.5"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("HoldingRemove"), Qt::LeftButton);
    QVERIFY(Stored(m_folder, "130A").isEmpty());
    dialog = new holdings::HoldingDialog(QStringLiteral("130A"));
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
    monitor::SubForm form(codes);
    form.show();
    broker::QuoteRecord record;
    QString login;
    for (int n = 1; n <= 3; ++n) {
        broker::FetchQuote(codes[size_t(n - 1)], record, login);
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
    broker::FetchQuote(QStringLiteral("7203"), record, login);
    form.showQuoteRow(record, 3);
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->index(3, 0).data().toString(), u"合計（1銘柄除外）"_qs);
    window->close();
    QTRY_VERIFY(!VisibleTopLevel("HoldingsWindow"));
    QVERIFY(form.isVisible());
    Choose(form, "MeigaraName(1)", u"保有一覧…"_qs);
    QVERIFY(VisibleTopLevel("HoldingsWindow"));
}

QTEST_MAIN(TestHoldingsWindow)
#include "tst_holdings_window.moc"
