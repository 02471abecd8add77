// tickwin-cli holdings: what the held codes are worth now, one record a code and the totals; and
// the holding member the other commands add to a held code's read.
#include "cli.h"
#include "common/setting_reader.h"
#include "common/settings.h"

#include "quotes/pass_setup.h"

#include "broker/login_session.h"
#include "broker/quote_reader.h"
#include "common/clock.h"
#include "history/history_line.h"
#include "holdings/holding_figures.h"
#include "holdings/holding_json.h"
#include "holdings/holding_store.h"
#include "quotes/quote_read_json.h"
#include "quotes/row_times.h"

#include <QDateTime>
#include <QJsonDocument>
#include <set>

namespace tickwin::cli {
namespace {

// The holding of a code; a malformed stored value is named once and is none.
std::optional<holdings::Holding> HoldingOf(const common::Settings& settings,
                                           const common::StockCode& code) {
    const QString stored = holdings::StoredHoldingText(settings, code);
    if (stored.isEmpty())
        return std::nullopt;
    if (const std::optional<holdings::Holding> holding = holdings::ParseHolding(stored))
        return holding;
    // Kept for the whole run, because history comes here once for each entry it prints: a code
    // with twenty entries would otherwise give twenty notes. The second member of insert's result
    // tells whether the code is new.
    static std::set<common::StockCode> noted;
    if (noted.insert(code).second)
        Note(QStringLiteral("HOLDING %1 is no holding: %2")
                 .arg(code.text(), holdings::HoldingProblem(stored)));
    return std::nullopt;
}

// A number that is not there gives an empty CSV field, which keeps it apart from a real 0.
QString Number(const std::optional<quotes::Decimal>& number) {
    return number ? number->toString() : QString();
}

// Ten columns, which the rows and the totals line in Holdings must match in count and order.
const QString kCsvHeader =
    QStringLiteral("code,name,shares,cost,price,value,gain,gainPercent,dayGain,leftOut");

} // namespace

// Without a usable holding the result is an empty object, so callers can pass it straight on as
// the extra members of a record. The figures come from the numbers given, so a stored read is
// valued with its own numbers while the holding is the one in the settings now.
QJsonObject HoldingMembers(const common::Settings& settings, const common::StockCode& code,
                           const quotes::ReadNumbers& numbers) {
    const std::optional<holdings::Holding> holding = HoldingOf(settings, code);
    if (!holding)
        return {};
    return {{QStringLiteral("holding"),
             holdings::HoldingJson(*holding, holdings::FiguresOf(*holding, numbers))}};
}

int Holdings(const QStringList& args) {
    CommandLine line(
        QStringLiteral("holdings"),
        QStringLiteral(
            "Reads every code with a holding (HOLDING in the settings file) once and prints\none "
            "JSON record a code, its read with its holding, and a last record with the\ntotals of "
            "the codes whose price was read (value, gain, dayGain) and how many\nwere left out. "
            "Amounts are strings of the exact decimal, in yen."));
    line.addOption(QStringLiteral("csv"),
                   QStringLiteral("CSV lines with a header instead; the totals' code is total"));
    line.addKeptLoginOption();
    if (const std::optional<int> end = line.parse(args))
        return *end;
    // parse is used rather than open because the codes come from the settings; a CODE given is an
    // error and not a filter.
    if (!line.positional().isEmpty())
        return line.refuse(QStringLiteral("holdings takes no CODE; it reads the held ones"));
    const bool csv = line.isSet(QStringLiteral("csv"));

    const QString folder = common::GetWindowsFolder();

    const common::Clock clock = common::ProgramClock();
    const broker::BrokerContext context = quotes::ReadContext(folder, clock, {});
    const common::Settings settings(folder);
    QString loginStatus;
    bool loggedIn = false;
    // Comes before the CSV header, so a refused option pair or a keyring that does not answer
    // leaves no header behind.
    if (const std::optional<int> end = OpenLogin(line, context, folder, loginStatus, loggedIn))
        return *end;
    if (csv)
        PrintLine(kCsvHeader);

    // One map for every read and the lines cut from them.
    const broker::PageMap map = broker::LoadPageMap(folder);
    bool allNamed = true;
    // Takes the figures of failed reads too, since these rows are all that TotalsOf has to count
    // the codes left out.
    std::vector<holdings::HoldingFigures> rows;
    broker::QuoteRecord record;
    for (const common::StockCode& code : holdings::HeldCodes(settings)) {
        const std::optional<holdings::Holding> holding = HoldingOf(settings, code);
        // HoldingOf has already noted a malformed holding. Its code is not fetched and enters
        // neither the totals nor their leftOut count.
        if (!holding)
            continue;
        QString problem;
        broker::FetchQuote(context, code, map, record, loginStatus, problem);
        // The problem goes to standard error and the record is still printed and counted, so the
        // output has one line for each usable holding.
        if (!problem.isEmpty())
            PrintError(QStringLiteral("%1: %2").arg(code.text(), problem));
        const bool good = quotes::IsGoodRead(record);
        // Once a read is not good this stays false, but the loop goes on: with two codes of which
        // the first fails, both are printed and the status is 1.
        allNamed = allNamed && good;
        const quotes::QuoteRead read = quotes::ReadOf(record, map, loginStatus, clock.now());
        const quotes::ReadNumbers& numbers = read.numbers;
        const holdings::HoldingFigures figures = holdings::FiguresOf(*holding, numbers);
        rows.push_back(figures);
        if (csv) {
            // Only the name goes through CsvTextField before the join on commas. The last field,
            // leftOut, belongs to the totals line and stays empty here.
            PrintLine(QStringList{code.text(), history::CsvTextField(read.name),
                                  QString::number(holding->shares), holding->cost.toString(),
                                  Number(numbers.price), Number(figures.value),
                                  Number(figures.gain), Number(figures.gainPercent),
                                  Number(figures.dayGain), QString()}
                          .join(u','));
        } else {
            PrintLine(quotes::QuoteReadJson(
                read, {{QStringLiteral("holding"), holdings::HoldingJson(*holding, figures)}}));
        }
    }
    const holdings::HoldingTotals totals = holdings::TotalsOf(rows);
    if (csv) {
        // The empty fields stand for name, shares, cost and price and, after gain, for
        // gainPercent. They hold the places so that the four totals fall under their headers.
        PrintLine(QStringList{QStringLiteral("total"),
                              {},
                              {},
                              {},
                              {},
                              Number(totals.value),
                              Number(totals.gain),
                              {},
                              Number(totals.dayGain),
                              QString::number(totals.leftOut)}
                      .join(u','));
    } else {
        const QJsonObject last{{QStringLiteral("totals"), holdings::TotalsJson(totals)}};
        PrintLine(QString::fromUtf8(QJsonDocument(last).toJson(QJsonDocument::Compact)));
    }
    if (loggedIn)
        broker::CloseSessionWindows();
    return allNamed ? 0 : 1;
}

} // namespace tickwin::cli
