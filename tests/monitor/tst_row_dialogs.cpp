// The dialogs the quote list's row menu opens: refusing a bad entry inside the dialog while a Run
// waits for a page, so the cycle and its read go on; and one dialog per code and kind.
#include "broker_sim_process.h"
#include "common/code_boxes.h"
#include "common/message_box.h"
#include "common/settings.h"
#include "common/stop_flag.h"
#include "cycle_watchdog.h"
#include "list_rows.h"
#include "monitor/run_command.h"
#include "monitor/sub_form.h"
#include "named_controls.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "row_menu.h"
#include "temp_settings.h"
#include "when.h"
#include "windows/main_form.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace tickwin;

namespace {

const QString kQuoteAnswers = QStringLiteral("/ETGate/quote"); // one per fetch

// The shown dialogs of that object name.
QList<QDialog*> ShownDialogs(const QWidget& window, const QString& name) {
    QList<QDialog*> shown;
    for (QDialog* dialog : window.findChildren<QDialog*>(name))
        if (dialog->isVisible())
            shown << dialog;
    return shown;
}

} // namespace

class TestRowDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedWhileAPageIsOnItsWay_data();
    void refusedWhileAPageIsOnItsWay();
    void oneDialogPerCodeAndKind_data();
    void oneDialogPerCodeAndKind();

private:
    std::unique_ptr<testing::TempSettings> m_settings;
    QStringList m_messages;
};

void TestRowDialogs::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void TestRowDialogs::init() {
    m_settings = std::make_unique<testing::TempSettings>();
    m_messages.clear();
    common::SetMessageBoxTestHook([this](QMessageBox& box) {
        m_messages << box.text();
        box.button(QMessageBox::Ok)->click();
    });
}

void TestRowDialogs::cleanup() {
    monitor::SetCycleWait({});
    common::SetStopRequested(0);
    common::SetMessageBoxTestHook({});
    m_settings.reset();
}

// Catches: a bad entry answered by a message box, whose loop runs nested in the page wait of the
// cycle; OK left on for an entry that cannot be stored; the reason not shown, or another one;
// a refused entry stored all the same.
void TestRowDialogs::refusedWhileAPageIsOnItsWay_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QStringList>("typed"); // box name, then its text, for each box
    QTest::addColumn<QString>("okName");
    QTest::addColumn<QString>("reasonName");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("section");
    QTest::newRow("holding") << u"保有設定…"_qs << "HoldingDialog"
                             << QStringList{"HoldingShares", "1.5", "HoldingCost", "2450"}
                             << "HoldingOk"
                             << "HoldingReason"
                             << u"株数は整数で入力してください（売建はマイナス）。"_qs << "HOLDING";
    QTest::newRow("alert") << u"アラート設定…"_qs << "AlertDialog"
                           << QStringList{"AlertLower", "-790"} << "AlertOk"
                           << "AlertReason"
                           << u"下限は0より大きい数値で入力してください（空欄は指定なし）。"_qs
                           << "ALERT";
}

// A Run of one code whose polling read the simulator holds back; while it is held the user opens
// the dialog from the row's menu, types a bad entry and confirms it by Return and by OK. Once let
// through, the read shows as it would have.
void TestRowDialogs::refusedWhileAPageIsOnItsWay() {
    QFETCH(QString, caption);
    QFETCH(QString, dialogName);
    QFETCH(QStringList, typed);
    QFETCH(QString, okName);
    QFETCH(QString, reasonName);
    QFETCH(QString, reason);
    QFETCH(QString, section);
    const QString folder = m_settings->folder();
    testing::BrokerSimProcess sim({"--frozen", "--hold-path", kQuoteAnswers});
    QVERIFY(sim.startFor(folder, {.sleepSeconds = 600}));
    windows::MainForm mainForm;
    mainForm.setRunCommand([&] { monitor::RunCommand(mainForm); });
    testing::CodeBox(&mainForm, 1)->setText(QStringLiteral("4755"));
    mainForm.show();

    // The first pass's read goes through at once.
    testing::When firstRead([&] { return sim.requestCount(kQuoteAnswers) >= 1; },
                            [&] { sim.openGate(); });
    bool okEnabled = true;
    QString shownReason;
    bool modal = true;
    qsizetype messagesWhileHeld = -1;
    bool dialogShown = false;
    testing::When whileHeld(
        [&] {
            return sim.requestCount(kQuoteAnswers) >= 2 && testing::ListWindow() &&
                   testing::ListWindow()->isVisible();
        },
        [&] {
            monitor::SubForm& list = *testing::ListWindow();
            const bool chosen =
                testing::ChooseRowMenuEntry(list, QStringLiteral("MeigaraName(1)"), caption);
            const QList<QDialog*> dialogs = ShownDialogs(list, dialogName);
            if (chosen && dialogs.size() == 1) {
                QDialog* dialog = dialogs.first();
                QLineEdit* last = nullptr;
                for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
                    last = testing::Child<QLineEdit>(dialog, typed[i]);
                    last->clear();
                    QTest::keyClicks(last, typed[i + 1]);
                }
                auto* ok = testing::Child<QPushButton>(dialog, okName);
                okEnabled = ok->isEnabled();
                shownReason = testing::Child<QLabel>(dialog, reasonName)->text();
                QTest::keyClick(last, Qt::Key_Return);
                QTest::mouseClick(ok, Qt::LeftButton);
                modal = dialog->isModal() || QApplication::activeModalWidget();
                dialogShown = dialog->isVisible();
            }
            messagesWhileHeld = m_messages.size();
            sim.openGate();
        });
    // The wait after the held read: its row is on screen; the Run ends there.
    testing::RowCaptions row;
    monitor::SetCycleWait([&](qint32) {
        if (row == testing::RowCaptions{})
            row = testing::Row(1);
        common::SetStopRequested(1);
    });
    const testing::CycleWatchdog watchdog;

    QTest::mouseClick(testing::Child<QPushButton>(&mainForm, "Run_Start"), Qt::LeftButton);

    QCOMPARE(messagesWhileHeld, qsizetype(0));
    QVERIFY(!modal);
    QVERIFY(dialogShown);
    QVERIFY(!okEnabled);
    QCOMPARE(shownReason, reason);
    QCOMPARE(common::ReadSetting(section, QStringLiteral("4755"), folder), common::kNotFound);
    const QList<testing::ServedPage> served = sim.servedPages();
    QCOMPARE(served.size(), 2);
    QCOMPARE(row, (testing::RowCaptions{u" 4755 楽天グループ"_qs, " 809", "-3 (-0.37%)",
                                        served[1].volume}));
    QCOMPARE(m_messages, QStringList());
}

// Each step is "<row> <menu caption>" or "cancel" (the active dialog's cancel button).
void TestRowDialogs::oneDialogPerCodeAndKind_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("holdingDialogs");
    QTest::addColumn<int>("alertDialogs");
    QTest::addColumn<QString>("active"); // the title of the active window at the end
    const QString holding = u"保有設定…"_qs;
    const QString alert = u"アラート設定…"_qs;
    QTest::newRow("holding twice, an alert between")
        << QStringList{"1 " + holding, "1 " + alert, "1 " + holding} << 1 << 1
        << u"保有設定 4755"_qs;
    QTest::newRow("alert twice, a holding between")
        << QStringList{"1 " + alert, "1 " + holding, "1 " + alert} << 1 << 1
        << u"アラート設定 4755"_qs;
    QTest::newRow("the same code in two rows")
        << QStringList{"5 " + holding, "1 " + holding} << 1 << 0 << u"保有設定 4755"_qs;
    QTest::newRow("two codes: one each")
        << QStringList{"1 " + holding, "3 " + holding} << 2 << 0 << u"保有設定 7203"_qs;
    QTest::newRow("closed, then chosen again")
        << QStringList{"1 " + alert, "cancel", "1 " + alert} << 0 << 1 << u"アラート設定 4755"_qs;
}

// Catches: a second dialog opened for a code whose dialog is open; the open one left behind the
// others; one dialog for all codes or for both kinds; a closed one still counted as open.
void TestRowDialogs::oneDialogPerCodeAndKind() {
    QFETCH(QStringList, steps);
    QFETCH(int, holdingDialogs);
    QFETCH(int, alertDialogs);
    QFETCH(QString, active);
    monitor::SubForm form(
        tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
        quotes::RunCodesOf(common::CodeTexts{"4755", {}, "7203", {}, "4755", {}, {}, {}}));
    form.show();
    for (const QString& step : steps) {
        if (step == QLatin1String("cancel")) {
            QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != &form);
            QWidget* dialog = QApplication::activeWindow();
            const QList<QPushButton*> cancel =
                dialog->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("Cancel$")));
            QCOMPARE(cancel.size(), 1);
            QTest::mouseClick(cancel.first(), Qt::LeftButton);
            continue;
        }
        QVERIFY2(testing::ChooseRowMenuEntry(
                     form, QStringLiteral("MeigaraName(%1)").arg(step.section(u' ', 0, 0)),
                     step.section(u' ', 1)),
                 qPrintable(step));
    }
    QCOMPARE(ShownDialogs(form, QStringLiteral("HoldingDialog")).size(), holdingDialogs);
    QCOMPARE(ShownDialogs(form, QStringLiteral("AlertDialog")).size(), alertDialogs);
    QTRY_VERIFY(QApplication::activeWindow());
    QCOMPARE(QApplication::activeWindow()->windowTitle(), active);
}

QTEST_MAIN(TestRowDialogs)
#include "tst_row_dialogs.moc"
