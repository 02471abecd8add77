// What FetchQuote leaves behind when it runs inside a handler, as the monitor cycle runs it for
// hours without returning to the event loop: no browser instance (so no page stays in memory),
// and a handler that quits the page's instance during the walk leaves the rest unread instead of
// read after it is gone.
#include "broker/browser_session.h"
#include "broker/gateway.h"
#include "broker/quote_reader.h"
#include "browser/instance.h"
#include "common/settings.h"
#include "quotes/pass_setup.h"

#include "broker_sim_process.h"
#include "temp_settings.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

using tickwin::common::operator""_code;
using namespace tickwin;

namespace {

int LiveInstances() {
    return int(QCoreApplication::instance()
                   ->findChildren<browser::Instance*>(Qt::FindDirectChildrenOnly)
                   .size());
}

// Runs body as a handler of the event loop, the way a click runs the Run command.
void InHandler(const std::function<void()>& body) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        body();
        loop.quit();
    });
    loop.exec();
}

} // namespace

class TestQuoteReaderLifetime : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fetchesInsideAHandlerLeaveNoInstance();
    void instanceQuitDuringTheWalk();

private:
    testing::TempSettings m_settings;
    testing::BrokerSimProcess m_sim{{QStringLiteral("--frozen")}};
};

void TestQuoteReaderLifetime::initTestCase() {
    QVERIFY(m_sim.startFor(m_settings.folder()));
}

void TestQuoteReaderLifetime::fetchesInsideAHandlerLeaveNoInstance() {
    broker::QuoteRecord record;
    QString status;
    int leftInside = -1;
    InHandler([&] {
        for (const tickwin::common::StockCode code : {"4755"_code, "6758"_code, "0123"_code})
            broker::FetchQuote(
                quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}), code,
                record, status);
        leftInside = LiveInstances();
    });
    QCOMPARE(leftInside, 0);
    QCOMPARE(tickwin::common::CodeText(record.Code),
             QStringLiteral("0123")); // the last one did run to its end
}

void TestQuoteReaderLifetime::instanceQuitDuringTheWalk() {
    const broker::GatewayConfig config = broker::PrepareGateway(common::GetWindowsFolder());
    QPointer<browser::Instance> instance = browser::Instance::create(common::ProgramClock());
    const QDeadlineTimer deadline(config.pageTimeout);
    QVERIFY(broker::LoadPage(*instance, broker::QuotePageAddress(config.host, "4755"), deadline));
    QVERIFY(broker::SubmitAndWait(*instance, 1, deadline));
    QCOMPARE_GT(instance->document()->bodyAll().size(), 300);

    broker::QuoteRecord record;
    QString status;
    InHandler([&] {
        // The first message processing of the walk quits the instance, and it goes away there.
        QTimer::singleShot(0, instance, [&] {
            instance->quit();
            QCoreApplication::sendPostedEvents(instance, QEvent::DeferredDelete);
        });
        broker::WalkQuoteDocument(*instance->document(), "4755"_code, record, status);
    });
    QVERIFY(!instance);
    QCOMPARE(tickwin::common::CodeText(record.Code), QStringLiteral("4755"));
    QVERIFY2(record.Name.isEmpty(), qPrintable(record.Name));
    QVERIFY(record.Price.isEmpty());
    QVERIFY(record.Volume.isEmpty());
}

QTEST_GUILESS_MAIN(TestQuoteReaderLifetime)
#include "tst_quote_reader_lifetime.moc"
