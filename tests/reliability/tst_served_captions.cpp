// What the user sees against what the broker served: the quote list window's captions after the
// first pass and after later passes, against the moving simulator, equal the caption rules
// applied to the very pages served for each code, and a failed fetch keeps the row's last values
// beside " 取得不可".
#include "common/code_boxes.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "cycle_driver.h"
#include "quotes/quote_row.h"

#include "broker_sim_process.h"
#include "temp_settings.h"

#include <QTest>
#include <QTimer>
#include <map>
#include <memory>

using namespace tickwin;
using testing::BrokerSimProcess;
using testing::CycleDriver;
using testing::Row;
using testing::RowCaptions;
using testing::ServedPage;
using testing::TempSettings;
using testing::When;

namespace {

const QString kAnswerPath = QStringLiteral("/ETGate/quote"); // one request a fetch

RowCaptions FromCaptions(const quotes::QuoteRowCaptions& c) {
    return {c.name, c.price, c.change, c.volume};
}

// The boxes in the order the cycle fetches them: the lowest filled box alone first, then every
// filled box in turn, pass after pass.
QList<int> FetchOrder(const testing::Codes& codes, int fetches) {
    QList<int> filled;
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        if (!codes[size_t(n - 1)].isEmpty())
            filled << n;
    }
    QList<int> order{filled.first()};
    while (order.size() < fetches)
        order << filled[(order.size() - 1) % filled.size()];
    return order;
}

// The eight rows after `fetches` fetches, from the pages served. The answer requests numbered
// faultEvery, 2 faultEvery, ... got no page: their fetch failed.
std::array<RowCaptions, common::kCodeBoxes> ExpectedRows(const testing::Codes& codes, int fetches,
                                                         int faultEvery,
                                                         const QList<ServedPage>& pages,
                                                         QString* problem) {
    std::array<quotes::QuoteRowCaptions, common::kCodeBoxes> rows;
    qsizetype page = 0;
    int fetch = 0;
    for (int box : FetchOrder(codes, fetches)) {
        ++fetch;
        const QString code = codes[size_t(box - 1)];
        const std::optional<common::StockCode> stock = common::StockCode::FromText(code);
        broker::QuoteRecord record{stock, {}, {}, {}, {}};
        if (faultEvery == 0 || fetch % faultEvery != 0) {
            if (page >= pages.size() || pages[page].code != code) {
                *problem = QStringLiteral("fetch %1 of %2 has no page served").arg(fetch).arg(code);
                return {};
            }
            const ServedPage& p = pages[page++];
            record = {stock, p.name, p.price, p.change, p.volume};
        }
        rows[size_t(box - 1)] =
            quotes::CutQuoteRow(record, rows[size_t(box - 1)], broker::DesignedPageMap());
    }
    if (page != pages.size())
        *problem = QStringLiteral("%1 pages served for %2 fetches").arg(pages.size()).arg(fetches);
    std::array<RowCaptions, common::kCodeBoxes> out;
    for (size_t i = 0; i < size_t(common::kCodeBoxes); ++i)
        out[i] = FromCaptions(rows[i]);
    return out;
}

std::array<RowCaptions, common::kCodeBoxes> ShownRows() {
    std::array<RowCaptions, common::kCodeBoxes> rows;
    for (int n = 1; n <= common::kCodeBoxes; ++n)
        rows[size_t(n - 1)] = Row(n);
    return rows;
}

// The rows shown once a number of fetches have ended, with the served pages of exactly those
// fetches.
struct Snapshot {
    int fetches = 0;
    std::array<RowCaptions, common::kCodeBoxes> shown;
    QList<ServedPage> pages;
};

// The simulator holds every answer request (--hold-path) until it is let through here. While
// answer k + 1 is held, fetch k has written its row and its page is in the served log, and no
// later page is: the snapshot after k fetches is taken then, however slow the machine, and the
// answer let go.
class HeldAnswers {
public:
    HeldAnswers(BrokerSimProcess& sim, const QList<int>& wanted) : m_sim(sim) {
        for (int fetches : wanted)
            m_snapshots[fetches] = {};
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start();
    }

    bool taken(int fetches) const { return snapshot(fetches).fetches == fetches; }
    Snapshot snapshot(int fetches) const {
        const auto it = m_snapshots.find(fetches);
        return it == m_snapshots.end() ? Snapshot{} : it->second;
    }

private:
    void step() {
        if (m_sim.requestCount(kAnswerPath) <= m_opened)
            return;
        // Answer m_opened + 1 is held.
        if (const auto it = m_snapshots.find(m_opened); it != m_snapshots.end())
            it->second = {m_opened, ShownRows(), m_sim.servedPages()};
        m_sim.openGate();
        ++m_opened;
    }

    BrokerSimProcess& m_sim;
    int m_opened = 0;
    std::map<int, Snapshot> m_snapshots;
    QTimer m_timer;
};

} // namespace

class TestServedCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsShowThePagesServed_data();
    void rowsShowThePagesServed();

private:
    std::unique_ptr<TempSettings> m_settings;
};

void TestServedCaptions::initTestCase() {
    common::InstallMessageBoxHandler();
}

void TestServedCaptions::init() {
    m_settings = std::make_unique<TempSettings>();
    common::SetStopRequested(0);
}

void TestServedCaptions::cleanup() {
    m_settings.reset();
}

void TestServedCaptions::rowsShowThePagesServed_data() {
    QTest::addColumn<int>("faultEvery");
    QTest::newRow("every page served") << 0;
    // Answers 4 and 8 fail: box 6 in the first full pass (no values yet), box 2 in the third
    // (it keeps the second pass's values).
    QTest::newRow("every fourth answer fails") << 4;
}

// Three codes, one second between passes. Checked after the first pass (box 2 alone), after the
// first full pass and after the third: all eight rows, four captions each.
void TestServedCaptions::rowsShowThePagesServed() {
    QFETCH(int, faultEvery);
    QStringList simArgs{"--seed", "7", "--hold-path", kAnswerPath};
    if (faultEvery > 0)
        simArgs << "--fault"
                << "status500"
                << "--fault-path" << kAnswerPath << "--fault-every" << QString::number(faultEvery);
    BrokerSimProcess sim(simArgs);
    QVERIFY(sim.startFor(m_settings->folder(), {.pageTimeoutSeconds = 20, .sleepSeconds = 1}));

    const testing::Codes codes{"", "4755", "6758", "", "", "9984"};
    constexpr int kPass = 3;
    constexpr int kFirst = 1;
    constexpr int kFull = 1 + kPass;
    constexpr int kThird = 1 + 3 * kPass;
    CycleDriver driver;
    driver.setCodes(codes);
    HeldAnswers answers(sim, {kFirst, kFull, kThird});
    When back([&] { return answers.taken(kThird); }, testing::ClickBack);
    driver.run();
    QVERIFY(!driver.watchdogFired);
    QCOMPARE(driver.messages, QStringList{monitor::kClosingMessage});

    for (int fetches : {kFirst, kFull, kThird}) {
        QVERIFY(answers.taken(fetches));
        const Snapshot s = answers.snapshot(fetches);
        QString problem;
        const auto expected = ExpectedRows(codes, s.fetches, faultEvery, s.pages, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (int n = 1; n <= common::kCodeBoxes; ++n)
            QCOMPARE(s.shown[size_t(n - 1)], expected[size_t(n - 1)]);
    }
    // Every row moved between the two full passes checked, so a row stuck at its first page
    // cannot pass.
    const Snapshot full = answers.snapshot(kFull);
    const Snapshot third = answers.snapshot(kThird);
    for (int n : {2, 3, 6})
        QVERIFY(third.shown[size_t(n - 1)] != full.shown[size_t(n - 1)]);
    if (faultEvery == 4) {
        const RowCaptions& row2 = third.shown[1];
        QCOMPARE(row2.name, QStringLiteral(" 4755") + quotes::kUnavailable);
        QVERIFY(!row2.price.isEmpty() && !row2.change.isEmpty() && !row2.volume.isEmpty());
    }
}

QTEST_MAIN(TestServedCaptions)
#include "tst_served_captions.moc"
