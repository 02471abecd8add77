#include "fuzz/history_line_input.h"

#include "common/stock_code.h"
#include "history/history_line.h"

#include <cstdlib>

namespace tickwin::fuzz {
namespace {

using history::HistoryEntry;

void Require(bool rule) {
    if (!rule)
        std::abort();
}

void CheckLine(const QString& text) {
    const std::optional<HistoryEntry> entry = history::DecodeHistoryLine(text);
    if (!entry)
        return;
    Require(entry->time.isValid());
    Require(entry->code.isEmpty() || common::CanonicalCode(entry->code) == entry->code);
    const QString line = history::EncodeHistoryLine(*entry);
    const std::optional<HistoryEntry> again = history::DecodeHistoryLine(line + u'\n');
    Require(again.has_value() && *again == *entry);
    Require(history::EncodeHistoryLine(*again) == line);
}

} // namespace

void FuzzHistoryLine(QByteArrayView input) {
    for (qsizetype start = 0; start < input.size();) {
        const qsizetype end = input.indexOf('\n', start);
        const qsizetype next = end < 0 ? input.size() : end + 1;
        CheckLine(QString::fromUtf8(input.sliced(start, next - start)));
        start = next;
    }
    CheckLine(QString::fromUtf8(input));
}

} // namespace tickwin::fuzz
