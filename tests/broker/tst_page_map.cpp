// The page map from the settings file: each key replaces its designed value, a value that does
// not fit keeps the designed one, and the walk reads a moved page right with the moved map.

#include "broker/page_map.h"
#include "broker/quote_walk.h"
#include "common/settings.h"
#include "temp_settings.h"

#include <QTest>

using tickwin::common::operator""_code;
using namespace tickwin::broker;
using tickwin::testing::TempSettings;

namespace {

// One field of the map as text, so that a table row can name the field it expects.
QString Field(const PageMap& map, const QString& name) {
    const QMap<QString, QString> fields = {
        {"NameElement", QString::number(map.nameElement)},
        {"NameElementLoggedIn", QString::number(map.nameElementLoggedIn)},
        {"PriceLabel", map.priceLabel},
        {"ChangeLabel", map.changeLabel},
        {"VolumeLabel", map.volumeLabel},
        {"DelayNotice", map.delayNotice},
        {"QuoteFormIndex", QString::number(map.quoteFormIndex)},
        {"LoginFormIndex", QString::number(map.loginFormIndex)},
        {"MaintenanceBelow", QString::number(map.maintenanceBelow)},
        {"LoggedInFrom", QString::number(map.loggedInFrom)},
        {"UserIdField", map.userIdField},
        {"PasswordField", map.passwordField},
    };
    return fields.value(name, QStringLiteral("?"));
}

// A delayed answer page of `count` elements: the name at nameAt, the three value/label pairs and
// the notice, everything else filler.
QStringList Page(qsizetype count, qsizetype nameAt, const QString& volumeLabel) {
    QStringList texts;
    for (qsizetype i = 0; i < count; ++i)
        texts << QStringLiteral("filler %1").arg(i);
    texts[3] = QStringLiteral(u"株価：20分ディレイ   ");
    texts[nameAt] = QStringLiteral(u"楽天グループ");
    texts[nameAt + 2] = QStringLiteral(u"現在値 809 (09:00)");
    texts[nameAt + 3] = QStringLiteral(u"現在値");
    texts[nameAt + 4] = QStringLiteral(u"前日比-3 (-0.37%)");
    texts[nameAt + 5] = QStringLiteral(u"前日比");
    texts[nameAt + 6] = volumeLabel;
    texts[nameAt + 7] = QStringLiteral("1,234,500");
    return texts;
}

QuoteRecord Walk(const QStringList& texts, const PageMap& map, QString& status) {
    QuoteRecord record;
    WalkQuotePage(
        texts.size(), [&](qsizetype i) { return ElementText(texts[i]); }, "4755"_code, record,
        status, {}, map);
    return record;
}

} // namespace

class TestPageMap : public QObject {
    Q_OBJECT
private slots:
    void designed();
    void fromSettings_data();
    void fromSettings();
    void movedPage();
};

// The table's defaults are the layout the reader was built for.
void TestPageMap::designed() {
    TempSettings settings;
    const PageMap map = LoadPageMap(settings.folder());
    QCOMPARE(map, DesignedPageMap());
    QCOMPARE(map.nameElement, 265);
    QCOMPARE(map.nameElementLoggedIn, 282);
    QCOMPARE(map.priceLabel, QStringLiteral(u"現在値"));
    QCOMPARE(map.changeLabel, QStringLiteral(u"前日比"));
    QCOMPARE(map.volumeLabel, QStringLiteral(u" 出来高"));
    QCOMPARE(map.delayNotice, QStringLiteral(u"株価：20分ディレイ   "));
    QCOMPARE(map.quoteFormIndex, 1);
    QCOMPARE(map.loginFormIndex, 1);
    QCOMPARE(map.maintenanceBelow, 60);
    QCOMPARE(map.loggedInFrom, 301);
    QCOMPARE(map.userIdField, QStringLiteral("user_id"));
    QCOMPARE(map.passwordField, QStringLiteral("user_password"));
}

void TestPageMap::fromSettings_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // as written in the file (UTF-8 here, CP932 on disk)
    QTest::addColumn<QString>("expected");
    QTest::newRow("name") << "NameElement"
                          << "267"
                          << "267";
    QTest::newRow("name logged in") << "NameElementLoggedIn"
                                    << "284"
                                    << "284";
    QTest::newRow("name not a number") << "NameElement"
                                       << "x267"
                                       << "265";
    QTest::newRow("name negative") << "NameElementLoggedIn"
                                   << "-2"
                                   << "282";
    QTest::newRow("price label") << "PriceLabel" << QStringLiteral(u"現在値(円)")
                                 << QStringLiteral(u"現在値(円)");
    QTest::newRow("change label") << "ChangeLabel" << QStringLiteral(u"前日比(円)")
                                  << QStringLiteral(u"前日比(円)");
    QTest::newRow("volume label quoted")
        << "VolumeLabel" << QStringLiteral(u"\" 出来高(株)\"") << QStringLiteral(u" 出来高(株)");
    QTest::newRow("notice quoted") << "DelayNotice" << QStringLiteral(u"\"株価：20分ディレイ \"")
                                   << QStringLiteral(u"株価：20分ディレイ ");
    QTest::newRow("empty label") << "PriceLabel"
                                 << "" << QStringLiteral(u"現在値");
    QTest::newRow("quote form") << "QuoteFormIndex"
                                << "0"
                                << "0";
    QTest::newRow("quote form too large") << "QuoteFormIndex"
                                          << "1001"
                                          << "1";
    QTest::newRow("login form") << "LoginFormIndex"
                                << "2"
                                << "2";
    QTest::newRow("maintenance") << "MaintenanceBelow"
                                 << "40"
                                 << "40";
    QTest::newRow("maintenance empty") << "MaintenanceBelow"
                                       << ""
                                       << "60";
    QTest::newRow("logged in") << "LoggedInFrom"
                               << "350"
                               << "350";
    QTest::newRow("logged in zero") << "LoggedInFrom"
                                    << "0"
                                    << "301";
    QTest::newRow("user field") << "UserIdField"
                                << "login_id"
                                << "login_id";
    QTest::newRow("password field") << "PasswordField"
                                    << "login_pw"
                                    << "login_pw";
}

void TestPageMap::fromSettings() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    TempSettings settings;
    tickwin::common::WriteSetting(QStringLiteral("BROKER"), key, value, settings.folder());
    const PageMap map = LoadPageMap(settings.folder());
    QCOMPARE(Field(map, key), expected);
    // Every other value stays designed.
    for (const char* other : {"NameElement", "PriceLabel", "VolumeLabel", "QuoteFormIndex",
                              "LoggedInFrom", "PasswordField"}) {
        if (key != QLatin1String(other))
            QCOMPARE(Field(map, other), Field(DesignedPageMap(), other));
    }
}

// A page with two more elements before the name and a volume label with a suffix: the designed
// map reads the wrong name and no volume; the moved map reads every field.
void TestPageMap::movedPage() {
    const QStringList texts = Page(320, 267, QStringLiteral(u" 出来高(株)"));
    QString status;
    const QuoteRecord wrong = Walk(texts, DesignedPageMap(), status);
    QCOMPARE(wrong.Name, QStringLiteral("filler 265"));
    QCOMPARE(wrong.Volume, QString());
    QCOMPARE(status, QStringLiteral("NG"));

    PageMap moved = DesignedPageMap();
    moved.nameElement = 267;
    moved.volumeLabel = QStringLiteral(u" 出来高(株)");
    const QuoteRecord right = Walk(texts, moved, status);
    QCOMPARE(right.Name, QStringLiteral(u"楽天グループ"));
    QCOMPARE(right.Price, QStringLiteral(u"現在値 809 (09:00)"));
    QCOMPARE(right.Change, QStringLiteral(u"前日比-3 (-0.37%)"));
    QCOMPARE(right.Volume, QStringLiteral("1,234,500"));

    // A moved notice turns the status only when the map names it.
    QStringList noticeMoved = texts;
    noticeMoved[3] = QStringLiteral(u"株価：20分遅延");
    moved.delayNotice = QStringLiteral(u"株価：20分遅延");
    status = QStringLiteral("OK");
    Walk(noticeMoved, DesignedPageMap(), status);
    QCOMPARE(status, QStringLiteral("OK"));
    Walk(noticeMoved, moved, status);
    QCOMPARE(status, QStringLiteral("NG"));
}

QTEST_GUILESS_MAIN(TestPageMap)
#include "tst_page_map.moc"
