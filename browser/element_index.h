#pragma once
// The document walk's element index: every element of the tree in document order with its
// parent and the end of its subtree, and the text below each as written (textContent); at the
// end, <body> and the body's element collection.

#include <QStringView>
#include <gumbo.h>
#include <vector>

namespace tickwin::browser {

class Document;
class Element;

class ElementIndex {
public:
    explicit ElementIndex(Document& document) : m_document(document) {}

    // The element of the node, a child of the innermost open one; it stays open until close().
    Element& open(const GumboNode* node);
    // Closes the innermost open element and gives it.
    Element& close();
    // Adds a text node to the document's text and gives what it added.
    QStringView text(const GumboNode* node);
    void finish();

private:
    Document& m_document;
    std::vector<int> m_open; // innermost last
};

} // namespace tickwin::browser
