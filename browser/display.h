#pragma once
// How an element takes part in the page's text when rendered with the default style sheet
// (no layout): the few CSS display kinds innerText needs, and which children are rendered.

#include <gumbo.h>

namespace tickwin::browser {

enum class DisplayKind {
    None,          // display: none, with its whole subtree
    Inline,        // flows in the line of its parent
    Block,         // block-level box: required line breaks around it
    Table,         // block-level too; the last row of the table gets no line feed
    TableRowGroup, // thead, tbody, tfoot
    TableRow,      // rows are joined by a line feed
    TableCell,     // cells of a row are joined by a tab
    TableColumn,   // col, colgroup: no content
    InlineBlock,   // atomic inline with its own lines inside (button)
    Replaced,      // atomic inline whose children are not rendered (img, input, textarea)
    LineBreak,     // br
};

// Which children of a rendered element have boxes of their own.
enum class ChildBoxes {
    All,
    Nothing,
    OptionsOnly,      // select and optgroup show only their options (and optgroups)
    FirstSummaryOnly, // a closed details shows only its first summary
};

struct Display {
    DisplayKind kind = DisplayKind::Inline;
    int lineBreaks = 0;         // required line break count around the box (p 2, blocks 1)
    bool preserveSpace = false; // white-space: pre and its kin
    ChildBoxes children = ChildBoxes::All;
};

Display DefaultDisplay(const GumboElement& element);

} // namespace tickwin::browser
