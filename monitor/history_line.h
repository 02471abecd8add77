#pragma once
// One line of the day's history file: a good read as a CSV row that spreadsheets open.
//
// Fields: time (local, "2026-12-14 14:03:12"), code, name, price, change, volume, login status;
// the price, change and volume as the quote list shows them (trimmed). A field holding a comma,
// a quote or a line break is quoted, with quotes doubled. A text field that starts with = + - @
// gets a leading apostrophe, so that a spreadsheet shows it instead of evaluating it as a
// formula (page texts are outside input); reading takes the apostrophe off again.

#include "broker/quote_record.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tickwin::monitor {

struct HistoryEntry {
    QDateTime time;
    QString code; // as the record carries it: "0123", "130A"; empty for none
    QString name;
    QString price;
    QString change;
    QString volume;
    QString login;

    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// The first line of every history file.
QString HistoryHeader();

// The entry of one read: the record's name and the cut captions of its fields.
HistoryEntry EntryFromRead(const broker::QuoteRecord& record, const QString& loginStatus,
                           const QDateTime& time);

// Without the line end.
QString EncodeHistoryLine(const HistoryEntry& entry);
// Nothing for the header, an empty or a malformed line.
std::optional<HistoryEntry> DecodeHistoryLine(const QString& line);

} // namespace tickwin::monitor
