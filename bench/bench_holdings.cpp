// Holdings: what the quote list spends on a read when the holdings window is open with eight
// held codes, beside the same reads with no holding and no window. Each round writes one read
// into each of the eight rows and lets the event loop paint; CPU time a round, medians. Between
// the two, the held codes with the window closed: what the eight holdings cost the readers that
// follow the settings file at each read, apart from the window.
#include "bench_support.h"
#include "broker/page_map.h"
#include "common/setting_keys.h"
#include "common/setting_writes.h"
#include "common/settings.h"
#include "common/settings_follower.h"
#include "holdings/holdings_window.h"
#include "monitor/sub_form.h"
#include "quotes/run_inputs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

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

// One kind of round: a quote list of eight codes, its settings, the page map the cycle reads once
// a quote for the read and hands to the row, and the CPU each round took.
struct Phase {
    Phase(const QString& folder, bool windowOpen)
        : map(broker::LoadPageMap(folder)),
          form(folder, common::ProgramClock(), quotes::RunCodesOf(Codes())) {
        form.show();
        if (windowOpen)
            bench::ChooseRowMenuItem(form, holdings::kHoldingsMenuCaption);
    }

    // Eight reads, one a row, and the paint they ask for.
    void round(int r, bool kept) {
        const double cpu = bench::CpuSeconds();
        for (int n = 1; n <= int(bench::kCodes.size()); ++n)
            form.showQuoteRow(Read(bench::kCodes[n - 1], r), n, map);
        QApplication::processEvents();
        if (kept)
            costs.push_back((bench::CpuSeconds() - cpu) * 1000);
    }

    const broker::PageMap map;
    monitor::SubForm form;
    std::vector<double> costs;
};

int Run(const bench::Environment& env, int rounds) {
    // The same settings without holdings for the baseline, beside the user's with them.
    QTemporaryDir bare;
    const QString file = common::SettingsFilePath(env.settingsFolder());
    if (!bare.isValid() ||
        (QFile::exists(file) && !QFile::copy(file, common::SettingsFilePath(bare.path())))) {
        std::fprintf(stderr, "bench_holdings: no folder for the baseline's settings\n");
        return 1;
    }
    for (const QString& code : bench::kCodes)
        common::WriteSetting(common::keys::Holding, QStringLiteral("100 2450.5"),
                             env.settingsFolder(), code);
    // The reads of a day come long after the file was last written: a file written just now is
    // read again at each look (common/settings_follower.h).
    QThread::msleep((common::SettingsFollower::kRecentSeconds + 1) * 1000);

    // The three lists side by side, a round of each in turns, so that noise falls on all three.
    Phase bareList(bare.path(), false);
    Phase closedList(env.settingsFolder(), false);
    Phase openList(env.settingsFolder(), true);
    const int warmUp = rounds / 4 + 1;
    for (int r = 0; r < warmUp + rounds; ++r)
        for (Phase* phase : {&bareList, &closedList, &openList})
            phase->round(r, r >= warmUp);
    const double baseline = bench::Median(bareList.costs);
    const double closed = bench::Median(closedList.costs);
    const double held = bench::Median(openList.costs);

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
