#pragma once
// Small questions about the parser's nodes that the parts of the document walk share.

#include <algorithm>
#include <gumbo.h>
#include <initializer_list>

namespace tickwin::browser {

inline bool IsHtml(const GumboNode* node, GumboTag tag) {
    return (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) &&
           node->v.element.tag == tag && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

inline bool IsHtmlOneOf(const GumboNode* node, std::initializer_list<GumboTag> tags) {
    return node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           std::find(tags.begin(), tags.end(), node->v.element.tag) != tags.end();
}

inline const GumboNode* Child(const GumboVector& children, unsigned i) {
    return static_cast<const GumboNode*>(children.data[i]);
}

// The first child element of that tag; nullptr if none.
inline const GumboNode* FirstChild(const GumboNode* node, GumboTag tag) {
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        if (IsHtml(Child(children, i), tag))
            return Child(children, i);
    return nullptr;
}

} // namespace tickwin::browser
