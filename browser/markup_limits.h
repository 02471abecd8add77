#pragma once
// A cheap look at a page's markup before it is parsed: how many elements it could make and how
// deeply they could nest. The HTML parser takes time that grows with the square of the nesting
// of block and formatting elements, and memory with the number of elements (a few hundred bytes
// each), so a page far beyond any real one is refused instead of holding or exhausting the
// program.

#include <QByteArrayView>

namespace tickwin::browser {

// Far beyond any real page; parsing this deep still takes a small fraction of a second.
inline constexpr int kMaxNesting = 4096;
// A quote page has a few hundred elements; this many take some hundred megabytes.
inline constexpr qsizetype kMaxStartTags = 400000;

struct MarkupSize {
    // An upper estimate of the element nesting: start tags of elements that need an end tag
    // count up, end tags count down. Elements whose end tag may be left out (p, li, td...) are
    // not counted, since the parser closes them by itself, nor are self-closed foreign elements.
    int nesting = 0;
    qsizetype startTags = 0;
};

MarkupSize MeasureMarkup(QByteArrayView utf8);

inline bool WithinLimits(const MarkupSize& size) {
    return size.nesting <= kMaxNesting && size.startTags <= kMaxStartTags;
}

} // namespace tickwin::browser
