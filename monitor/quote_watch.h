#pragma once
// What the quote list remembers of one Run beyond its captions: per row, when it was last read
// and read well, why its last read failed, the day's prices, and which alert limits the price
// stands beyond.

#include "alerts/alert_rule.h"
#include "broker/page_map.h"
#include "broker/quote_record.h"
#include "chart/chart_series.h"
#include "market/calendar.h"
#include "quotes/read_numbers.h"
#include "quotes/row_times.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tickwin::monitor {

using DayPrices = std::vector<std::optional<double>>; // one a read; nothing where it gave none

// The most reads of a row one local day can hold: the cycle pauses a second after every quote,
// only the first pass's read is followed by another without that pause, and the longest local
// day, when the clocks go back, lasts 25 hours.
inline constexpr size_t kMaxDayPrices = 25 * 60 * 60 + 1;

struct WatchedRow {
    quotes::RowTimes times;
    DayPrices prices;                        // the reads of the current local day
    std::vector<chart::ChartPoint> dayReads; // the same day's good reads with a price, timed
    alerts::AlertState alerts;
    QString lastAlert; // the body of the last notification, for the tooltip
    QString problem;   // why the last read failed, as the reader tells it; empty after a good one
    QString name;      // of the last read when it was good
    quotes::ReadNumbers numbers; // of the last read when it was good; none after a failed one
};

// The day's prices after a read at now with this price: a read on another local day than the
// one before it (lastRead) starts them afresh, and beyond kMaxDayPrices the oldest go.
DayPrices AddDayPrice(DayPrices prices, const QDateTime& lastRead, const QDateTime& now,
                      std::optional<double> price);

// The day's timed reads after a good read at now with this price: a read on another local day
// than the last of them starts them afresh, and beyond kMaxDayPrices the oldest go.
std::vector<chart::ChartPoint> AddDayRead(std::vector<chart::ChartPoint> reads,
                                          const QDateTime& now, const quotes::Decimal& price);

class QuoteWatch {
public:
    // summary, body of one notification
    using Notify = std::function<void(const QString&, const QString&)>;
    // alertText gives the stored alert of row n's code, read at every read.
    QuoteWatch(Notify notify, std::function<QString(int n)> alertText);

    // One read of row n: its times, its price, and a notification for each limit it crosses.
    // problem: why the read failed, as FetchQuote tells it.
    // map: the page map the record was read by, which its texts are cut by.
    void noteRead(int n, const broker::QuoteRecord& record, const broker::PageMap& map,
                  const QDateTime& now, const QString& problem = {});

    // Empty for a row not read yet.
    const WatchedRow& row(int n) const;

private:
    Notify m_notify;
    std::function<QString(int)> m_alertText;
    std::map<int, WatchedRow> m_rows;
};

// True once the row has been read this Run, well or not.
bool HasBeenRead(const WatchedRow& row);

// The tooltip of a row: its times, after a failed read why it failed, and, when one fired, its
// last alert; empty for a row not read yet.
QString WatchedRowTipText(const WatchedRow& row);
// The same with the market's line under the read time: its state at now and the next change,
// and, when the last good read came after a close (or on a closed day), that its price is the
// closing price. localZone: the machine's, whose clock the read times are shown in.
QString WatchedRowTipText(const WatchedRow& row, const market::Calendar& calendar,
                          const QDateTime& now, const QTimeZone& localZone);

} // namespace tickwin::monitor
