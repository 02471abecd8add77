#pragma once
// The document walk's form ownership: the page's forms, the listed controls and the form that
// owns each (its nearest form ancestor, its form attribute, or, for a control the parser moved
// out of its form, the form whose start tag came before it until a "</form>"), the controls a
// disabled fieldset covers, and one checked radio button a group.

#include "browser/form_end_tags.h"

#include <QByteArrayView>
#include <gumbo.h>
#include <utility>
#include <vector>

namespace tickwin::browser {

class Document;
class Element;

class FormOwnership {
public:
    explicit FormOwnership(Document& document);

    void open(const GumboNode* node, Element& element);
    void close();
    // A comment: a "</form" inside it closes nothing.
    void comment(const GumboNode* node);
    // source: the bytes the parser read, which its offsets count.
    void finish(QByteArrayView source);

private:
    struct Scope {
        int form = -1;                           // nearest form element around
        bool disabledInside = false;             // a disabled fieldset covers the children
        const GumboNode* exemptLegend = nullptr; // except this first legend child
        bool legendDisabled = false;
    };

    void ownByFormAttribute();
    void ownAfterStartTags(QByteArrayView source);
    void collectControls();
    void settleRadioGroups();

    Document& m_document;
    std::vector<Scope> m_open; // the document's scope first, innermost last
    std::vector<int> m_controls;
    std::vector<int> m_byFormAttribute;
    std::vector<std::pair<qsizetype, int>> m_outsideForms; // source offset, element
    std::vector<std::pair<qsizetype, int>> m_formStarts;   // source offset, form
    std::vector<SourceRange> m_hidden;                     // comments and raw text
};

} // namespace tickwin::browser
