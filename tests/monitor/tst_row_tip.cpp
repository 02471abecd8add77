// The quote list's rows on hover and on the context menu: how old each value is, the day's
// prices as a picture, and the alert dialog; offscreen, with the real window.
#include "alerts/alert_dialog.h"
#include "common/clock.h"
#include "common/code_boxes.h"
#include "common/message_box.h"
#include "common/settings.h"
#include "market/calendar.h"
#include "monitor/sparkline_painter.h"
#include "monitor/sub_form.h"
#include "private_runtime.h"
#include "quotes/run_inputs.h"
#include "temp_settings.h"
#include "top_level.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <memory>

using tickwin::common::operator""_code;
using namespace tickwin;
using monitor::SubForm;
using testing::VisibleTopLevel;
using Prices = std::vector<std::optional<double>>;

namespace {

const common::CodeTexts kCodes{"4755", {}, "7203", {}, {}, {}, {}, {}};

broker::QuoteRecord Read(const QString& code, const QString& price) {
    return {tickwin::common::StockCode::FromText(code), QStringLiteral(u"楽天グループ"),
            QStringLiteral(u"現在値 %1 (14:03)").arg(price), QStringLiteral(u"前日比+15 (+0.48%)"),
            QStringLiteral("1,234,500")};
}

// Hovers over the label as the toolkit does, and gives the tip's text ("" when none shows).
QString Hover(SubForm& form, const QString& labelName) {
    if (QWidget* tip = VisibleTopLevel(QStringLiteral("RowTip")))
        tip->hide();
    auto* label = form.findChild<QLabel*>(labelName);
    if (!label)
        return QStringLiteral("no label ") + labelName;
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &event);
    QWidget* tip = VisibleTopLevel(QStringLiteral("RowTip"));
    return tip ? tip->findChild<QLabel*>(QStringLiteral("RowTipText"))->text() : QString();
}

QDateTime Second(const QDateTime& t) {
    return t.addMSecs(-t.time().msec());
}

// The first pixel of the colour (within tolerance per channel), rows from the top.
QPair<int, int> Spot(const QImage& image, const QColor& colour, int tolerance = 0) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance &&
                qAbs(c.green() - colour.green()) <= tolerance &&
                qAbs(c.blue() - colour.blue()) <= tolerance)
                return {x, y};
        }
    return {-1, -1};
}

} // namespace

class TestRowTip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ageOnEveryLabel_data();
    void ageOnEveryLabel();
    void failedRead();
    void sparklinePicture();
    void pictureOnlyWithPrices_data();
    void pictureOnlyWithPrices();
    void alertDialog();
    void marketLine_data();
    void marketLine();
    void quietItem();

private:
    std::unique_ptr<testing::TempSettings> m_settings;
};

void TestRowTip::initTestCase() {
    testing::UsePrivateRuntimeFolder();
    common::InstallMessageBoxHandler();
}

void TestRowTip::init() {
    m_settings = std::make_unique<testing::TempSettings>();
}

void TestRowTip::cleanup() {
    m_settings.reset();
    common::ReleaseClock();
    qunsetenv("TZ");
    tzset();
}

void TestRowTip::ageOnEveryLabel_data() {
    QTest::addColumn<QString>("label");
    for (const char* name : {"MeigaraName(3)", "MeigaraGenGaku(3)", "MeigaraZenGaku(3)",
                             "MeigaraDekidaka(3)", "GenDaiLabel(3)", "ZenhiDaiLabel(3)"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// After a good read every label of the row tells its time; the other row, not read, nothing.
void TestRowTip::ageOnEveryLabel() {
    QFETCH(QString, label);
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(kCodes));
    form.show();
    const QDateTime before = Second(QDateTime::currentDateTime());
    form.showQuoteRow(Read(QStringLiteral("7203"), "2,737"), 3);
    const QDateTime after = QDateTime::currentDateTime();

    // The read time's line; the market's line under it is checked in marketLine.
    const QString text = Hover(form, label).section(u'\n', 0, 0);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral(u"^最終取得 (\\d\\d:\\d\\d:\\d\\d)$")).match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    const QDateTime shown(before.date(), QTime::fromString(match.captured(1), "HH:mm:ss"));
    QCOMPARE_GE(shown, before);
    QCOMPARE_LE(shown, after);
    QCOMPARE(Hover(form, QStringLiteral("MeigaraName(1)")), QString());
    QVERIFY(!QApplication::focusWidget() ||
            QApplication::focusWidget()->window() != VisibleTopLevel("RowTip"));
}

// A failed read shows its own time and that of the last good read; the captions stay.
void TestRowTip::failedRead() {
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(kCodes));
    form.show();
    form.showQuoteRow(Read(QStringLiteral("4755"), "812"), 1);
    const QString good = Hover(form, QStringLiteral("MeigaraGenGaku(1)")).section(u'\n', 0, 0);
    QTest::qWait(1100); // the next read a second later
    form.showQuoteRow({"4755"_code, {}, {}, {}, {}}, 1);
    const QString failed = Hover(form, QStringLiteral("MeigaraName(1)")).section(u'\n', 0, 0);

    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral(u"^取得不可 (\\S+)（最終取得 (\\S+)）$")).match(failed);
    QVERIFY2(match.hasMatch(), qPrintable(failed));
    QCOMPARE(QStringLiteral(u"最終取得 ") + match.captured(2), good);
    QVERIFY(match.captured(1) != match.captured(2));
    QCOMPARE(form.findChild<QLabel*>("MeigaraGenGaku(1)")->text(), QStringLiteral(" 812"));
    QCOMPARE(form.findChild<QLabel*>("MeigaraName(1)")->text(), QStringLiteral(u" 4755 取得不可"));
}

// The picture: the high marked red above and left of the low marked blue, as the prices went;
// the tooltip shows exactly that picture.
void TestRowTip::sparklinePicture() {
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(kCodes));
    form.show();
    const QStringList path{"800", "820", "---", "790", "805"};
    for (const QString& price : path)
        form.showQuoteRow(Read(QStringLiteral("4755"), price), 1);
    QVERIFY(!Hover(form, QStringLiteral("MeigaraName(1)")).isEmpty());
    const QLabel* shown =
        VisibleTopLevel("RowTip")->findChild<QLabel*>(QStringLiteral("RowTipSparkline"));
    const QImage image = shown->pixmap().toImage();
    const Prices prices{800.0, 820.0, std::nullopt, 790.0, 805.0};
    QCOMPARE(image, monitor::DrawSparkline(prices, image.size()).toImage());

    const QPair<int, int> high = Spot(image, monitor::kSparklineHigh);
    const QPair<int, int> low = Spot(image, monitor::kSparklineLow);
    QCOMPARE_GE(high.first, 0);
    QCOMPARE_GE(low.first, 0);
    // The extremes at the edges.
    QCOMPARE_LT(high.second, 8);
    QCOMPARE_GT(low.second, image.height() - 12);
    QCOMPARE_LT(high.first, image.width() / 2);
    QCOMPARE_GT(low.first, image.width() / 2);
    QCOMPARE_GE(Spot(image, monitor::kSparklineLine, 40).first, 0);

    // No price at all: a blank picture, not a crash.
    const QImage blank = monitor::DrawSparkline({std::nullopt}, {40, 20}).toImage();
    QCOMPARE(Spot(blank, monitor::kSparklineLine, 40).first, -1);
}

void TestRowTip::pictureOnlyWithPrices_data() {
    QTest::addColumn<QStringList>("prices"); // one a read; "" for a read that failed
    QTest::addColumn<bool>("picture");
    QTest::newRow("no read succeeded") << QStringList{"", ""} << false;
    QTest::newRow("one read gave a price") << QStringList{"", "812", ""} << true;
}

// A row without any price shows its text alone, with no empty picture beside it. Catches the
// picture shown whatever the prices.
void TestRowTip::pictureOnlyWithPrices() {
    QFETCH(QStringList, prices);
    QFETCH(bool, picture);
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(kCodes));
    form.show();
    for (const QString& price : prices)
        form.showQuoteRow(price.isEmpty() ? broker::QuoteRecord{"4755"_code, {}, {}, {}, {}}
                                          : Read(QStringLiteral("4755"), price),
                          1);
    QVERIFY(!Hover(form, QStringLiteral("MeigaraName(1)")).isEmpty());
    const QWidget* tip = VisibleTopLevel("RowTip");
    const QWidget* shown = tip->findChild<QLabel*>(QStringLiteral("RowTipSparkline"));
    QCOMPARE(shown->isVisibleTo(tip), picture);
    // Its text alone sets the tip's size: no room is kept for the picture (margins 4, 3, 4, 4
    // inside a one-pixel frame).
    if (!picture) {
        const QWidget* text = tip->findChild<QLabel*>(QStringLiteral("RowTipText"));
        QCOMPARE(tip->size(), text->size() + QSize(10, 9));
    }
}

// The context menu's dialog shows what is stored, takes only numbers and is not modal.
void TestRowTip::alertDialog() {
    common::WriteSetting("ALERT", "7203", "<=2,700 ; junk", m_settings->folder());
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(kCodes));
    form.show();
    auto* label = form.findChild<QLabel*>(QStringLiteral("MeigaraZenGaku(3)"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &event);
    auto* menu = qobject_cast<QMenu*>(VisibleTopLevel(QStringLiteral("RowMenu")));
    QVERIFY(menu);
    // alerts, the holding and its window, the chart, quiet nights, the rise and fall's colours
    QCOMPARE(menu->actions().size(), 6);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral(u"アラート設定…"));
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral(u"保有設定…"));
    QCOMPARE(menu->actions()[2]->text(), QStringLiteral(u"保有一覧…"));
    QCOMPARE(menu->actions()[3]->text(), QStringLiteral(u"チャート…"));
    QCOMPARE(menu->actions()[5]->text(), QStringLiteral(u"値動きの色"));
    menu->actions()[0]->trigger();
    menu->close();

    auto* dialog = form.findChild<alerts::AlertDialog*>(QStringLiteral("AlertDialog"));
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!dialog->isModal() && !QApplication::activeModalWidget());
    QCOMPARE(dialog->windowTitle(), QStringLiteral(u"アラート設定 7203"));
    QCOMPARE(dialog->findChild<QLabel*>("AlertStored")->text(),
             QStringLiteral(u"保存値: <=2,700 ; junk"));
    auto* upper = dialog->findChild<QLineEdit*>("AlertUpper");
    auto* lower = dialog->findChild<QLineEdit*>("AlertLower");
    auto* move = dialog->findChild<QLineEdit*>("AlertMove");
    auto* ok = dialog->findChild<QPushButton*>("AlertOk");
    QCOMPARE(upper->text(), QString());
    QCOMPARE(lower->text(), QStringLiteral("2700"));
    QVERIFY(ok->isEnabled());
    auto* reason = dialog->findChild<QLabel*>("AlertReason");
    QCOMPARE(reason->text(), QString());
    for (const char* bad : {"abc", "-5", "0", "1;<=2"}) {
        upper->setText(QLatin1String(bad));
        QVERIFY2(!ok->isEnabled(), bad);
        QCOMPARE(reason->text(),
                 QStringLiteral(u"上限は0より大きい数値で入力してください（空欄は指定なし）。"));
    }
    upper->setText(QStringLiteral("2,900"));
    move->setText(QStringLiteral("x"));
    QCOMPARE(reason->text(),
             QStringLiteral(u"前比 % は0より大きい数値で入力してください（空欄は指定なし）。"));
    move->setText(QStringLiteral(u"２.５"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(reason->text(), QString());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(common::ReadSetting("ALERT", "7203", m_settings->folder()),
             QStringLiteral(">=2900;<=2700;%>=2.5"));
    QTRY_VERIFY(!form.findChild<alerts::AlertDialog*>(QStringLiteral("AlertDialog")));
}

void TestRowTip::marketLine_data() {
    QTest::addColumn<QByteArray>("zone"); // the machine's, as TZ gives it
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a machine in Japan: as designed")
        << QByteArray("Asia/Tokyo")
        << QStringList{QStringLiteral(u"最終取得 15:31:00"),
                       QStringLiteral(u"市場: 大引け後 (12/15(火) 9:00 前場開始)"),
                       QStringLiteral(u"終値（大引け後の取得）")};
    QTest::newRow("a machine in London: Japan's times named")
        << QByteArray("Europe/London")
        << QStringList{QStringLiteral(u"最終取得 06:31:00"),
                       QStringLiteral(u"市場: 大引け後 (日本時間 12/15(火) 9:00 前場開始)"),
                       QStringLiteral(u"終値（大引け後の取得）")};
    QTest::newRow("a machine in Honolulu, still the day before")
        << QByteArray("Pacific/Honolulu")
        << QStringList{QStringLiteral(u"最終取得 20:31:00"),
                       QStringLiteral(u"市場: 大引け後 (日本時間 12/15(火) 9:00 前場開始)"),
                       QStringLiteral(u"終値（大引け後の取得）")};
}

// The market's line under the read time with the clock set after the close: Japan's clock,
// named as such where the read time above it is another zone's. Catches: the tip's line taken
// from the machine's clock, Japan's times left unnamed beside the machine's, or named in Japan.
void TestRowTip::marketLine() {
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, lines);
    qputenv("TZ", zone);
    tzset();
    common::SetClock(QDateTime(QDate(2026, 12, 14), QTime(15, 31), market::JapanZone()));
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(kCodes));
    form.show();
    form.showQuoteRow(Read("4755", "3,150"), 1);
    const QStringList shown = Hover(form, QStringLiteral("MeigaraName(1)")).split(u'\n');
    common::ReleaseClock();
    QCOMPARE(shown, lines);
}

// The menu's check item following and writing MARKET QuietOutsideHours. Catches: the check item
// shown unchecked when the setting is on, a toggle that writes nothing or the wrong value.
void TestRowTip::quietItem() {
    SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                 tickwin::quotes::RunCodesOf(kCodes));
    form.show();
    form.showQuoteRow(Read("4755", "3,150"), 1);

    auto* label = form.findChild<QLabel*>(QStringLiteral("MeigaraName(1)"));
    const auto quietItem = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &event);
        auto* menu = qobject_cast<QMenu*>(VisibleTopLevel(QStringLiteral("RowMenu")));
        return menu ? menu->findChild<QAction*>(QStringLiteral("QuietOutsideHoursAction"))
                    : nullptr;
    };
    QAction* item = quietItem();
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral(u"取引時間外は取得を控える"));
    QVERIFY(item->isCheckable() && !item->isChecked());
    item->trigger();
    QCOMPARE(common::ReadSetting("MARKET", "QuietOutsideHours", m_settings->folder()),
             QStringLiteral("1"));
    qobject_cast<QMenu*>(item->parent())->close();
    item = quietItem();
    QVERIFY(item && item->isChecked());
    item->trigger();
    QCOMPARE(common::ReadSetting("MARKET", "QuietOutsideHours", m_settings->folder()),
             QStringLiteral("0"));
    qobject_cast<QMenu*>(item->parent())->close();
}

QTEST_MAIN(TestRowTip)
#include "tst_row_tip.moc"
