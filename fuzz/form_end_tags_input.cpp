/*
 * Splits the input into hidden ranges and page source, then compares browser::FormEndTags with a
 * simple scan of the same data. Ranges parses the header line, PlainScan works out the expected
 * offsets, and a difference aborts through Require, which the fuzzer reports as a crash.
 */
#include "fuzz/form_end_tags_input.h"

#include "browser/form_end_tags.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace tickwin::fuzz {
namespace {

void Require(bool rule) {
    if (!rule)
        std::abort();
}

std::vector<browser::SourceRange> Ranges(QByteArrayView header) {
    std::vector<browser::SourceRange> ranges;
    for (const QByteArray& word : header.toByteArray().split(' ')) {
        // Searching from index 1 leaves a leading minus to the number: -5-9 gives begin -5 and end
        // 9.
        const qsizetype dash = word.indexOf('-', 1);
        if (dash < 0)
            continue;
        bool beginRead = false;
        // Starts true because an empty end text is not parsed.
        bool endRead = true;
        const qsizetype begin = word.left(dash).toLongLong(&beginRead);
        const QByteArray endText = word.mid(dash + 1);
        const qsizetype end = endText.isEmpty() ? std::numeric_limits<qsizetype>::max()
                                                : endText.toLongLong(&endRead);
        // Ranges may overlap or be unsorted; a reversed one such as 9-5 covers no offset in
        // PlainScan.
        if (beginRead && endRead)
            ranges.push_back({begin, end});
    }
    return ranges;
}

// Every offset in turn, every range at each: slow and plain.
std::vector<qsizetype> PlainScan(QByteArrayView source,
                                 const std::vector<browser::SourceRange>& hidden) {
    constexpr std::string_view kEndsName(">/ \t\n\r\f");
    std::vector<qsizetype> ends;
    // Six bytes is the length of "</form", so both slices stay inside the source.
    for (qsizetype at = 0; at + 6 <= source.size(); ++at) {
        if (source.sliced(at, 2) != "</" ||
            source.sliced(at + 2, 4).compare("form", Qt::CaseInsensitive) != 0)
            continue;
        // The name must end here: "</formx>" is skipped, but "</form" at the very end of the
        // source counts.
        if (at + 6 < source.size() && kEndsName.find(source[at + 6]) == std::string_view::npos)
            continue;
        const bool inside =
            std::any_of(hidden.begin(), hidden.end(), [at](const browser::SourceRange& range) {
                // Half-open: the range 0-7 does not hide a tag at offset 7.
                return range.begin <= at && at < range.end;
            });
        if (!inside)
            ends.push_back(at);
    }
    return ends;
}

} // namespace

void FuzzFormEndTags(QByteArrayView input) {
    const qsizetype newline = input.indexOf('\n');
    const QByteArrayView header = newline < 0 ? QByteArrayView() : input.first(newline);
    const QByteArrayView source = newline < 0 ? input : input.sliced(newline + 1);
    const std::vector<browser::SourceRange> hidden = Ranges(header);
    // Vector equality also compares order, so the offsets must come ascending and without
    // duplicates.
    Require(browser::FormEndTags(source, hidden) == PlainScan(source, hidden));
}

} // namespace tickwin::fuzz
