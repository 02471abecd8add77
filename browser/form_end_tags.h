#pragma once
// Where a page's source closes a form: the "</form" end tags a control the parser moved out of
// its form (a form opened inside a table is closed at once) is still owned up to.

#include <QByteArrayView>
#include <compare>
#include <vector>

namespace tickwin::browser {

// Bytes [begin, end) of the source where markup means nothing: a comment, or the contents of
// an element the tokenizer reads as plain text (script, style, textarea, ...).
struct SourceRange {
    qsizetype begin = 0;
    qsizetype end = 0;
    friend auto operator<=>(const SourceRange&, const SourceRange&) = default;
};

// The offsets of "</form" (any case) followed by '>', '/', white space or the end of the
// source, in increasing order, leaving out those inside a hidden range. The ranges may come in
// any order and overlap.
std::vector<qsizetype> FormEndTags(QByteArrayView source, std::vector<SourceRange> hidden);

} // namespace tickwin::browser
