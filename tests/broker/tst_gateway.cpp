// The gateway addresses: only a plain host[:port] is accepted, and no code text changes a request.
#include "broker/gateway.h"

#include <QTest>
#include <QUrlQuery>

using tickwin::broker::LoginPageAddress;
using tickwin::broker::QuotePageAddress;

class TestGateway : public QObject {
    Q_OBJECT
private slots:
    void quoteAddress();
    void codeTextCannotChangeTheRequest_data();
    void codeTextCannotChangeTheRequest();
    void hosts_data();
    void hosts();
};

void TestGateway::quoteAddress() {
    QCOMPARE(QuotePageAddress("broker.example:8443", "4755").toString(QUrl::FullyEncoded),
             QStringLiteral("https://broker.example:8443/ETGate/?_ControlID=WPLETsiR001Control"
                            "&_PageID=WPLETsiR001Idtl10&_DataStoreID=DSWPLETsiR001Control"
                            "&_ActionID=DefaultAID&s_rkbn=2&s_btype=&i_stock_sec=4755"
                            "&i_dom_flg=1&i_exchange_code=JPN&i_output_type=0"
                            "&exchange_code=OTC&stock_sec_code_mul=4755&ref_from=1&ref_to=20"));
    QCOMPARE(LoginPageAddress("broker.example").toString(),
             QStringLiteral("https://broker.example/ETGate"));
}

void TestGateway::codeTextCannotChangeTheRequest_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("ampersand and equals") << "1&x=";
    QTest::newRow("fragment") << "12#3";
    QTest::newRow("slash") << "../../a";
    QTest::newRow("plus and percent") << "1+%20";
    QTest::newRow("space and full-width") << QStringLiteral(u"１ ２");
}

void TestGateway::codeTextCannotChangeTheRequest() {
    QFETCH(QString, code);
    const QUrl url = QuotePageAddress("127.0.0.1:8443", code);
    QCOMPARE(url.path(), QStringLiteral("/ETGate/"));
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 14);
    QCOMPARE(query.queryItemValue("i_stock_sec", QUrl::FullyDecoded), code);
    QCOMPARE(query.queryItemValue("stock_sec_code_mul", QUrl::FullyDecoded), code);
}

void TestGateway::hosts_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("name") << "broker.example" << true;
    QTest::newRow("address and port") << "127.0.0.1:8443" << true;
    QTest::newRow("IPv6") << "[::1]:8443" << true;
    QTest::newRow("scheme") << "http://broker.example" << false;
    QTest::newRow("user") << "evil@broker.example" << false;
    QTest::newRow("path") << "broker.example/x" << false;
    QTest::newRow("query") << "broker.example?x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("space inside") << "broker example" << false;
}

void TestGateway::hosts() {
    QFETCH(QString, host);
    QFETCH(bool, accepted);
    QCOMPARE(QuotePageAddress(host, "4755").isValid(), accepted);
    QCOMPARE(LoginPageAddress(host).isValid(), accepted);
}

QTEST_GUILESS_MAIN(TestGateway)
#include "tst_gateway.moc"
