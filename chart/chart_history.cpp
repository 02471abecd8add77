/*
 * Builds a chart's series from the history files: the file of the current date gives the day's
 * reads, and older files, newest first, give the closing prices. SeriesFromHistory drives the
 * rest, passing today's entries to the filters by code and asking the calendar which sessions the
 * axis gets. Nothing is kept between calls, so each call reads the files again.
 */
#include "chart/chart_history.h"

#include "history/history_file.h"

#include <QDir>
#include <algorithm>

namespace tickwin::chart {

std::vector<ChartPoint> PointsOfEntries(const std::vector<history::HistoryEntry>& entries,
                                        const common::StockCode& code) {
    std::vector<ChartPoint> points;
    // The order of the entries is kept, since ClosesFromHistory takes the last point as that day's
    // close.
    for (const history::HistoryEntry& entry : entries)
        if (entry.code == code && entry.numbers.price)
            points.push_back({entry.time, *entry.numbers.price});
    return points;
}

std::optional<quotes::Decimal>
PreviousCloseOfEntries(const std::vector<history::HistoryEntry>& entries,
                       const common::StockCode& code) {
    // From the back, so the latest entry wins; one that yields no previous close is passed over
    // for an older one.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->code == code)
            if (const std::optional<quotes::Decimal> close = PreviousCloseOf(it->numbers))
                return close;
    return std::nullopt;
}

std::vector<DayClose> ClosesFromHistory(const common::StockCode& code, const QDate& before,
                                        int days, const market::Calendar& calendar) {
    std::vector<QDate> dates;
    const QStringList files =
        QDir(history::HistoryFolder()).entryList({QStringLiteral("*.csv")}, QDir::Files);
    for (const QString& file : files) {
        // Without its last four characters, ".csv", a name must be a plain date; any other name
        // gives an invalid date and is skipped.
        const QDate date = QDate::fromString(file.chopped(4), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid() && date < before && calendar.isTradingDay(date))
            dates.push_back(date);
    }
    // Newest first, so the loop below can stop at `days` closes without opening older files. A day
    // with no priced read of the code does not count towards them.
    std::sort(dates.begin(), dates.end(), std::greater<>());
    std::vector<DayClose> closes;
    for (const QDate& date : dates) {
        if (int(closes.size()) >= days)
            break;
        const std::vector<ChartPoint> points =
            PointsOfEntries(history::ReadHistoryFile(history::HistoryFilePath(date)), code);
        if (!points.empty())
            closes.push_back({date, points.back().price});
    }
    std::reverse(closes.begin(), closes.end());
    return closes;
}

QList<market::SessionHours> ChartSessions(const QDate& day, const market::Calendar& calendar) {
    // The year-end break is the longest run of closed days.
    constexpr int kLongestBreak = 14;
    // Zero days back is the day itself; for a Sunday after an open Friday the loop ends at two.
    for (int back = 0; back <= kLongestBreak; ++back)
        if (QList<market::SessionHours> sessions = calendar.sessionsOn(day.addDays(-back));
            !sessions.isEmpty())
            return sessions;
    return {{QTime(9, 0), QTime(11, 30)}, {QTime(12, 30), QTime(15, 30)}};
}

ChartSeries SeriesFromHistory(const common::StockCode& code, const QDateTime& now, int days,
                              const market::Calendar& calendar) {
    const std::vector<history::HistoryEntry> today =
        history::ReadHistoryFile(history::HistoryFilePath(now.date()));
    ChartSeries series;
    series.code = code.text();
    // A later entry overwrites an earlier one, so the last name that is not empty stands.
    for (const history::HistoryEntry& entry : today)
        if (entry.code == code && !entry.name.isEmpty())
            series.name = entry.name;
    series.day = market::InJapan(now).date();
    series.sessions = ChartSessions(series.day, calendar);
    series.reads = DayPoints(PointsOfEntries(today, code), series.day);
    series.previousClose = PreviousCloseOfEntries(today, code);
    series.weeksShown = days > 0;
    if (days > 0)
        series.closes = ClosesFromHistory(code, now.date(), days, calendar);
    return series;
}

} // namespace tickwin::chart
