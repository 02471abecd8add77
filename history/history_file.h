#pragma once
// The day's history files: $XDG_DATA_HOME/tickwin/history/YYYY-MM-DD.csv, UTF-8 with a byte
// order mark and a header line, so a spreadsheet opens them with the Japanese names intact.

#include "broker/page_map.h"
#include "broker/quote_record.h"
#include "history/history_line.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace tickwin::history {

QString HistoryFolder();
QString HistoryFilePath(const QDate& day);

// Appends one line with a single write() to the file opened for appending, under an exclusive
// lock; what a writer killed mid-line left is cut off first, so every line is whole or absent.
// A new file is put in place whole, with its mark and header, before any line. False when the
// line could not be written.
bool AppendHistoryLine(const QString& path, const QString& line);

// Appends the entry with the columns of the file's header: a file begun by a build without the
// number columns keeps its seven. A new file gets every column.
bool AppendHistoryEntry(const QString& path, const HistoryEntry& entry);

// The entries of a history file in order; lines that do not decode are skipped.
std::vector<HistoryEntry> ReadHistoryFile(const QString& path, bool* found = nullptr);

// Appends a good read, made at now by the page map map, to that day's file when USER / HistoryOn
// is "1" in the folder's settings; otherwise does nothing.
void RecordHistory(const broker::QuoteRecord& record, const broker::PageMap& map,
                   const QString& loginStatus, const QString& folder, const QDateTime& now);

} // namespace tickwin::history
