// What the user sees against what the broker served: the quote list window's captions after the
// first pass and after later passes, against the moving simulator, equal the caption rules
// applied to the very pages served for each code, and a failed fetch keeps the row's last values
// beside " 取得不可".
#include "common/settings.h"
#include "cycle_driver.h"
#include "monitor/quote_row.h"

#include "broker_sim_process.h"
#include "temp_settings.h"

#include <QTest>
#include <algorithm>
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

const QString kAnswerPath = QStringLiteral("/ETGate/quote"); // one a fetch
const QString kPagesPath = QStringLiteral("/ETGate/");       // two a fetch

RowCaptions FromCaptions(const monitor::QuoteRowCaptions& c) {
    return {c.name, c.price, c.change, c.volume};
}

// The boxes in the order the cycle fetches them: the lowest filled box alone first, then every
// filled box in turn, pass after pass.
QList<int> FetchOrder(const testing::Codes& codes, int fetches) {
    QList<int> filled;
    for (int n = 1; n <= 8; ++n) {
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
std::array<RowCaptions, 8> ExpectedRows(const testing::Codes& codes, int fetches, int faultEvery,
                                        const QList<ServedPage>& pages, QString* problem) {
    std::array<monitor::QuoteRowCaptions, 8> rows;
    qsizetype page = 0;
    int fetch = 0;
    for (int box : FetchOrder(codes, fetches)) {
        ++fetch;
        const QString code = codes[size_t(box - 1)];
        broker::QuoteRecord record{code, {}, {}, {}, {}};
        if (faultEvery == 0 || fetch % faultEvery != 0) {
            if (page >= pages.size() || pages[page].code != code) {
                *problem = QStringLiteral("fetch %1 of %2 has no page served").arg(fetch).arg(code);
                return {};
            }
            const ServedPage& p = pages[page++];
            record = {code, p.name, p.price, p.change, p.volume};
        }
        rows[size_t(box - 1)] = monitor::CutQuoteRow(record, rows[size_t(box - 1)]);
    }
    if (page != pages.size())
        *problem = QStringLiteral("%1 pages served for %2 fetches").arg(pages.size()).arg(fetches);
    std::array<RowCaptions, 8> out;
    for (size_t i = 0; i < 8; ++i)
        out[i] = FromCaptions(rows[i]);
    return out;
}

std::array<RowCaptions, 8> ShownRows() {
    std::array<RowCaptions, 8> rows;
    for (int n = 1; n <= 8; ++n)
        rows[size_t(n - 1)] = Row(n);
    return rows;
}

// The rows shown once `fetches` fetches have ended, with the served pages of exactly those
// fetches. Taken when the next fetch asks for its first page: every row of the fetches before is
// written by then. A snapshot in which the next fetch got as far as its answer request may
// already show that answer, so it is dropped and the next pass taken instead. A watch that comes
// after another is taken at least a pass after that one's snapshot, which may itself have moved.
struct Snapshot {
    int fetches = 0;
    std::array<RowCaptions, 8> shown;
    QList<ServedPage> pages;
};

class PassWatch {
public:
    PassWatch(const BrokerSimProcess& sim, int fetches, int passLength,
              const PassWatch* after = nullptr)
        : m_sim(sim), m_fetches(fetches), m_passLength(passLength), m_after(after),
          m_when([this] { return check(); }, [] {}) {}

    bool taken() const { return m_snapshot.fetches > 0; }
    const Snapshot& snapshot() const { return m_snapshot; }

private:
    bool check() {
        if (m_after) {
            if (!m_after->taken())
                return false;
            m_fetches = std::max(m_fetches, m_after->snapshot().fetches + m_passLength);
        }
        const int started = m_sim.requestCount(kPagesPath) - m_sim.requestCount(kAnswerPath);
        if (started <= m_fetches)
            return false;
        const std::array<RowCaptions, 8> shown = ShownRows();
        // Read after the rows: an answer asked for before they were read is counted here.
        const QList<ServedPage> pages = m_sim.servedPages();
        if (m_sim.requestCount(kAnswerPath) != m_fetches) {
            m_fetches += m_passLength;
            return false;
        }
        m_snapshot = {m_fetches, shown, pages};
        return true;
    }

    const BrokerSimProcess& m_sim;
    int m_fetches;
    const int m_passLength;
    const PassWatch* m_after;
    Snapshot m_snapshot;
    When m_when;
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
    common::StopRequested = 0;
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
    QStringList simArgs{"--seed", "7"};
    if (faultEvery > 0)
        simArgs << "--fault"
                << "status500"
                << "--fault-path" << kAnswerPath << "--fault-every" << QString::number(faultEvery);
    BrokerSimProcess sim(simArgs);
    QVERIFY(sim.start());
    sim.configure(m_settings->folder(), 20);
    common::WriteSetting("USER", "SleepTime", "1", m_settings->folder());

    const testing::Codes codes{"", "4755", "6758", "", "", "9984"};
    constexpr int kPass = 3;
    CycleDriver driver;
    driver.setCodes(codes);
    PassWatch first(sim, 1, kPass);
    PassWatch full(sim, 1 + kPass, kPass, &first);
    PassWatch third(sim, 1 + 3 * kPass, kPass, &full);
    When back([&] { return third.taken(); }, testing::ClickBack);
    driver.run();
    QVERIFY(!driver.watchdogFired);
    QCOMPARE(driver.messages, QStringList{monitor::kClosingMessage});

    for (const PassWatch* watch : {&first, &full, &third}) {
        QVERIFY(watch->taken());
        const Snapshot& s = watch->snapshot();
        QString problem;
        const auto expected = ExpectedRows(codes, s.fetches, faultEvery, s.pages, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (int n = 1; n <= 8; ++n)
            QCOMPARE(s.shown[size_t(n - 1)], expected[size_t(n - 1)]);
    }
    // Every row moved between the two full passes checked, so a row stuck at its first page
    // cannot pass.
    for (int n : {2, 3, 6})
        QVERIFY(third.snapshot().shown[size_t(n - 1)] != full.snapshot().shown[size_t(n - 1)]);
    if (faultEvery == 4 && third.snapshot().fetches == 1 + 3 * kPass) {
        const RowCaptions& row2 = third.snapshot().shown[1];
        QCOMPARE(row2.name, QStringLiteral(" 4755") + monitor::kUnavailable);
        QVERIFY(!row2.price.isEmpty() && !row2.change.isEmpty() && !row2.volume.isEmpty());
    }
}

QTEST_MAIN(TestServedCaptions)
#include "tst_served_captions.moc"
