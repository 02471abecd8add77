// The gateway addresses: only a plain host[:port] is accepted, and no code text changes a request.
// The gateway settings: each key read into its own field, a missing one giving its default.
#include "broker/gateway.h"
#include "common/settings.h"
#include "common/settings_file.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using tickwin::broker::LoginPageAddress;
using tickwin::broker::QuotePageAddress;

// Checks how gateway addresses are built and how the gateway settings are read, with no simulator
// and no network. The address tests call the two builders directly; a host that is refused shows
// as an invalid address, while odd code text is accepted and must come through encoded. The
// settings test writes keys into a temporary folder and loads them back, so each data row is
// independent of the others and of the user's own settings.
class TestGateway : public QObject {
    Q_OBJECT
private slots:
    void quoteAddress();
    void codeTextCannotChangeTheRequest_data();
    void codeTextCannotChangeTheRequest();
    void hosts_data();
    void hosts();
    void config_data();
    void config();
};

void TestGateway::quoteAddress() {
    // The full encoded text is compared, so the order of the parameters counts too. The code
    // appears in it twice, in i_stock_sec and in stock_sec_code_mul.
    QCOMPARE(QuotePageAddress("broker.example:8443", "4755").toString(QUrl::FullyEncoded),
             QStringLiteral("https://broker.example:8443/ETGate/?_ControlID=WPLETsiR001Control"
                            "&_PageID=WPLETsiR001Idtl10&_DataStoreID=DSWPLETsiR001Control"
                            "&_ActionID=DefaultAID&s_rkbn=2&s_btype=&i_stock_sec=4755"
                            "&i_dom_flg=1&i_exchange_code=JPN&i_output_type=0"
                            "&exchange_code=OTC&stock_sec_code_mul=4755&ref_from=1&ref_to=20"));
    // The login path has no slash at its end, unlike the quote path.
    QCOMPARE(LoginPageAddress("broker.example").toString(),
             QStringLiteral("https://broker.example/ETGate"));
}

void TestGateway::codeTextCannotChangeTheRequest_data() {
    QTest::addColumn<QString>("code");
    // Left unencoded, the ampersand would end the value after "1" and start a parameter named x.
    QTest::newRow("ampersand and equals") << "1&x=";
    // An unencoded # would turn the rest of the query into a fragment, which is not sent to the
    // server.
    QTest::newRow("a fragment mark") << "12#3";
    QTest::newRow("slashes that climb the path") << "../../a";
    // The percent sign itself must be encoded, giving %2520, or "%20" would come back as a space.
    QTest::newRow("plus and percent") << "1+%20";
    QTest::newRow("space and full-width") << QStringLiteral(u"１ ２");
}

void TestGateway::codeTextCannotChangeTheRequest() {
    QFETCH(QString, code);
    const QUrl url = QuotePageAddress("127.0.0.1:8443", code);
    QCOMPARE(url.path(), QStringLiteral("/ETGate/"));
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    // The address has 14 parameters; text that broke out of its value would change this number.
    QCOMPARE(query.queryItems().size(), 14);
    // Both copies of the code must decode to exactly the text given, so nothing was dropped or
    // altered on the way.
    QCOMPARE(query.queryItemValue("i_stock_sec", QUrl::FullyDecoded), code);
    QCOMPARE(query.queryItemValue("stock_sec_code_mul", QUrl::FullyDecoded), code);
}

void TestGateway::hosts_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a host name is accepted") << "broker.example" << true;
    QTest::newRow("an address with a port is accepted") << "127.0.0.1:8443" << true;
    // The brackets keep the colons of the address apart from the one before the port.
    QTest::newRow("an IPv6 address with a port is accepted") << "[::1]:8443" << true;
    QTest::newRow("a scheme is refused") << "http://broker.example" << false;
    // In an address, the part before @ is a user name and only the part after it is the host.
    QTest::newRow("a user part is refused") << "evil@broker.example" << false;
    QTest::newRow("a path is refused") << "broker.example/x" << false;
    QTest::newRow("a query is refused") << "broker.example?x" << false;
    QTest::newRow("an empty host is refused") << "" << false;
    QTest::newRow("a space inside is refused") << "broker example" << false;
}

void TestGateway::hosts() {
    QFETCH(QString, host);
    QFETCH(bool, accepted);
    // Both builders must give the same verdict, so the host rule cannot differ between the login
    // and the quote page.
    QCOMPARE(QuotePageAddress(host, "4755").isValid(), accepted);
    QCOMPARE(LoginPageAddress(host).isValid(), accepted);
}

void TestGateway::config_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<QString>("expectedHost"); // empty: the built-in default
    QTest::addColumn<QString>("expectedCaFile");
    QTest::addColumn<int>("expectedMs");
    QTest::newRow("all three") << "broker.example:9443"
                               << "/ca/broker.pem"
                               << "2.5"
                               << "broker.example:9443"
                               << "/ca/broker.pem" << 2500;
    // A null QString means that the key is not written at all, and the timeout is then 30000 ms.
    QTest::newRow("no settings give the designed host and timeout")
        << QString() << QString() << QString() << QString() << QString() << 30000;
    QTest::newRow("authority only")
        << QString() << "/ca/broker.pem" << QString() << QString() << "/ca/broker.pem" << 30000;
    // The setting is in seconds and the result in milliseconds: "5" gives 5000, and "2.5" in the
    // first row gives 2500.
    QTest::newRow("timeout only") << QString() << QString() << "5" << QString() << QString()
                                  << 5000;
    // A timeout that is not a number falls back to the default without affecting the host beside
    // it.
    QTest::newRow("timeout not a number") << "h.example" << QString() << "soon"
                                          << "h.example" << QString() << 30000;
}

void TestGateway::config() {
    QFETCH(QString, host);
    QFETCH(QString, caFile);
    QFETCH(QString, timeout);
    QFETCH(QString, expectedHost);
    QFETCH(QString, expectedCaFile);
    QFETCH(int, expectedMs);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Read while the folder is still empty, so the built-in host is taken from the code and not
    // repeated here.
    const QString defaultHost = tickwin::broker::LoadGatewayConfig(folder.path()).host;
    QVERIFY(!defaultHost.isEmpty());
    const QList<QPair<QString, QString>> keys = {
        {"Host", host}, {"CaFile", caFile}, {"PageTimeout", timeout}};
    for (const auto& [key, value] : keys) {
        // Tests for null, not for empty: a row with an empty but not null text would write the key
        // with no value.
        if (!value.isNull())
            tickwin::common::WriteSetting("BROKER", key, value, folder.path());
    }
    const tickwin::broker::GatewayConfig config = tickwin::broker::LoadGatewayConfig(folder.path());
    // An empty expected host stands for the default read above.
    QCOMPARE(config.host, expectedHost.isEmpty() ? defaultHost : expectedHost);
    QCOMPARE(config.caFile, expectedCaFile);
    // Both sides are cast to the same type, since QCOMPARE wants matching types and count() has
    // the duration's own.
    QCOMPARE(qint64(config.pageTimeout.count()), qint64(expectedMs));
}

QTEST_GUILESS_MAIN(TestGateway)
#include "tst_gateway.moc"
