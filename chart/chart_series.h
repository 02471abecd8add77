#pragma once
// What a chart of one code shows: the day's reads over the day's sessions with the previous
// close, and the closing prices of the weeks before. Prices are exact; only the drawing turns
// them into pixels.

#include "common/rise_fall_colours.h"
#include "market/market_values.h"
#include "quotes/decimal.h"
#include "quotes/read_numbers.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace tickwin::chart {

struct ChartPoint {
    QDateTime time;
    quotes::Decimal price;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct DayClose {
    QDate day;
    quotes::Decimal close;
    friend bool operator==(const DayClose&, const DayClose&) = default;
};

struct ChartSeries {
    QString code; // as the list shows it: "1301", "130A"
    QString name;
    QDate day;                            // in Japan
    QList<market::SessionHours> sessions; // the day's, in order, Japan time
    std::vector<ChartPoint> reads;        // the day's, in time order
    std::optional<quotes::Decimal> previousClose;
    // The closing prices of the trading days before, oldest first; shown as a second panel when
    // weeksShown (the history is on), even while it is empty.
    std::vector<DayClose> closes;
    bool weeksShown = false;
};

// "チャート 1301 極洋"; without a name "チャート 1301".
QString ChartTitle(const QString& code, const QString& name);

// The previous day's close a read tells: its price minus its change.
std::optional<quotes::Decimal> PreviousCloseOf(const quotes::ReadNumbers& numbers);
// The day's direction: the last price against the previous close.
common::PriceDirection DayDirection(const ChartSeries& series);

// The reads in time order, one a second (the later read of a second kept), for the Japan date
// day only.
std::vector<ChartPoint> DayPoints(std::vector<ChartPoint> reads, const QDate& day);

// The Japan time of day of a moment on the series' day; invalid on another day.
QTime TimeOfDay(const ChartSeries& series, const QDateTime& time);

} // namespace tickwin::chart
