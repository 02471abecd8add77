// Hours beside a trading day in a few minutes: one login, then fetch after fetch over eight codes
// as the monitor cycle makes them (without its one-second pauses), against a gateway that fails
// every 50th request. ./test runs this under AddressSanitizer with leak checking. Besides no
// crash and no leak at exit: the session is still logged in, no browser window but the session
// window is left, and open files, network objects, cookies and memory stay level however many
// fetches have run.
//
// TICKWIN_LONG_FETCHES sets the number of fetches (default 2000), TICKWIN_LONG_FAULT the
// simulator's fault (default reset).
#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "broker/quote_walk.h"
#include "browser/instance.h"
#include "browser/network.h"
#include "browser/window_registry.h"
#include "common/code_boxes.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "cycle_driver.h"
#include "quotes/pass_setup.h"
#include "quotes/quote_row.h"

#include "broker_sim_process.h"
#include "temp_settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

using namespace tickwin;

namespace {

const QString kUserId = QStringLiteral("demo01");
const QString kPassword = QStringLiteral("s3cret-pass");
const common::CodeTexts kCodes = {"1301", "4755", "6501", "6758", "7203", "7974", "8306", "9984"};
constexpr int kFaultEvery = 50;

int EnvNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

qsizetype OpenFiles() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
        .size();
}

// Bytes the allocator has handed out and not got back, over all its arenas (glibc).
qint64 HeapInUse() {
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream)
        return -1;
    malloc_info(0, stream);
    std::fclose(stream);
    const QByteArray info(text, qsizetype(size));
    std::free(text);
    // The last entries of each kind are the totals over all arenas.
    const auto last = [&info](const QByteArray& tag) {
        const qsizetype at = info.lastIndexOf(tag);
        const qsizetype value = info.indexOf("size=\"", at) + 6;
        return at < 0 ? 0 : info.mid(value, info.indexOf('"', value) - value).toLongLong();
    };
    return last("<system type=\"current\"") - last("<total type=\"fast\"") -
           last("<total type=\"rest\"");
}

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

struct Level {
    qsizetype openFiles = 0;
    qsizetype networkObjects = 0;
    qsizetype cookies = 0;
    qint64 heapBytes = 0;
};

// Open files, the network manager's children (replies not yet deleted among them), the cookies
// the gateway is sent and the heap in use.
Level Measure(const QUrl& gateway) {
    QNetworkAccessManager& manager = browser::NetworkManager();
    return {OpenFiles(), manager.children().size(),
            manager.cookieJar()->cookiesForUrl(gateway).size(), HeapInUse()};
}

} // namespace

class TestLongRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fetchesInARow();
};

void TestLongRun::initTestCase() {
    testing::UsePrivateRuntimeFolder();
}

void TestLongRun::fetchesInARow() {
    const int fetches = EnvNumber("TICKWIN_LONG_FETCHES", 2000);
    const QString fault = qEnvironmentVariableIsEmpty("TICKWIN_LONG_FAULT")
                              ? QStringLiteral("reset")
                              : qEnvironmentVariable("TICKWIN_LONG_FAULT");
    testing::TempSettings settings;
    testing::BrokerSimProcess sim(
        {"--user", kUserId, "--fault", fault, "--fault-every", QString::number(kFaultEvery)},
        kPassword);
    // Generous: on a loaded machine no fetch may turn into a timeout the faults did not cause.
    QVERIFY(sim.startFor(settings.folder(), {.pageTimeoutSeconds = 10, .sleepSeconds = 0}));
    testing::MessageRecorder recorder;
    const QUrl gateway(QStringLiteral("https://%1/ETGate/").arg(sim.host()));

    QString status;
    broker::LoginOutcome outcome{};
    int unread = 0;
    Level early;
    Level half;
    Level late;
    std::array<quotes::QuoteRowCaptions, common::kCodeBoxes> rows;
    QElapsedTimer timer;
    timer.start();
    // As the Run command does, inside a handler that the event loop called, so objects the
    // browser layer lets go of are deleted by the same rules as in the program.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        outcome = broker::LoginToBroker(
            quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}), status,
            {[] { return kUserId; }, [] { return kPassword; }});
        broker::QuoteRecord record;
        for (int i = 0; i < fetches && status == broker::kLoggedIn; ++i) {
            const size_t box = size_t(i) % kCodes.size();
            broker::FetchQuote(
                quotes::ReadContext(common::GetWindowsFolder(), common::ProgramClock(), {}),
                *common::StockCode::FromText(kCodes[box]), record, status);
            unread += record.Name.isEmpty() ? 1 : 0;
            rows[box] = quotes::CutQuoteRow(record, rows[box], broker::DesignedPageMap());
            if (i == fetches / 10)
                early = Measure(gateway);
            if (i == fetches / 2)
                half = Measure(gateway);
        }
        late = Measure(gateway);
        loop.quit();
    });
    loop.exec();
    const qint64 elapsed = timer.elapsed();

    const int faults = (2 + 2 * fetches) / kFaultEvery;
    qInfo("%d fetches with fault %s in %lld ms; %d unread (%d faults)", fetches, qPrintable(fault),
          elapsed, unread, faults);
    qInfo("open files %lld -> %lld, network objects %lld -> %lld, cookies %lld -> %lld, "
          "heap %lld -> %lld -> %lld bytes",
          qint64(early.openFiles), qint64(late.openFiles), qint64(early.networkObjects),
          qint64(late.networkObjects), qint64(early.cookies), qint64(late.cookies), early.heapBytes,
          half.heapBytes, late.heapBytes);

    // No fault fell on the login's two requests.
    QCOMPARE(outcome, broker::LoginOutcome::LoggedIn);
    QCOMPARE(status, broker::kLoggedIn);
    QVERIFY(recorder.messages.isEmpty());
    // Every fault costs the one fetch it hits, and no more.
    QCOMPARE_LE(unread, faults);
    for (size_t box = 0; box < kCodes.size(); ++box)
        QVERIFY2(!rows[box].price.isEmpty(), qPrintable(kCodes[box]));
    QTRY_COMPARE(browser::OpenWindows().size(), 1);   // the session window
    QCOMPARE_LE(late.openFiles, early.openFiles + 4); // open files do not grow with the fetches
    QCOMPARE_LE(late.networkObjects, early.networkObjects + 4);
    QCOMPARE_LE(late.cookies, early.cookies);
    // The heap fills up to a level (caches, the TLS layer's sessions) and holds it; a page kept
    // per fetch would be kilobytes. Judged without AddressSanitizer, whose allocator these
    // figures do not cover.
    if (!UnderAddressSanitizer()) {
        const double perFetch = double(late.heapBytes - half.heapBytes) / (fetches - fetches / 2);
        QCOMPARE_LT(perFetch, 256); // bytes a fetch
    }

    broker::CloseSessionWindows();
    QTRY_VERIFY(browser::OpenWindows().isEmpty());
}

QTEST_MAIN(TestLongRun)
#include "tst_long_run.moc"
