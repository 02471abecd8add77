/*
 * Turns each read of a row into the state kept for it, from which the tooltips are later put
 * together. noteRead does this in one pass: the times, the failure text and the day's prices are
 * updated after a failed read too, the chart points and alerts only after a good one. A row enters
 * the map at its first read, and until then row() answers with a shared empty one.
 */
#include "monitor/quote_watch.h"

#include "market/state_text.h"
#include "quotes/quote_row.h"
#include "quotes/read_numbers.h"

namespace tickwin::monitor {

QuoteWatch::QuoteWatch(Notify notify, std::function<QString(int n)> alertText)
    : m_notify(std::move(notify)), m_alertText(std::move(alertText)) {}

DayPrices AddDayPrice(DayPrices prices, const QDateTime& lastRead, const QDateTime& now,
                      std::optional<double> price) {
    // Compared as local dates, so a read at 00:00:01 drops the prices up to 23:59:59. An invalid
    // lastRead is the row's first read.
    if (lastRead.isValid() && lastRead.toLocalTime().date() != now.toLocalTime().date())
        prices.clear();
    // Only a clock set back within the day reads more often than the cycle can.
    if (prices.size() >= kMaxDayPrices)
        prices.erase(prices.begin(), prices.end() - qsizetype(kMaxDayPrices - 1));
    // At most kMaxDayPrices - 1 entries are left here, so the limit holds after this one. An
    // absent price is added too, as a gap.
    prices.push_back(price);
    return prices;
}

std::vector<chart::ChartPoint> AddDayRead(std::vector<chart::ChartPoint> reads,
                                          const QDateTime& now, const quotes::Decimal& price) {
    // The last point's own time decides, as failed reads and reads without a price add none.
    // Yesterday's points therefore stay until the new day's first priced read.
    if (!reads.empty() && reads.back().time.toLocalTime().date() != now.toLocalTime().date())
        reads.clear();
    if (reads.size() >= kMaxDayPrices)
        reads.erase(reads.begin(), reads.end() - qsizetype(kMaxDayPrices - 1));
    reads.push_back({now, price});
    return reads;
}

void QuoteWatch::noteRead(int n, const broker::QuoteRecord& record, const broker::PageMap& map,
                          const QDateTime& now, const QString& problem) {
    WatchedRow& row = m_rows[n];
    const bool good = quotes::IsGoodRead(record);
    // Kept before row.times is replaced: AddDayPrice needs the previous attempt to notice a new
    // day.
    const QDateTime lastRead = row.times.lastAttempt;
    row.times = quotes::NoteAttempt(row.times, good, now);
    row.problem = good ? QString() : problem;
    // This read's own captions: a field it did not give is a gap, not the caption kept on screen.
    const quotes::QuoteRowCaptions captions = quotes::CutQuoteRow(record, {}, map);
    const quotes::ReadNumbers numbers =
        quotes::NumbersOfTexts(captions.price, captions.change, captions.volume);
    const auto asDouble = [](const std::optional<quotes::Decimal>& number) {
        return number ? std::optional(number->toDouble()) : std::optional<double>();
    };
    const std::optional<double> price = good ? asDouble(numbers.price) : std::optional<double>();
    row.name = good ? record.Name.trimmed() : QString();
    row.numbers = good ? numbers : quotes::ReadNumbers();
    row.prices = AddDayPrice(std::move(row.prices), lastRead, now, price);
    if (!good)
        return;
    if (numbers.price)
        row.dayReads = AddDayRead(std::move(row.dayReads), now, *numbers.price);

    const alerts::AlertRule rule = alerts::ParseAlertRule(m_alertText ? m_alertText(n) : QString());
    const std::optional<double> percent = asDouble(numbers.changePercent);
    // A failed read has returned above, so row.alerts carries over it unchanged to the next good
    // read.
    for (const alerts::AlertCrossing& crossing :
         alerts::CrossAlerts(rule, row.alerts, price, percent)) {
        const QString body = alerts::AlertBody(common::CodeText(record.Code), record.Name,
                                               captions.price, captions.change, crossing);
        // When one read crosses several limits, each is notified but only the last one's text
        // stays for the tooltip.
        row.lastAlert = QStringLiteral("%1 %2").arg(
            now.toLocalTime().toString(QStringLiteral("HH:mm:ss")), body);
        if (m_notify)
            m_notify(alerts::AlertSummary(), body);
    }
}

const WatchedRow& QuoteWatch::row(int n) const {
    // Static, so that the returned reference stays valid after the call.
    static const WatchedRow kNone;
    const auto it = m_rows.find(n);
    return it == m_rows.end() ? kNone : it->second;
}

bool HasBeenRead(const WatchedRow& row) {
    return row.times.lastAttempt.isValid();
}

QString WatchedRowTipText(const WatchedRow& row) {
    QString text = quotes::RowTipText(row.times);
    if (row.times.lastFailed && !row.problem.isEmpty())
        text += u'\n' + quotes::ProblemLine(row.problem);
    if (!row.lastAlert.isEmpty())
        text += QStringLiteral(u"\nアラート ") + row.lastAlert;
    return text;
}

QString WatchedRowTipText(const WatchedRow& row, const market::Calendar& calendar,
                          const QDateTime& now, const QTimeZone& localZone) {
    if (!HasBeenRead(row))
        return {};
    QString text = WatchedRowTipText(row);
    QString line = market::MarketLine(calendar.stateAt(now), now, localZone);
    if (row.times.lastGood.isValid() &&
        market::IsClosingPrice(calendar.stateAt(row.times.lastGood)))
        line += QStringLiteral(u"\n終値（大引け後の取得）");
    // The market line goes under the first line: "A\nB" with line L becomes "A\nL\nB", and a lone
    // "A" becomes "A\nL".
    const qsizetype end = text.indexOf(u'\n');
    return end < 0 ? text + u'\n' + line : text.insert(end, u'\n' + line);
}

} // namespace tickwin::monitor
