#pragma once
// One line of the day's history file: a good read as a CSV row that spreadsheets open.
//
// Fields: time (local, "2026-12-14 14:03:12"), code, name, price, change, volume, login status;
// the values of the read (quotes/quote_read.h); then the numbers of the read as plain decimals,
// empty where absent, so a spreadsheet gets numbers: priceValue, changeValue, changePercent,
// volumeValue. A file begun without the number columns keeps its seven; reading takes both,
// and a seven-field line gets its numbers from its texts. A field holding a comma, a quote or a
// line break is quoted, with quotes doubled. A text field that starts with = + - @ gets a leading
// apostrophe, so that a spreadsheet shows it instead of evaluating it as a formula (page texts are
// outside input); reading takes the apostrophe off again.

#include "quotes/quote_read.h"

#include <QString>
#include <optional>

namespace tickwin::history {

// A line of the file is one read.
using HistoryEntry = quotes::QuoteRead;

enum class HistoryColumns {
    Texts,       // the seven of files written before the numbers
    WithNumbers, // every file begun now
};

// A text as one CSV field of a line: a line break a space, quoted where needed, a formula start
// behind an apostrophe.
QString CsvTextField(const QString& text);

// The first line of every history file.
QString HistoryHeader(HistoryColumns columns = HistoryColumns::WithNumbers);
// The columns a file with that first line has; nothing for a line that is no header.
std::optional<HistoryColumns> ColumnsOfHeader(const QString& line);

// Without the line end.
QString EncodeHistoryLine(const HistoryEntry& entry,
                          HistoryColumns columns = HistoryColumns::WithNumbers);
// Nothing for the header, an empty or a malformed line.
std::optional<HistoryEntry> DecodeHistoryLine(const QString& line);

} // namespace tickwin::history
