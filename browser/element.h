#pragma once
// One element of a parsed page: its tag, attributes, innerText and, for form controls, the
// value and checkedness the user (or the program) gave it.

#include <QString>
#include <optional>
#include <vector>

struct GumboInternalNode;

namespace tickwin::browser {

class Document;
class Form;

class Element {
public:
    // Upper case for HTML elements ("TD"), as the DOM gives it.
    QString tagName() const;
    // A null text when the attribute is absent; names match without regard to case.
    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;

    // The innerText of the element as rendered with the default style sheet. Never nullopt
    // here: the optional is kept for callers that treat an unreadable text apart.
    std::optional<QString> innerText() const;
    // All text below the element, as written (script and style contents included).
    QString textContent() const;

    // The current value of a form control: input (its value, or "on" for a checkbox or radio
    // without one), textarea, select (the value of its selected option). Other elements give
    // their value attribute.
    QString value() const;
    // Sets the value of input and textarea; on a select, selects the first option with that
    // value (none when no option has it). Other elements are left as they are.
    void setValue(const QString& value);

    // Checkedness of a checkbox or radio button; checking a radio unchecks its group.
    bool checked() const;
    void setChecked(bool checked);
    // A control that takes no part in its form: its own disabled attribute, or a disabled
    // fieldset around it (outside that fieldset's first legend); an option in a disabled optgroup.
    bool disabled() const;
    // The options of a select that count as selected, in tree order: a single-choice select
    // shows at most one, and its first usable option when none is marked.
    std::vector<Element*> selectedOptions() const;
    // The type of an input in lower case ("text" when missing); empty for other elements.
    QString inputType() const;

    Element* parent() const;
    Document* document() const { return m_document; }
    // The form that owns this control, nullptr for none.
    Form* form() const;

private:
    friend class Document;
    friend class ElementIndex;
    friend class TextRenderer;
    friend class FormOwnership;

    bool is(int gumboTag) const; // an HTML element with that tag
    Element* ownerSelect() const;
    std::vector<Element*> options() const;
    QString optionValue() const;

    Document* m_document = nullptr;
    const GumboInternalNode* m_node = nullptr;
    int m_index = 0;
    int m_parent = -1;
    int m_end = 0;       // one past the last descendant, in document order
    int m_form = -1;     // index of the form that owns this control, -1 for none
    int m_textBegin = 0; // this element's text in the document's text buffer
    int m_textEnd = 0;
    int m_renderBegin = 0; // this element's children in the rendered item sequence
    int m_renderEnd = 0;
    bool m_rendered = false;
    bool m_inDisabledFieldset = false;
    std::optional<QString> m_value;
    std::optional<bool> m_checked;
    std::optional<bool> m_selected;
};

} // namespace tickwin::browser
