#pragma once
// How old a row's values are: the time of its last good read and of its last attempt, and the
// tooltip text that tells them.

#include "broker/quote_record.h"

#include <QDateTime>
#include <QString>

namespace tickwin::monitor {

struct RowTimes {
    QDateTime lastGood;    // the last read that gave a name
    QDateTime lastAttempt; // the last read of any outcome
    bool lastFailed = false;

    friend bool operator==(const RowTimes&, const RowTimes&) = default;
};

// A read is good when it gave a name of a listed stock.
bool IsGoodRead(const broker::QuoteRecord& record);

RowTimes NoteAttempt(RowTimes times, bool good, const QDateTime& when);

// "最終取得 14:03:12"; after a failed attempt "取得不可 14:05:12（最終取得 14:03:12）", or
// "取得不可 14:05:12" when no read was good yet. Local time to the second; empty before any read.
QString RowTipText(const RowTimes& times);

} // namespace tickwin::monitor
