#pragma once
// The document walk's rendered text: which elements the default style sheet renders, and the
// line breaks, tabs and atoms their boxes put into the page's RenderedText, so that every
// element's innerText is a slice of one pass.

#include "browser/display.h"

#include <QStringView>
#include <gumbo.h>
#include <vector>

namespace tickwin::browser {

class Element;
class RenderedText;

class TextRenderer {
public:
    explicit TextRenderer(RenderedText& out);

    void open(const GumboNode* node, Element& element);
    void close(Element& element);
    // A text node of the innermost open element.
    void text(QStringView text);
    void finish();

private:
    struct Box {
        const GumboNode* node = nullptr;
        Display display{DisplayKind::Block, 0, false, ChildBoxes::All};
        bool rendered = true;
        bool childrenRendered = true;
        bool preserveSpace = false;
        const GumboNode* firstSummary = nullptr; // closed details: the one child shown
        const GumboNode* lastCell = nullptr;     // rows: the cell that gets no tab
    };

    static bool Allows(const Box& parent, const GumboNode* child);
    void openBox(Box& box);
    void closeBox(const Box& box);

    RenderedText& m_out;
    std::vector<Box> m_open;                  // the document's box first, innermost last
    std::vector<const GumboNode*> m_lastRows; // per open table
};

} // namespace tickwin::browser
