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
    Require(!entry->code || common::StockCode::FromText(entry->code->text()) == entry->code);
    const QString line = history::EncodeHistoryLine(*entry);
    // A read is one line of the file, whatever its texts hold.
    Require(!line.contains(u'\n') && !line.contains(u'\r'));
    const std::optional<HistoryEntry> again = history::DecodeHistoryLine(line + u'\n');
    Require(again.has_value() && history::EncodeHistoryLine(*again) == line);
    // Texts without a line break come back as they were; a break comes back as a space.
    const auto broken = [](const QString& text) {
        return text.contains(u'\n') || text.contains(u'\r');
    };
    if (!broken(entry->name) && !broken(entry->price) && !broken(entry->change) &&
        !broken(entry->volume) && !broken(entry->login))
        Require(*again == *entry);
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
