/*
 * Follows a depth-first walk of the Gumbo tree, keeping a stack of open boxes. open decides from
 * the parent's box whether an element renders and writes what precedes its content; text adds
 * strings for the innermost box; close writes what follows and pops. Each open therefore needs its
 * close, in reverse order, and finish comes last, since the marks left in the elements become
 * readable as slices only then.
 */
#include "browser/text_renderer.h"

#include "browser/element.h"
#include "browser/gumbo_nodes.h"
#include "browser/rendered_text.h"

namespace tickwin::browser {

namespace {

const GumboNode* LastOfKind(const GumboNode* node, DisplayKind kind) {
    const GumboVector& children = node->v.element.children;
    // Tested before the decrement, so an unsigned index stops after 0 and an empty list is not
    // entered.
    for (unsigned i = children.length; i-- > 0;) {
        const GumboNode* child = Child(children, i);
        if (child->type == GUMBO_NODE_ELEMENT && DefaultDisplay(child->v.element).kind == kind)
            return child;
    }
    return nullptr;
}

// The table's last row box: rows may sit in row groups.
const GumboNode* LastRow(const GumboNode* table) {
    const GumboVector& children = table->v.element.children;
    for (unsigned i = children.length; i-- > 0;) {
        const GumboNode* child = Child(children, i);
        if (child->type != GUMBO_NODE_ELEMENT)
            continue;
        const DisplayKind kind = DefaultDisplay(child->v.element).kind;
        if (kind == DisplayKind::TableRow)
            return child;
        // A group without rows does not end the search; the siblings before it are tried next.
        if (kind == DisplayKind::TableRowGroup)
            if (const GumboNode* row = LastOfKind(child, DisplayKind::TableRow))
                return row;
    }
    return nullptr;
}

} // namespace

TextRenderer::TextRenderer(RenderedText& out) : m_out(out) {
    m_open.emplace_back(); // the document: a block whose children all render
}

bool TextRenderer::Allows(const Box& parent, const GumboNode* child) {
    switch (parent.display.children) {
    case ChildBoxes::All:
        return true;
    case ChildBoxes::Nothing:
        return false;
    case ChildBoxes::OptionsOnly:
        return IsHtml(child, GUMBO_TAG_OPTION) || IsHtml(child, GUMBO_TAG_OPTGROUP);
    case ChildBoxes::FirstSummaryOnly:
        return child == parent.firstSummary;
    }
    return false;
}

void TextRenderer::open(const GumboNode* node, Element& element) {
    // This reference points into m_open and dies if push_back reallocates, so push_back stays the
    // last step.
    const Box& parent = m_open.back();
    Box box;
    box.node = node;
    box.display = DefaultDisplay(node->v.element);
    box.rendered =
        parent.childrenRendered && Allows(parent, node) && box.display.kind != DisplayKind::None;
    box.childrenRendered = box.rendered && box.display.children != ChildBoxes::Nothing;
    box.preserveSpace = parent.preserveSpace || box.display.preserveSpace;
    if (box.display.children == ChildBoxes::FirstSummaryOnly)
        box.firstSummary = FirstChild(node, GUMBO_TAG_SUMMARY);
    // Runs before box is copied onto the stack, because openBox may fill in lastCell, which the
    // cells read later.
    if (box.rendered)
        openBox(box);
    element.m_rendered = box.rendered;
    // Taken after openBox, as the end mark is taken before closeBox: an element's own line breaks,
    // tab or line feed stay out of its slice but count in its parent's.
    element.m_renderBegin = m_out.mark();
    m_open.push_back(box);
}

void TextRenderer::close(Element& element) {
    element.m_renderEnd = m_out.mark();
    if (m_open.back().rendered)
        closeBox(m_open.back());
    m_open.pop_back();
}

void TextRenderer::text(QStringView text) {
    const Box& box = m_open.back();
    // Text directly inside a box that shows only options or a summary is dropped; the permitted
    // child has its own box.
    if (box.childrenRendered && box.display.children == ChildBoxes::All)
        m_out.text(text, box.preserveSpace);
}

void TextRenderer::finish() {
    m_out.finish();
}

void TextRenderer::openBox(Box& box) {
    switch (box.display.kind) {
    case DisplayKind::Table:
        // Pushed even when null, for a table without rows, so that the pop in closeBox stays
        // balanced.
        m_lastRows.push_back(LastRow(box.node));
        [[fallthrough]];
    case DisplayKind::Block:
        m_out.lineEnd();
        m_out.requiredLineBreaks(box.display.lineBreaks);
        break;
    case DisplayKind::TableRow:
        box.lastCell = LastOfKind(box.node, DisplayKind::TableCell);
        m_out.lineEnd();
        break;
    case DisplayKind::TableRowGroup:
    case DisplayKind::TableCell:
        m_out.lineEnd();
        break;
    case DisplayKind::InlineBlock:
        m_out.openInlineBlock();
        break;
    case DisplayKind::Replaced:
        m_out.atom();
        break;
    case DisplayKind::LineBreak:
        // Ending the line first removes a trailing space: "a", a space, a break and "b" give
        // "a\nb".
        m_out.lineEnd();
        m_out.literal(u"\n");
        break;
    case DisplayKind::None:
    case DisplayKind::Inline:
    case DisplayKind::TableColumn:
        break;
    }
}

// Called with the box still open, so that a cell finds its row below it.
void TextRenderer::closeBox(const Box& box) {
    switch (box.display.kind) {
    case DisplayKind::Table:
        m_lastRows.pop_back();
        [[fallthrough]];
    case DisplayKind::Block:
        m_out.lineEnd();
        m_out.requiredLineBreaks(box.display.lineBreaks);
        break;
    case DisplayKind::TableRow:
        m_out.lineEnd();
        // Line feeds separate rows rather than end them: three rows get two. The top entry belongs
        // to the innermost table, so nested tables don't disturb the outer one.
        if (!m_lastRows.empty() && m_lastRows.back() != box.node)
            m_out.literal(u"\n");
        break;
    case DisplayKind::TableCell: {
        m_out.lineEnd();
        // The cell itself is on top, so its parent is one below; the document's box guarantees
        // that entry exists.
        const Box& row = m_open[m_open.size() - 2];
        if (row.display.kind == DisplayKind::TableRow && row.lastCell != box.node)
            m_out.literal(u"\t");
        break;
    }
    case DisplayKind::TableRowGroup:
        m_out.lineEnd();
        break;
    case DisplayKind::InlineBlock:
        m_out.closeInlineBlock();
        break;
    default:
        break;
    }
}

} // namespace tickwin::browser
