/*
 * Sizes up markup in one forward pass over the raw bytes, without building a tree. MeasureMarkup
 * finds the tags, has gumbo turn each name into a tag number and keeps a running depth whose peak
 * becomes the nesting. Uncounted picks the elements that leave that depth alone, though their
 * start tags still add to the element count.
 */
#include "browser/markup_limits.h"

#include <QByteArray>
#include <algorithm>
#include <gumbo.h>

namespace tickwin::browser {
namespace {

bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EndsName(char c) {
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Void elements, and those whose end tag the parser supplies when a sibling or parent ends.
bool Uncounted(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_IMAGE:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_ISINDEX:
    case GUMBO_TAG_P:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_OPTION:
    case GUMBO_TAG_OPTGROUP:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_RB:
    case GUMBO_TAG_RT:
    case GUMBO_TAG_RTC:
    case GUMBO_TAG_RP:
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_BODY:
        return true;
    default:
        return false;
    }
}

} // namespace

// For "<div><p><b></b></p></div>" the depth goes 1, 2, 1, 0 with p passed over: nesting 2,
// startTags 3.
MarkupSize MeasureMarkup(QByteArrayView utf8) {
    MarkupSize measured;
    int depth = 0;
    const qsizetype size = utf8.size();
    char name[24];
    qsizetype i = 0;
    while (i < size) {
        if (utf8[i] != '<') {
            ++i;
            continue;
        }
        if (utf8.sliced(i).startsWith("<!--")) {
            // An unclosed comment swallows the rest of the input, so the counts so far are final.
            const qsizetype end = utf8.indexOf("-->", i + 4);
            if (end < 0)
                break;
            i = end + 3;
            continue;
        }
        const bool endTag = i + 1 < size && utf8[i + 1] == '/';
        qsizetype j = i + (endTag ? 2 : 1);
        // A '<' before anything but a letter opens no element; resuming at j lets the second '<'
        // of "<<div>" still start a tag.
        if (j >= size || !IsAsciiAlpha(utf8[j])) {
            i = j;
            continue;
        }
        size_t length = 0;
        while (j < size && !EndsName(utf8[j])) {
            // Keeps 23 characters at most, leaving room for the terminator, while j still runs to
            // the name's end. Setting bit 0x20 lowers letters and leaves digits alone, so "H1"
            // becomes "h1".
            if (length + 1 < sizeof name)
                name[length++] = char(utf8[j] | 0x20);
            ++j;
        }
        name[length] = '\0';
        // The rest of the tag; a '>' inside a quoted attribute value only ends it early.
        while (j < size && utf8[j] != '>')
            ++j;
        const bool selfClosed = j < size && utf8[j - 1] == '/';
        i = j;
        const GumboTag tag = gumbo_tag_enum(name);
        if (!endTag)
            ++measured.startTags;
        if (Uncounted(tag))
            continue;
        // Stopping at zero keeps stray end tags from hiding later nesting: "</div><div><div>"
        // measures 2, not 1.
        if (endTag)
            depth = std::max(0, depth - 1);
        else if (!(selfClosed && tag == GUMBO_TAG_UNKNOWN)) // <path/> in svg closes itself
            measured.nesting = std::max(measured.nesting, ++depth);
    }
    return measured;
}

} // namespace tickwin::browser
