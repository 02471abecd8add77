#pragma once
// A cheap look at a page's markup before it is parsed: how deeply its elements could nest.
// The HTML parser takes time that grows with the square of the nesting of block and formatting
// elements, so a page nested tens of thousands deep would hold the program for minutes; such a
// page is refused instead.

#include <QByteArrayView>

namespace tickwin::browser {

// Far beyond any real page; parsing this deep still takes a small fraction of a second.
inline constexpr int kMaxNesting = 4096;

// An upper estimate of the element nesting: start tags of elements that need an end tag
// count up, end tags count down. Elements whose end tag may be left out (p, li, td...) are
// not counted, since the parser closes them by itself, nor are self-closed foreign elements.
int EstimatedNesting(QByteArrayView utf8);

} // namespace tickwin::browser
