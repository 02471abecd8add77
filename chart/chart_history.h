#pragma once
// A chart's series from the day's history files (USER HistoryOn): the day's reads of a code, and
// the closing prices of the trading days before, one a day that has a file with a read of it.

#include "chart/chart_series.h"
#include "common/stock_code.h"
#include "history/history_line.h"
#include "market/calendar.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace tickwin::chart {

// How many trading days the second panel shows unless told otherwise.
inline constexpr int kWeeksDays = 20;

// The reads of the code among the entries that gave a price.
std::vector<ChartPoint> PointsOfEntries(const std::vector<history::HistoryEntry>& entries,
                                        const common::StockCode& code);
// The previous close the last entry of the code with a price and a change tells.
std::optional<quotes::Decimal>
PreviousCloseOfEntries(const std::vector<history::HistoryEntry>& entries,
                       const common::StockCode& code);

// The last price of the code on each of the last `days` trading days before the date `before`
// that have a history file holding a read of it, oldest first. A file of a day the calendar
// calls closed (a weekend, a holiday) is left out.
std::vector<DayClose> ClosesFromHistory(const common::StockCode& code, const QDate& before,
                                        int days, const market::Calendar& calendar);

// The whole series at now from the history files alone, as tickwin-cli draws it: today's file
// (the machine's date, as the files are named) for the day, the closes of the days before.
ChartSeries SeriesFromHistory(const common::StockCode& code, const QDateTime& now, int days,
                              const market::Calendar& calendar);

// The day's sessions for the chart: the calendar's; on a closed day those of the trading day
// before it, so that reads after a close still stand on an axis.
QList<market::SessionHours> ChartSessions(const QDate& day, const market::Calendar& calendar);

} // namespace tickwin::chart
