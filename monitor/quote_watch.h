#pragma once
// What the quote list remembers of one Run beyond its captions: per row, when it was last read
// and read well, the prices read so far, and which alert limits the price stands beyond.

#include "broker/quote_record.h"
#include "monitor/alert_rule.h"
#include "monitor/row_times.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tickwin::monitor {

struct WatchedRow {
    RowTimes times;
    std::vector<std::optional<double>> prices; // one a read; nothing where it gave no price
    AlertState alerts;
    QString lastAlert; // the body of the last notification, for the tooltip
};

class QuoteWatch {
public:
    // summary, body of one notification
    using Notify = std::function<void(const QString&, const QString&)>;
    // alertText gives the stored alert of row n's code, read at every read.
    QuoteWatch(Notify notify, std::function<QString(int n)> alertText);

    // One read of row n: its times, its price, and a notification for each limit it crosses.
    void noteRead(int n, const broker::QuoteRecord& record, const QDateTime& now);

    // Empty for a row not read yet.
    const WatchedRow& row(int n) const;

private:
    Notify m_notify;
    std::function<QString(int)> m_alertText;
    std::map<int, WatchedRow> m_rows;
};

// The tooltip of a row: its times and, when one fired, its last alert.
QString WatchedRowTipText(const WatchedRow& row);

} // namespace tickwin::monitor
