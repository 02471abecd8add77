#pragma once
// How old a row's values are: the time of its last good read and of its last attempt, and the
// tooltip texts that tell them and why the last attempt failed.

#include "broker/quote_record.h"

#include <QDateTime>
#include <QString>

namespace tickwin::quotes {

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

// The tooltip's line for why a read failed, from the reader's own words (what tickwin-cli prints):
// "原因 接続が拒否されました". Words it does not know are shown as they are.
QString ProblemLine(const QString& problem);

} // namespace tickwin::quotes
