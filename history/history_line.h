#pragma once
// One line of the day's history file: a good read as a CSV row that spreadsheets open.
//
// Fields: time (local, "2026-12-14 14:03:12"), code, name, price, change, volume, login status;
// the values of the read (quotes/quote_read.h). A field holding a comma, a quote or a line break
// is quoted, with quotes doubled. A text field that starts with = + - @ gets a leading apostrophe,
// so that a spreadsheet shows it instead of evaluating it as a formula (page texts are outside
// input); reading takes the apostrophe off again.

#include "quotes/quote_read.h"

#include <QString>
#include <optional>

namespace tickwin::history {

// A line of the file is one read.
using HistoryEntry = quotes::QuoteRead;

// The first line of every history file.
QString HistoryHeader();

// Without the line end.
QString EncodeHistoryLine(const HistoryEntry& entry);
// Nothing for the header, an empty or a malformed line.
std::optional<HistoryEntry> DecodeHistoryLine(const QString& line);

} // namespace tickwin::history
