// The chart window's cost: its repaint after a read and its resize against a bare window's, and
// the memory a chart open all day holds. Offscreen, in one process, in turns.
#include "bench_support.h"
#include "chart/chart_window.h"
#include "common/clock.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "market/calendar.h"
#include "monitor/sub_form.h"
#include "quotes/run_inputs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <malloc.h>

using namespace tickwin;

namespace {

const common::CodeTexts kOneCode{QStringLiteral("1301"), {}, {}, {}, {}, {}, {}, {}};
const QDate kDay(2027, 1, 4);

// Prices run from 3000 to 3119 and repeat after 120 reads: i = 17 gives 3119, i = 18 gives 3006.
// The change follows the price, while the time, the percentage and the volume stay fixed.
broker::QuoteRecord Read(int i) {
    const int price = 3000 + (i * 7) % 120;
    return {common::StockCode::FromText(u"1301"), QStringLiteral(u"極洋"),
            QStringLiteral(u"現在値 %L1 (10:00)").arg(price),
            QStringLiteral(u"前日比+%1 (+0.48%)").arg(price - 2990), QStringLiteral("1,234,500")};
}

// The i-th second of the day's sessions, 9:00 on, the lunch break skipped.
QDateTime SessionSecond(int i) {
    // The morning has 9000 seconds: i = 8999 gives 11:29:59 and i = 9000 gives 12:30:00.
    const int morning = 150 * 60;
    const QTime time = i < morning ? QTime(9, 0).addSecs(i) : QTime(12, 30).addSecs(i - morning);
    return QDateTime(kDay, time, market::JapanZone());
}

// The menu hands back no pointer, so the chart is looked for among the top-level windows. The
// first one found is sure to be the new one only while no other chart exists; the day runs below
// ignore the result.
chart::ChartWindow* OpenChart(monitor::SubForm& form) {
    bench::ChooseRowMenuItem(form, chart::kChartMenuCaption);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* chart = qobject_cast<chart::ChartWindow*>(top))
            return chart;
    return nullptr;
}

// Counts the blocks in use in malloc's arenas; large blocks that malloc maps separately are not in
// this figure.
double HeapMib() {
    return double(mallinfo2().uordblks) / (1024 * 1024);
}

// Milliseconds of wall time of each call, median.
double Timed(int rounds, const std::function<void(int)>& step) {
    std::vector<double> costs;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        step(r);
        costs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return bench::Median(costs);
}

int Run(int rounds, int daySeconds) {
    // A bare window of the chart's size: the floor of any repaint.
    QLabel bare(QStringLiteral("bare"));
    bare.resize(chart::kChartSize);
    bare.show();

    monitor::SubForm form(common::GetWindowsFolder(), common::ProgramClock(),
                          quotes::RunCodesOf(kOneCode));
    form.show();
    // The clock is set before the read it belongs to, here and in the loops below. This first read
    // also gives the list the row whose menu opens the chart.
    common::SetClock(SessionSecond(0));
    form.showQuoteRow(Read(0), 1);
    chart::ChartWindow* chart = OpenChart(form);
    if (!chart) {
        bench::Note(QStringLiteral("no chart window opened"));
        return 1;
    }
    chart->show();
    // A morning of reads, one a minute, so that the line has points to draw.
    for (int i = 1; i <= 150; ++i) {
        // The last step, i = 150, is second 9000 and so falls on 12:30:00, where the timed reads
        // start.
        common::SetClock(SessionSecond(i * 60));
        form.showQuoteRow(Read(i), 1);
    }
    QApplication::processEvents();

    double bareRepaint = 0, chartRead = 0, bareResize = 0, chartResize = 0;
    for (int turn = 0; turn < 2; ++turn) { // the first turn warms up
        // Both turns write the same variables, so the second turn's medians are the ones reported.
        // repaint paints at once, where update would only queue the paint and leave it outside the
        // measured time.
        bareRepaint = Timed(rounds, [&](int) { bare.repaint(); });
        chartRead = Timed(rounds, [&](int r) {
            common::SetClock(SessionSecond(150 * 60 + r));
            form.showQuoteRow(Read(r), 1);
            chart->repaint();
        });
        bareResize = Timed(rounds, [&](int r) {
            // The sizes alternate because a resize to the size already held would give nothing to
            // lay out.
            bare.resize(r % 2 ? QSize(800, 600) : chart::kChartSize);
            bare.repaint();
        });
        chartResize = Timed(rounds, [&](int r) {
            chart->resize(r % 2 ? QSize(800, 600) : chart::kChartSize);
            chart->repaint();
        });
    }
    bench::Heading(QStringLiteral("11. The chart window, offscreen, wall time a step, median of "
                                  "%1 in turns")
                       .arg(rounds));
    bench::Value(QStringLiteral("bare window's repaint (baseline)"), bareRepaint, "ms", 3);
    bench::Value(QStringLiteral("a read into the list, the chart following it, repainted"),
                 chartRead, "ms", 3);
    bench::Value(QStringLiteral("bare window resized and repainted"), bareResize, "ms", 3);
    bench::Value(QStringLiteral("chart resized and repainted"), chartResize, "ms", 3);
    bench::Value(QStringLiteral("chart's repaint after a read / bare repaint"),
                 bareRepaint > 0 ? chartRead / bareRepaint : 0, "", 1);
    bench::Value(QStringLiteral("chart's resize / bare resize"),
                 bareResize > 0 ? chartResize / bareResize : 0, "", 1);

    // All day: a read every second of the sessions, the cycle's fastest, the chart open
    // throughout, beside the same day with no chart (the row keeps the day's reads anyway).
    const auto day = [&](bool withChart) {
        auto list = std::make_unique<monitor::SubForm>(
            common::GetWindowsFolder(), common::ProgramClock(), quotes::RunCodesOf(kOneCode));
        list->show();
        common::SetClock(SessionSecond(0));
        list->showQuoteRow(Read(0), 1);
        QApplication::processEvents();
        malloc_trim(0);
        const double before = HeapMib();
        if (withChart)
            OpenChart(*list);
        // The chart is opened between the two starting readings: its window counts in the heap
        // grown, but the processor time of opening it does not.
        const double cpu = bench::CpuSeconds();
        std::vector<double> last;
        for (int i = 1; i < daySeconds; ++i) {
            common::SetClock(SessionSecond(i));
            QElapsedTimer clock;
            clock.start();
            list->showQuoteRow(Read(i), 1);
            // Events run once per simulated minute, inside the timed stretch. One or two of the
            // last 100 reads may carry that work, which their median leaves out.
            if (i % 60 == 0)
                QApplication::processEvents();
            // Only the last 100 reads are timed, when the day's history is longest; a day of 100
            // seconds or fewer has all its reads timed.
            if (i >= daySeconds - 100)
                last.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        QApplication::processEvents();
        const double after = HeapMib();
        return std::tuple(after - before, bench::CpuSeconds() - cpu, bench::Median(last));
    };
    const auto [plainHeap, plainCpu, plainLast] = day(false);
    const auto [chartHeap, chartCpu, chartLast] = day(true);
    bench::Heading(QStringLiteral("11. A day of %1 reads (one a second of the sessions), heap "
                                  "grown over it")
                       .arg(daySeconds));
    bench::Value(QStringLiteral("no chart (baseline)"), plainHeap, "MiB", 2);
    bench::Value(QStringLiteral("chart open all day"), chartHeap, "MiB", 2);
    bench::Value(QStringLiteral("CPU of the day, no chart / chart open"), plainCpu, "s", 2);
    bench::Value(QStringLiteral("  chart open"), chartCpu, "s", 2);
    bench::Value(QStringLiteral("a read at the day's end, no chart"), plainLast, "ms", 3);
    bench::Value(QStringLiteral("a read at the day's end, chart following"), chartLast, "ms", 3);
    bench::Value(QStringLiteral("resident now (VmRSS)"), double(bench::StatusKib("VmRSS")) / 1024,
                 "MiB", 1);
    common::ReleaseClock();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, [](const bench::Environment&, const QStringList& args) {
        const bool quick = bench::QuickMode(args);
        // 19800 seconds are the 9000 of the morning and 10800 from 12:30, so the last read, i =
        // 19799, falls on 15:29:59. The quick run's 3600 end at 9:59:59, before the lunch break.
        return Run(bench::Rounds(args, 20, 200),
                   bench::IntOption(args, QStringLiteral("--seconds"), quick ? 3600 : 19800));
    });
}
