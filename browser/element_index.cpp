/*
 * Records the tree as a flat list during a depth-first walk. open() appends an element under the
 * innermost open one, text() appends to one shared buffer, and close() notes how far both have
 * grown, so a subtree and its text are plain index ranges. finish() belongs after the walk, since
 * it keeps pointers into the element vector.
 */
#include "browser/element_index.h"

#include "browser/document.h"

namespace tickwin::browser {

// Use the reference before the next open(): a growing vector may move its elements.
Element& ElementIndex::open(const GumboNode* node) {
    const int index = int(m_document.m_elements.size());
    Element& element = m_document.m_elements.emplace_back();
    element.m_document = &m_document;
    element.m_node = node;
    element.m_index = index;
    element.m_parent = m_open.empty() ? -1 : m_open.back();
    element.m_textBegin = int(m_document.m_text.size());
    m_open.push_back(index);
    return element;
}

Element& ElementIndex::close() {
    Element& element = m_document.m_elements[size_t(m_open.back())];
    m_open.pop_back();
    element.m_textEnd = int(m_document.m_text.size());
    // An element at index 3 with two descendants closes at size 6, so its subtree is [3, 6).
    element.m_end = int(m_document.m_elements.size());
    return element;
}

QStringView ElementIndex::text(const GumboNode* node) {
    QString& all = m_document.m_text;
    const qsizetype at = all.size();
    all.append(QString::fromUtf8(node->v.text.text));
    // The view points into the shared buffer, so the next append may invalidate it.
    return QStringView(all).mid(at);
}

void ElementIndex::finish() {
    std::vector<Element>& elements = m_document.m_elements;
    for (Element& element : elements) {
        const Element* up = element.parent();
        if (up && up->m_parent < 0 && up->is(GUMBO_TAG_HTML) &&
            (element.is(GUMBO_TAG_BODY) || element.is(GUMBO_TAG_FRAMESET))) {
            m_document.m_body = &element;
            break;
        }
    }
    if (Element* body = m_document.m_body) {
        // The body itself is left out: at index 2 with m_end 7 it gives elements 3 to 6, 7 - 2 - 1
        // = 4 of them.
        m_document.m_bodyAll.reserve(size_t(body->m_end - body->m_index - 1));
        for (int i = body->m_index + 1; i < body->m_end; ++i)
            m_document.m_bodyAll.push_back(&elements[size_t(i)]);
    }
}

} // namespace tickwin::browser
