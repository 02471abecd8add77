// Alert limits: the stored form read tolerantly and written back the same, and the crossings of
// a price path that give one notification each.
#include "alerts/alert_rule.h"
#include "alerts/alert_store.h"
#include "monitor/quote_watch.h"

#include <QTest>

using tickwin::common::operator""_code;
using namespace tickwin::alerts;
using namespace tickwin::monitor;
using Path = QList<std::optional<double>>;
// Lets rules and price paths be columns of the test tables, which hold their values by meta type.
Q_DECLARE_METATYPE(AlertRule)
Q_DECLARE_METATYPE(Path)

class TestAlertRule : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void fields_data();
    void fields();
    void crossings_data();
    void crossings();
    void notifiesCodeNameAndLimit();
    void keyName_data();
    void keyName();
};

void TestAlertRule::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<AlertRule>("rule");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("rejected");

    // AlertRule's values stand in the order upper, lower, move, which is also the order the terms
    // are written in.
    QTest::newRow("all three") << ">=830;<=790;%>=3" << AlertRule{830, 790, 3} << ">=830;<=790;%>=3"
                               << QStringList();
    QTest::newRow("any order, spaces, a trailing separator")
        << " %>= 2.5 ; <= 790;>=830 ;" << AlertRule{830, 790, 2.5} << ">=830;<=790;%>=2.5"
        << QStringList();
    QTest::newRow("full-width characters and thousands commas")
        << QStringLiteral(u"＞＝１，２３４．５；％＞＝３") << AlertRule{1234.5, {}, 3}
        << ">=1234.5;%>=3" << QStringList();
    // The earlier 800 is overwritten, not reported: a repeated term does not count as rejected.
    QTest::newRow("the last of a term given twice")
        << ">=800;>=830" << AlertRule{830, {}, {}} << ">=830" << QStringList();
    // One bad term does not spoil its neighbours: <=790 survives among five rejects, which are
    // listed in the order of the text.
    QTest::newRow("terms not understood are skipped and named")
        << ">830;<=abc;>=-5;=>900;<=790;x" << AlertRule{{}, 790, {}} << "<=790"
        << QStringList{">830", "<=abc", ">=-5", "=>900", "x"};
    QTest::newRow("zero is no limit")
        << ">=0;%>=0" << AlertRule{} << "" << QStringList{">=0", "%>=0"};
    QTest::newRow("an empty text is no rule") << "" << AlertRule{} << "" << QStringList();
    // Without a semicolon the whole text is one term; it is named with its inner blank removed.
    QTest::newRow("missing key") << "not found" << AlertRule{} << "" << QStringList{"notfound"};
    // Six significant digits, Qt's default for a double, would turn this into 1.23457e+07.
    QTest::newRow("no exponent in what is written")
        << ">=12345678" << AlertRule{12345678, {}, {}} << ">=12345678" << QStringList();
}

void TestAlertRule::parse() {
    QFETCH(QString, text);
    QFETCH(AlertRule, rule);
    QFETCH(QString, written);
    QFETCH(QStringList, rejected);
    QStringList skipped;
    // The second argument collects the skipped terms; the last check below calls without it, as
    // the written form should have none.
    QCOMPARE(ParseAlertRule(text, &skipped), rule);
    QCOMPARE(skipped, rejected);
    QCOMPARE(FormatAlertRule(rule), written);
    QCOMPARE(ParseAlertRule(written), rule); // what is written reads back the same
}

// Catches: a field refused or let through by one check and not the other, the wrong field named.
void TestAlertRule::fields_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("bad"); // the field named as wrong, -1 for none
    QTest::addColumn<QString>("written");
    // The limit kinds as plain numbers, so that one int column can hold either a kind or -1.
    const int U = int(AlertLimit::Upper), L = int(AlertLimit::Lower), M = int(AlertLimit::Move);
    QTest::newRow("all three limits are written")
        << QStringList{"830", "790", "3"} << -1 << ">=830;<=790;%>=3";
    // Blank fields give a rule without limits, which is not the same as no rule: a refused field
    // gives nullopt.
    QTest::newRow("none: no alert") << QStringList{"", " ", ""} << -1 << "";
    QTest::newRow("decimal, grouped") << QStringList{"1,234.5", "", ""} << -1 << ">=1234.5";
    QTest::newRow("a word") << QStringList{"abc", "", ""} << U << "";
    QTest::newRow("a negative limit is refused") << QStringList{"", "-790", ""} << L << "";
    QTest::newRow("a zero move is refused") << QStringList{"", "", "0"} << M << "";
    // Pasted into the stored form, this text would read as two terms and set a lower limit from
    // the upper field.
    QTest::newRow("a separator smuggled in") << QStringList{"830;<=1", "", ""} << U << "";
    // Both the lower and the move field are wrong; the lower is expected, so fields are judged in
    // the order upper, lower, move.
    QTest::newRow("two wrong: the first named") << QStringList{"830", "x", "0"} << L << "";
}

void TestAlertRule::fields() {
    QFETCH(QStringList, fields);
    QFETCH(int, bad);
    QFETCH(QString, written);
    const std::optional<AlertRule> rule = AlertRuleFromFields(fields[0], fields[1], fields[2]);
    const std::optional<AlertLimit> named = BadAlertField(fields[0], fields[1], fields[2]);
    // The two functions must agree: a rule comes back exactly when no field is named as bad. The
    // written column counts only in that case.
    QCOMPARE(rule.has_value(), bad < 0);
    QCOMPARE(named ? int(*named) : -1, bad);
    if (rule)
        QCOMPARE(FormatAlertRule(*rule), written);
}

void TestAlertRule::crossings_data() {
    QTest::addColumn<AlertRule>("rule");
    QTest::addColumn<Path>("prices");
    QTest::addColumn<Path>("percents");
    QTest::addColumn<QList<int>>("crossedAt"); // the reads that notify, with their limit
    const std::optional<double> gap;
    const int U = int(AlertLimit::Upper), L = int(AlertLimit::Lower), M = int(AlertLimit::Move);
    // crossedAt holds read index * 10 + limit kind.
    QTest::newRow("up through the upper, staying, back, up again")
        << AlertRule{830, {}, {}} << Path{820.0, 830.0, 835.0, 829.0, 831.0, 840.0} << Path{}
        << QList<int>{1 * 10 + U, 4 * 10 + U};
    // No earlier read below the limit is needed: 850 at read 0 notifies, and 851 merely stays
    // beyond.
    QTest::newRow("already beyond at the first read")
        << AlertRule{830, {}, {}} << Path{850.0, 851.0} << Path{} << QList<int>{0 * 10 + U};
    // The missing price must leave the state alone. If it reset it, 832 at read 3 would notify a
    // second time.
    QTest::newRow("a gap while beyond is no new crossing")
        << AlertRule{830, {}, {}} << Path{820.0, 831.0, gap, 832.0} << Path{}
        << QList<int>{1 * 10 + U};
    // Reaching the limit counts, so 790 notifies at read 1. 789 stays beyond, 791 is back inside,
    // and 785 at read 4 crosses again.
    QTest::newRow("down through the lower, exactly at it, back, down")
        << AlertRule{{}, 790, {}} << Path{800.0, 790.0, 789.0, 791.0, 785.0} << Path{}
        << QList<int>{1 * 10 + L, 4 * 10 + L};
    // Each limit keeps its own state: 789 crosses the lower and at the same time frees the upper
    // to notify again at 831.
    QTest::newRow("both limits on one path")
        << AlertRule{830, 790, {}} << Path{810.0, 830.0, 789.0, 831.0} << Path{}
        << QList<int>{1 * 10 + U, 2 * 10 + L, 3 * 10 + U};
    // The price stands still, so only the percentage can notify. 3.1 crosses at read 1, 2.0 is
    // back inside, -3.0 crosses by its size at read 3, and -4.0 stays beyond.
    QTest::newRow("change in either direction")
        << AlertRule{{}, {}, 3} << Path{800.0, 800.0, 800.0, 800.0, 800.0}
        << Path{1.0, 3.1, 2.0, -3.0, -4.0} << QList<int>{1 * 10 + M, 3 * 10 + M};
    QTest::newRow("no rule, no crossing")
        << AlertRule{} << Path{1.0, 1000.0, 1.0} << Path{} << QList<int>{};
}

void TestAlertRule::crossings() {
    QFETCH(AlertRule, rule);
    QFETCH(Path, prices);
    QFETCH(Path, percents);
    QFETCH(QList<int>, crossedAt);
    // One state runs through the whole path, since a crossing depends on the reads before it; each
    // table row starts with a fresh one.
    AlertState state;
    QList<int> got;
    for (qsizetype i = 0; i < prices.size(); ++i) {
        // A percents path shorter than the prices counts as having no percentage for the remaining
        // reads.
        const std::optional<double> percent =
            i < percents.size() ? percents[i] : std::optional<double>();
        // A single read may cross more than one limit, hence the inner loop.
        for (const AlertCrossing& crossing : CrossAlerts(rule, state, prices[i], percent)) {
            got << int(i * 10 + int(crossing.limit));
            // value() throws when the rule lacks that limit, so a crossing reported for an unset
            // limit fails the test too.
            const double expected = crossing.limit == AlertLimit::Upper ? rule.upper.value()
                                    : crossing.limit == AlertLimit::Lower
                                        ? rule.lower.value()
                                        : rule.movePercent.value();
            QCOMPARE(crossing.threshold, expected);
        }
    }
    QCOMPARE(got, crossedAt);
}

// Through a row: the notification names the code, the name, the price and the limit, and the
// stored alert is read anew at every read.
void TestAlertRule::notifiesCodeNameAndLimit() {
    QStringList bodies;
    QString stored = QStringLiteral(">=830");
    // The watch gets two callbacks: one takes a notification, the other looks up a row's stored
    // alert. The latter captures stored by reference, so assigning to it later acts like a changed
    // setting.
    QuoteWatch watch(
        [&](const QString& summary, const QString& body) {
            // A failed comparison leaves only this lambda; the body is then not collected.
            QCOMPARE(summary, AlertSummary());
            bodies << body;
        },
        [&](int n) { return n == 1 ? stored : QString(); });
    const auto read = [&](const char* price, const char* change = "+1 (+0.12%)") {
        watch.noteRead(1,
                       {"4755"_code, QStringLiteral(u"楽天グループ"),
                        QStringLiteral(u"現在値 %1 (14:03)").arg(QLatin1String(price)),
                        QStringLiteral(u"前日比") + QLatin1String(change), "100"},
                       tickwin::broker::DesignedPageMap(),
                       QDateTime(QDate(2026, 12, 14), QTime(14, 3, 12)));
    };
    read("820");
    // The thousands comma must not end the number: read as 1, this price would not cross 830. The
    // body keeps the page's own spelling, 1,830.
    read("1,830");
    QCOMPARE(bodies, QStringList{QStringLiteral(u"4755 楽天グループ 現値 1,830（上限 830 以上）")});
    stored = QStringLiteral("<=790;%>=3");
    // One read, two notifications: 789 is under 790, and a fall of 3.66% exceeds 3%. With the
    // first body that makes three, the lower limit ahead of the move.
    read("789", "-30 (-3.66%)");
    QCOMPARE(bodies.size(), 3);
    QCOMPARE(bodies[1], QStringLiteral(u"4755 楽天グループ 現値 789（下限 790 以下）"));
    QCOMPARE(bodies[2],
             QStringLiteral(u"4755 楽天グループ 現値 789 前比 -30 (-3.66%)（変動 3% 以上）"));
    // The seconds show that the tip takes the time handed to noteRead; the page's text says only
    // 14:03.
    QVERIFY(WatchedRowTipText(watch.row(1)).contains(QStringLiteral(u"アラート 14:03:12")));
}

void TestAlertRule::keyName_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("key");
    QTest::newRow("leading zero kept") << "0123"
                                       << "0123";
    QTest::newRow("four digits are the key as they are") << "4755"
                                                         << "4755";
    QTest::newRow("letter upper-cased") << "130a"
                                        << "130A";
    // The blanks are trimmed by the test itself before the code is made, not by AlertKeyName.
    QTest::newRow("blanks around") << " 7203 "
                                   << "7203";
}

// The code as typed, upper-cased: never its number.
void TestAlertRule::keyName() {
    QFETCH(QString, code);
    QFETCH(QString, key);
    // Made as the list makes a box's text into its code.
    const std::optional<tickwin::common::StockCode> stock =
        tickwin::common::StockCode::FromText(code.trimmed());
    // FromText may give no code; stopping here keeps the next line from reading an empty optional.
    QVERIFY(stock);
    QCOMPARE(AlertKeyName(*stock), key);
}

// Runs without an application object, so tests added here cannot use widgets or an event loop of
// the application.
QTEST_APPLESS_MAIN(TestAlertRule)
#include "tst_alert_rule.moc"
