#pragma once
// One form of a page and the controls it owns (by ancestry, by the form attribute, or by the
// parser's form pointer for controls that ended up outside the form element in a table).

#include <vector>

namespace tickwin::browser {

class Document;
class Element;

class Form {
public:
    Element* element() const;
    int index() const { return m_index; }
    Document* document() const { return m_document; }
    // The listed elements this form owns, in tree order.
    const std::vector<Element*>& controls() const { return m_controls; }

    // Submits the form in the instance showing the page (no submitter button); false when the
    // page is not shown in an instance or the form gives nothing to submit.
    bool submit();

private:
    friend class FormOwnership;
    Document* m_document = nullptr;
    int m_index = 0;
    int m_element = 0;
    std::vector<Element*> m_controls;
};

} // namespace tickwin::browser
