// Holdings: what the quote list spends on a read when the holdings window is open with eight
// held codes, beside the same reads with no holding and no window. Each round writes one read
// into each of the eight rows and lets the event loop paint; CPU time a round, medians. Between
// the two, the held codes with the window closed: what the eight holdings cost the readers that
// go through the settings file at each read, apart from the window.
#include "bench_support.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "holdings/holdings_window.h"
#include "monitor/sub_form.h"
#include "quotes/run_inputs.h"

#include <QApplication>

using namespace tickwin;

namespace {

common::CodeTexts Codes() {
    common::CodeTexts codes;
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = bench::kCodes[qsizetype(i)];
    return codes;
}

broker::QuoteRecord Read(const QString& code, int round) {
    const int price = 2400 + round % 50;
    return {tickwin::common::StockCode::FromText(code), QStringLiteral(u"銘柄"),
            QStringLiteral(u"現在値 %L1 (14:03)").arg(price),
            QStringLiteral(u"前日比+%1 (+0.48%)").arg(round % 50), QStringLiteral("1,234,500")};
}

// Milliseconds of CPU a round, one median for each round count.
double RoundCost(monitor::SubForm& form, int rounds) {
    std::vector<double> costs;
    for (int r = 0; r < rounds; ++r) {
        const double cpu = bench::CpuSeconds();
        for (int n = 1; n <= int(bench::kCodes.size()); ++n)
            form.showQuoteRow(Read(bench::kCodes[n - 1], r), n);
        QApplication::processEvents();
        costs.push_back((bench::CpuSeconds() - cpu) * 1000);
    }
    return bench::Median(costs);
}

int Run(const bench::Environment& env, int rounds) {
    const common::CodeTexts codes = Codes();
    double baseline = 0;
    {
        monitor::SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                              tickwin::quotes::RunCodesOf(codes));
        form.show();
        RoundCost(form, rounds / 4 + 1); // warm up
        baseline = RoundCost(form, rounds);
    }
    for (const QString& code : bench::kCodes)
        common::WriteSetting(common::keys::Holding, QStringLiteral("100 2450.5"),
                             env.settingsFolder(), code);
    double closed = 0;
    {
        monitor::SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                              tickwin::quotes::RunCodesOf(codes));
        form.show();
        RoundCost(form, rounds / 4 + 1);
        closed = RoundCost(form, rounds);
    }
    monitor::SubForm form(tickwin::common::GetWindowsFolder(), tickwin::common::ProgramClock(),
                          tickwin::quotes::RunCodesOf(codes));
    form.show();
    bench::ChooseRowMenuItem(form, holdings::kHoldingsMenuCaption);
    RoundCost(form, rounds / 4 + 1);
    const double held = RoundCost(form, rounds);

    bench::Heading(QStringLiteral("9. Holdings window: eight reads and a paint, CPU a round, "
                                  "median of %1 rounds")
                       .arg(rounds));
    bench::Value(QStringLiteral("no holding, no window (baseline)"), baseline, "ms", 3);
    bench::Value(QStringLiteral("eight held codes, window closed"), closed, "ms", 3);
    bench::Value(QStringLiteral("eight held codes, window open"), held, "ms", 3);
    bench::Value(QStringLiteral("window open / baseline"), baseline > 0 ? held / baseline : 0, "",
                 2);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, [](const bench::Environment& env, const QStringList& args) {
        return Run(env, bench::Rounds(args, 20, 200));
    });
}
