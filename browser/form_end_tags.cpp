/*
 * Searches the raw source bytes for form end tags and drops those that fall inside hidden ranges.
 */
#include "browser/form_end_tags.h"

#include <QByteArray>
#include <algorithm>

namespace tickwin::browser {

namespace {

bool EndsTagName(char c) {
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

} // namespace

std::vector<qsizetype> FormEndTags(QByteArrayView source, std::vector<SourceRange> hidden) {
    std::sort(hidden.begin(), hidden.end());
    std::vector<qsizetype> ends;
    size_t skip = 0; // the ranges before it ended before the tag at hand
    qsizetype at = 0;
    while ((at = source.indexOf("</", at)) >= 0) {
        const qsizetype tag = at;
        at += 2;
        // The length test comes first, so the comparison never reads past the end of the source.
        if (source.size() - at < 4 || qstrnicmp(source.data() + at, 4, "form", 4) != 0)
            continue;
        // Keeps a longer name such as "</formula>" from counting.
        if (at + 4 < source.size() && !EndsTagName(source[at + 4]))
            continue;
        // Tags are met in increasing order, so a range that ended before this one cannot hide a
        // later one.
        while (skip < hidden.size() && hidden[skip].end <= tag)
            ++skip;
        bool inside = false;
        for (size_t s = skip; s < hidden.size() && hidden[s].begin <= tag && !inside; ++s)
            inside = tag < hidden[s].end;
        if (!inside)
            ends.push_back(tag);
    }
    return ends;
}

} // namespace tickwin::browser
