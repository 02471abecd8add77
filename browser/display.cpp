/*
 * Maps an element to the way it takes part in the page's text, judging by its namespace, its tag
 * and a few attributes. DefaultDisplay settles SVG, hidden elements and MathML first and leaves
 * the rest to HtmlDisplay, which turns to UnknownTagDisplay for tags gumbo has no enum value for.
 * Parents and children are not looked at: a result describes the element alone, and its ChildBoxes
 * value tells the caller which children to render. Nothing is stored between calls.
 */
#include "browser/display.h"

#include <cstring>
#include <strings.h>

namespace tickwin::browser {
namespace {

// Presence is what counts, as for HTML's boolean attributes: open="" and open="false" both pass.
bool Has(const GumboElement& element, const char* name) {
    return gumbo_get_attribute(&element.attributes, name) != nullptr;
}

// False when the attribute is missing; otherwise the values are compared without regard to ASCII
// case, so type="HIDDEN" matches "hidden".
bool AttributeIs(const GumboElement& element, const char* name, const char* value) {
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute && strcasecmp(attribute->value, value) == 0;
}

Display Of(DisplayKind kind, int lineBreaks = 0, ChildBoxes children = ChildBoxes::All) {
    return Display{kind, lineBreaks, false, children};
}

// Like Of, but white space is kept as written, which the preformatted tags need.
Display Preserving(DisplayKind kind, int lineBreaks) {
    return Display{kind, lineBreaks, true, ChildBoxes::All};
}

// Tags gumbo does not know by enum, by their lower-case name.
Display UnknownTagDisplay(const GumboElement& element) {
    // gumbo trims the piece in place, from "<dialog open>" to "dialog", so it works on a copy. The
    // piece points into the source and has no terminating zero, hence the length test before the
    // comparison below.
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    const auto is = [&](const char* tag) {
        return name.length == std::strlen(tag) && strncasecmp(name.data, tag, name.length) == 0;
    };
    // A dialog is hidden until it has the open attribute.
    if (is("dialog"))
        return Has(element, "open") ? Of(DisplayKind::Block, 1) : Of(DisplayKind::None);
    if (is("search"))
        return Of(DisplayKind::Block, 1);
    return Of(DisplayKind::Inline);
}

Display HtmlDisplay(const GumboElement& element) {
    switch (element.tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_RP:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    // The pages are written for a browser that runs scripts, which hides noscript.
    case GUMBO_TAG_NOSCRIPT:
        return Of(DisplayKind::None);

    // Two required breaks leave an empty line between paragraphs, where the other blocks ask for
    // one.
    case GUMBO_TAG_P:
        return Of(DisplayKind::Block, 2);
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT:
        return Preserving(DisplayKind::Block, 1);
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_OPTION:
        return Of(DisplayKind::Block, 1);
    // The element is a block whether open or closed; the attribute decides just which children
    // show.
    case GUMBO_TAG_DETAILS:
        return Of(DisplayKind::Block, 1,
                  Has(element, "open") ? ChildBoxes::All : ChildBoxes::FirstSummaryOnly);
    case GUMBO_TAG_OPTGROUP:
        return Of(DisplayKind::Block, 1, ChildBoxes::OptionsOnly);
    // The select itself sits in the line, while its options are blocks (see GUMBO_TAG_OPTION
    // above) and so get lines of their own.
    case GUMBO_TAG_SELECT:
        return Of(DisplayKind::Inline, 0, ChildBoxes::OptionsOnly);

    case GUMBO_TAG_TABLE:
        return Of(DisplayKind::Table, 1);
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
        return Of(DisplayKind::TableRowGroup);
    case GUMBO_TAG_TR:
        return Of(DisplayKind::TableRow);
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        return Of(DisplayKind::TableCell);
    case GUMBO_TAG_COL:
    case GUMBO_TAG_COLGROUP:
        return Of(DisplayKind::TableColumn, 0, ChildBoxes::Nothing);

    case GUMBO_TAG_BR:
        return Of(DisplayKind::LineBreak, 0, ChildBoxes::Nothing);
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_MARQUEE:
        return Of(DisplayKind::InlineBlock);
    case GUMBO_TAG_INPUT:
        // A hidden input leaves no trace in the text; every other type, a missing one included, is
        // an atomic box.
        if (AttributeIs(element, "type", "hidden"))
            return Of(DisplayKind::None);
        return Of(DisplayKind::Replaced, 0, ChildBoxes::Nothing);
    case GUMBO_TAG_AUDIO:
        // Without controls an audio element has nothing to show. A video is a box either way.
        if (!Has(element, "controls"))
            return Of(DisplayKind::None);
        return Of(DisplayKind::Replaced, 0, ChildBoxes::Nothing);
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_IMAGE:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_METER:
    case GUMBO_TAG_PROGRESS:
    case GUMBO_TAG_KEYGEN:
        return Of(DisplayKind::Replaced, 0, ChildBoxes::Nothing);

    case GUMBO_TAG_UNKNOWN:
        return UnknownTagDisplay(element);
    // Tags gumbo knows but that are not listed above, such as span, a or b, flow in the line.
    default:
        return Of(DisplayKind::Inline);
    }
}

} // namespace

Display DefaultDisplay(const GumboElement& element) {
    // Tested before the hidden attribute, so that attribute makes no difference to an SVG element
    // here.
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG)
        return Of(DisplayKind::Replaced, 0, ChildBoxes::Nothing); // drawn, not text
    if (Has(element, "hidden"))
        return Of(DisplayKind::None);
    // Must come before HtmlDisplay, whose switch looks at the tag alone and would treat a MathML
    // element like the HTML one of the same name.
    if (element.tag_namespace == GUMBO_NAMESPACE_MATHML)
        return Of(DisplayKind::Inline);
    return HtmlDisplay(element);
}

} // namespace tickwin::browser
