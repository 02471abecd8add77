#pragma once
// The rendered text of a whole page, built in one pass over the tree, from which the innerText
// of every element is a slice. White space is collapsed as a browser renders it: across element
// boundaries within a line, trimmed at the starts and ends of lines.

#include <QString>
#include <vector>

namespace tickwin::browser {

class RenderedText {
public:
    // Position in the item sequence: an element's children span [mark at open, mark at close).
    int mark() const { return int(m_items.size()); }

    void text(QStringView text, bool preserveSpace);
    // A string that is part of the text as it stands (br's line feed, a cell's tab).
    void literal(QStringView text);
    void requiredLineBreaks(int count);
    // A line ends here (block boundary, br): a trailing collapsible space goes.
    void lineEnd();
    // An atomic inline (image, input): not a space, so spaces on both sides stay.
    void atom();
    // An inline-block lays out its own lines and is an atom in the line around it.
    void openInlineBlock();
    void closeInlineBlock();

    // Joins the items; after this, slice() gives the text of an element's children.
    void finish();
    QString slice(int begin, int end) const;

private:
    struct Item {
        qsizetype begin = 0; // into m_buffer before finish(), into m_joined after
        qsizetype end = 0;
        int lineBreaks = 0; // > 0: a required line break count, not a string
    };
    struct Line {
        bool atStart = true;
        int pendingSpace = -1; // item whose last character is a collapsible space
    };

    int newItem();

    std::vector<Item> m_items;
    std::vector<Line> m_lines{Line{}};
    QString m_buffer;
    QString m_joined;
    std::vector<int> m_nextText; // first non-empty string item at or after i
    std::vector<int> m_prevText; // last non-empty string item before i
};

} // namespace tickwin::browser
