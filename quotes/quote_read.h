#pragma once
// One read of one code as every command reports it: when, which code, the four values and the
// login status, in the shape asked for.

#include "broker/page_map.h"
#include "broker/quote_record.h"
#include "quotes/read_numbers.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tickwin::quotes {

struct QuoteRead {
    QDateTime time;                        // local, to the second
    std::optional<common::StockCode> code; // "0123", "130A"; none for a record without one
    QString name;
    QString price;
    QString change;
    QString volume;
    QString login;
    // Of the values, whatever shape the texts above are in; none for a read without a name.
    ReadNumbers numbers;

    friend bool operator==(const QuoteRead&, const QuoteRead&) = default;
};

enum class ReadShape {
    Values,   // the name as read; price, change and volume as the quote list cuts them, trimmed
    Raw,      // the page's texts as the reader found them
    Captions, // the quote list's captions, leading spaces and " 取得不可" included
};

// The read of the record at that time (cut to the second), its texts cut by the map the page was
// read by.
QuoteRead ReadOf(const broker::QuoteRecord& record, const broker::PageMap& map,
                 const QString& loginStatus, const QDateTime& time,
                 ReadShape shape = ReadShape::Values);

// The captions of a good read given as values, as the quote list showed them (what a history file
// keeps is enough for them).
QuoteRead CaptionsOfValues(QuoteRead values);

// "2026-12-14T14:03:12+09:00": ISO 8601, local time to the second with its offset from UTC.
QString ReadTimeText(const QDateTime& time);

} // namespace tickwin::quotes
