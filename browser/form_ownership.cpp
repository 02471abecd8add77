/*
 * Settles which form owns each listed control, in two stages. During the walk, open() and close()
 * keep a stack of scopes that hand the nearest form and the disabled state down to children, while
 * source offsets are noted for controls outside any form. finish() then resolves form attributes,
 * matches the noted offsets against form start and end tags, fills each form's control list and
 * unchecks surplus radio buttons.
 */
#include "browser/form_ownership.h"

#include "browser/document.h"
#include "browser/gumbo_nodes.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <limits>

namespace tickwin::browser {

using namespace Qt::StringLiterals;

namespace {

bool IsListedControl(const GumboNode* node) {
    return IsHtmlOneOf(node,
                       {GUMBO_TAG_BUTTON, GUMBO_TAG_FIELDSET, GUMBO_TAG_INPUT, GUMBO_TAG_OBJECT,
                        GUMBO_TAG_OUTPUT, GUMBO_TAG_SELECT, GUMBO_TAG_TEXTAREA});
}

// Elements whose content the tokenizer reads as plain text, where "</form" means nothing.
bool HasRawText(const GumboNode* node) {
    return IsHtmlOneOf(node, {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_TEXTAREA,
                              GUMBO_TAG_TITLE, GUMBO_TAG_XMP, GUMBO_TAG_IFRAME, GUMBO_TAG_NOEMBED,
                              GUMBO_TAG_NOFRAMES, GUMBO_TAG_PLAINTEXT});
}

} // namespace

// The first scope stands for the document itself, with no form and nothing disabled, so open()
// finds a parent scope for the root element too.
FormOwnership::FormOwnership(Document& document) : m_document(document) {
    m_open.emplace_back();
}

void FormOwnership::open(const GumboNode* node, Element& element) {
    // This reference holds until the push_back at the end, which may move the scopes.
    const Scope& parent = m_open.back();
    const GumboElement& gumbo = node->v.element;
    // The exempt legend takes the state from outside its fieldset, other children the state inside
    // it.
    const bool inDisabledFieldset =
        node == parent.exemptLegend ? parent.legendDisabled : parent.disabledInside;
    element.m_inDisabledFieldset = inDisabledFieldset;

    Scope scope;
    scope.form = parent.form;
    scope.disabledInside = inDisabledFieldset;
    if (IsHtml(node, GUMBO_TAG_FIELDSET) && gumbo_get_attribute(&gumbo.attributes, "disabled")) {
        scope.disabledInside = true;
        // The legend escapes this fieldset but not an outer one: if that is disabled too,
        // legendDisabled is true and the legend's controls stay disabled.
        scope.exemptLegend = FirstChild(node, GUMBO_TAG_LEGEND);
        scope.legendDisabled = inDisabledFieldset;
    }
    if (IsHtml(node, GUMBO_TAG_FORM)) {
        Form form;
        form.m_document = &m_document;
        form.m_index = int(m_document.m_forms.size());
        form.m_element = element.m_index;
        scope.form = form.m_index;
        // An element the parser made up has no tag in the source, so its offset could not be
        // compared with others.
        if (gumbo.original_tag.length > 0)
            m_formStarts.push_back({qsizetype(gumbo.start_pos.offset), form.m_index});
        m_document.m_forms.push_back(form);
    }
    if (node->type == GUMBO_NODE_ELEMENT && IsListedControl(node)) {
        m_controls.push_back(element.m_index);
        // A form attribute overrides ancestry even when it matches no form: the control then ends
        // up with no owner, as neither fallback below is tried.
        if (gumbo_get_attribute(&gumbo.attributes, "form"))
            m_byFormAttribute.push_back(element.m_index);
        else if (parent.form >= 0)
            element.m_form = parent.form;
        else if (gumbo.original_tag.length > 0)
            m_outsideForms.push_back({qsizetype(gumbo.start_pos.offset), element.m_index});
    }
    // Without an end tag the raw text hides everything up to the end of the source.
    if (HasRawText(node) && gumbo.original_tag.length > 0) {
        const qsizetype end = gumbo.original_end_tag.length > 0
                                  ? qsizetype(gumbo.end_pos.offset)
                                  : std::numeric_limits<qsizetype>::max();
        m_hidden.push_back({qsizetype(gumbo.start_pos.offset), end});
    }
    m_open.push_back(scope);
}

void FormOwnership::close() {
    m_open.pop_back();
}

void FormOwnership::comment(const GumboNode* node) {
    const qsizetype begin = qsizetype(node->v.text.start_pos.offset);
    m_hidden.push_back({begin, begin + qsizetype(node->v.text.original_text.length)});
}

// The order matters: the first two steps set m_form, which the control lists and the radio groups
// are then built from. The element vector must not grow afterwards, as the lists hold pointers
// into it.
void FormOwnership::finish(QByteArrayView source) {
    ownByFormAttribute();
    ownAfterStartTags(source);
    collectControls();
    settleRadioGroups();
}

void FormOwnership::ownByFormAttribute() {
    if (m_byFormAttribute.empty())
        return;
    std::vector<Element>& elements = m_document.m_elements;
    QHash<QString, int> formById;
    for (const Form& form : m_document.m_forms) {
        const QString id = elements[size_t(form.m_element)].attribute(u"id"_s);
        // With duplicate ids the first form in the document wins.
        if (!id.isEmpty() && !formById.contains(id))
            formById.insert(id, form.m_index);
    }
    // An id taken first by another element names that element, not a form.
    QHash<QString, int> firstById;
    for (const Element& element : elements) {
        const QString id = element.attribute(u"id"_s);
        if (!id.isEmpty() && !firstById.contains(id))
            firstById.insert(id, element.m_index);
    }
    for (const int index : m_byFormAttribute) {
        const QString id = elements[size_t(index)].attribute(u"form"_s);
        const int first = firstById.value(id, -1);
        const int form = formById.value(id, -1);
        // With a div of id "a" ahead of a form of id "a", firstById names the div, so a control
        // with form="a" gets no owner.
        if (form >= 0 && m_document.m_forms[size_t(form)].m_element == first)
            elements[size_t(index)].m_form = form;
    }
}

// A control the parser put outside its form (a form opened inside a table is closed at once)
// still belongs to the form whose start tag came before it until a </form>.
void FormOwnership::ownAfterStartTags(QByteArrayView source) {
    if (m_outsideForms.empty() || m_formStarts.empty())
        return;
    // m_hidden is moved away here, so this step can run once per walk.
    const std::vector<qsizetype> ends = FormEndTags(source, std::move(m_hidden));
    std::sort(m_formStarts.begin(), m_formStarts.end());
    for (const auto& [offset, index] : m_outsideForms) {
        // INT_MAX sorts after any form index, so the search passes every start at or before the
        // control's offset; stepping back one gives the nearest preceding form.
        auto form = std::upper_bound(m_formStarts.begin(), m_formStarts.end(),
                                     std::pair<qsizetype, int>{offset, INT_MAX});
        if (form == m_formStarts.begin())
            continue;
        --form;
        // Looks for the first end tag after that start. With a form starting at 100 and ended at
        // 300, a control at 250 is owned and one at 350 is not; with no end tag after the start,
        // the form reaches to the end of the source.
        const auto end = std::upper_bound(ends.begin(), ends.end(), form->first);
        if (end == ends.end() || offset < *end)
            m_document.m_elements[size_t(index)].m_form = form->second;
    }
}

void FormOwnership::collectControls() {
    // m_controls was filled in walk order, which puts each form's list in tree order.
    for (const int index : m_controls) {
        Element& element = m_document.m_elements[size_t(index)];
        if (element.m_form >= 0)
            m_document.m_forms[size_t(element.m_form)].m_controls.push_back(&element);
    }
}

// Of the radio buttons of one group marked checked, the parser leaves only the last checked.
void FormOwnership::settleRadioGroups() {
    // The key is the owning form and the name, so radio buttons without a form share groups under
    // -1.
    QHash<QPair<int, QString>, Element*> checkedInGroup;
    for (const int index : m_controls) {
        Element& element = m_document.m_elements[size_t(index)];
        if (element.inputType() != u"radio" || !element.hasAttribute(u"checked"_s))
            continue;
        const QString name = element.attribute(u"name"_s);
        // A radio button without a name belongs to no group and keeps its mark.
        if (name.isEmpty())
            continue;
        // A new group starts with a null pointer. With A, B and C marked in turn, B unchecks A and
        // C unchecks B, leaving C.
        Element*& previous = checkedInGroup[{element.m_form, name}];
        if (previous)
            previous->m_checked = false;
        previous = &element;
    }
}

} // namespace tickwin::browser
