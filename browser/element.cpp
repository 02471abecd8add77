/*
 * Answers for one element what a page's script could read or set: tag, attributes, text, options
 * and form state. Nothing here writes to the parse tree; setValue and setChecked store overrides
 * beside it, and the getters take an override before the markup's attribute. Texts, parents and
 * forms are kept as positions in the document's shared strings and vectors, so an element is
 * usable only while its document lives.
 */
#include "browser/element.h"

#include "browser/document.h"
#include "browser/rendered_text.h"

#include <gumbo.h>

namespace tickwin::browser {

using namespace Qt::StringLiterals;

namespace {

const GumboElement& Gumbo(const GumboInternalNode* node) {
    return node->v.element;
}

QString UpperTagName(GumboTag tag) {
    return QString::fromLatin1(gumbo_normalized_tagname(tag)).toUpper();
}

// The table is filled at the first call and ends before GUMBO_TAG_UNKNOWN, so a caller must rule
// that tag out first, as tagName does.
const QString& KnownTagName(GumboTag tag) {
    static const std::vector<QString> names = [] {
        std::vector<QString> all;
        for (int t = 0; t < GUMBO_TAG_UNKNOWN; ++t)
            all.push_back(UpperTagName(GumboTag(t)));
        return all;
    }();
    return names[size_t(tag)];
}

QString NormalizeNewlines(QString text) {
    // Pairs go first: replacing the single carriage returns before them would make two line feeds
    // of each pair.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

bool IsSingleLineText(const QString& type) {
    return type == u"text" || type == u"search" || type == u"tel" || type == u"password" ||
           type == u"url" || type == u"email";
}

} // namespace

bool Element::is(int gumboTag) const {
    const GumboElement& element = Gumbo(m_node);
    return element.tag == GumboTag(gumboTag) && element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

QString Element::tagName() const {
    const GumboElement& element = Gumbo(m_node);
    if (element.tag_namespace == GUMBO_NAMESPACE_HTML && element.tag != GUMBO_TAG_UNKNOWN)
        return KnownTagName(element.tag);
    // The piece is a copy, which gumbo cuts down to the bare name: the source text of a tag x-foo
    // with attributes becomes x-foo. The node keeps its own.
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    QString text = QString::fromUtf8(name.data, qsizetype(name.length)).toLower();
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG) {
        // Some SVG names are mixed case, and this lookup knows those: foreignobject becomes
        // foreignObject. For others it gives null, and the lower-case name is used.
        if (const char* svg = gumbo_normalize_svg_tagname(&name))
            return QString::fromLatin1(svg);
        return element.tag != GUMBO_TAG_UNKNOWN
                   ? QString::fromLatin1(gumbo_normalized_tagname(element.tag))
                   : text;
    }
    if (element.tag_namespace == GUMBO_NAMESPACE_MATHML)
        return element.tag != GUMBO_TAG_UNKNOWN
                   ? QString::fromLatin1(gumbo_normalized_tagname(element.tag))
                   : text;
    return text.toUpper();
}

QString Element::attribute(const QString& name) const {
    const GumboAttribute* attribute =
        gumbo_get_attribute(&Gumbo(m_node).attributes, name.toUtf8().constData());
    if (!attribute)
        return QString();
    // Null means the attribute is absent, so one that is present but empty must come back
    // non-null; by this value() tells a checkbox with an empty value from one without.
    const QString value = QString::fromUtf8(attribute->value);
    return value.isNull() ? QString(u""_s) : value;
}

bool Element::hasAttribute(const QString& name) const {
    return gumbo_get_attribute(&Gumbo(m_node).attributes, name.toUtf8().constData()) != nullptr;
}

std::optional<QString> Element::innerText() const {
    if (!m_rendered)
        return textContent(); // what the standard gives for an element that is not rendered
    return m_document->m_rendered->slice(m_renderBegin, m_renderEnd);
}

QString Element::textContent() const {
    return m_document->m_text.mid(m_textBegin, m_textEnd - m_textBegin);
}

Element* Element::parent() const {
    return m_parent >= 0 ? &m_document->m_elements[size_t(m_parent)] : nullptr;
}

Form* Element::form() const {
    return m_form >= 0 ? m_document->forms(m_form) : nullptr;
}

QString Element::inputType() const {
    if (!is(GUMBO_TAG_INPUT))
        return QString();
    const QString type = attribute(QStringLiteral("type")).trimmed().toLower();
    static const QStringList known = {
        u"hidden"_s,   u"text"_s,  u"search"_s, u"tel"_s,      u"url"_s,   u"email"_s,
        u"password"_s, u"date"_s,  u"month"_s,  u"week"_s,     u"time"_s,  u"datetime-local"_s,
        u"number"_s,   u"range"_s, u"color"_s,  u"checkbox"_s, u"radio"_s, u"file"_s,
        u"submit"_s,   u"image"_s, u"reset"_s,  u"button"_s};
    // A missing or unknown type counts as text: " Date " gives date, "foo" gives text.
    return known.contains(type) ? type : u"text"_s;
}

Element* Element::ownerSelect() const {
    Element* up = parent();
    if (up && up->is(GUMBO_TAG_OPTGROUP))
        up = up->parent();
    return up && up->is(GUMBO_TAG_SELECT) ? up : nullptr;
}

std::vector<Element*> Element::options() const {
    std::vector<Element*> found;
    // An element's descendants follow it directly in m_elements and end before m_end. The owner
    // test drops options nested deeper than one optgroup.
    for (int i = m_index + 1; i < m_end; ++i) {
        Element& candidate = m_document->m_elements[size_t(i)];
        if (candidate.is(GUMBO_TAG_OPTION) && candidate.ownerSelect() == this)
            found.push_back(&candidate);
    }
    return found;
}

QString Element::optionValue() const {
    if (hasAttribute(QStringLiteral("value")))
        return attribute(QStringLiteral("value"));
    return textContent().simplified(); // strip and collapse white space
}

std::vector<Element*> Element::selectedOptions() const {
    if (!is(GUMBO_TAG_SELECT))
        return {};
    const std::vector<Element*> all = options();
    std::vector<Element*> chosen;
    // What setValue stored comes before the selected attribute, whether it marks or unmarks the
    // option.
    for (Element* option : all)
        if (option->m_selected.value_or(option->hasAttribute(QStringLiteral("selected"))))
            chosen.push_back(option);
    if (hasAttribute(QStringLiteral("multiple")))
        return chosen;
    if (chosen.size() > 1)
        chosen.erase(chosen.begin(), chosen.end() - 1); // the last one marked wins
    bool sizeOne = true;
    if (hasAttribute(QStringLiteral("size"))) {
        bool ok = false;
        const int size = attribute(QStringLiteral("size")).trimmed().toInt(&ok);
        sizeOne = !ok || size <= 1;
    }
    // With nothing marked, a list of one row falls back to its first enabled option; with size 4
    // it stays without a choice, and so does one whose options are all disabled.
    if (chosen.empty() && sizeOne) {
        for (Element* option : all) {
            if (!option->disabled()) {
                chosen.push_back(option);
                break;
            }
        }
    }
    return chosen;
}

bool Element::disabled() const {
    const bool own = hasAttribute(QStringLiteral("disabled"));
    if (is(GUMBO_TAG_OPTION)) {
        // Only a direct optgroup parent counts. A disabled select does not disable its options, so
        // selectedOptions still finds its default choice.
        const Element* up = parent();
        return own || (up && up->is(GUMBO_TAG_OPTGROUP) && up->hasAttribute(u"disabled"_s));
    }
    if (is(GUMBO_TAG_OPTGROUP))
        return own;
    if (is(GUMBO_TAG_INPUT) || is(GUMBO_TAG_BUTTON) || is(GUMBO_TAG_SELECT) ||
        is(GUMBO_TAG_TEXTAREA) || is(GUMBO_TAG_FIELDSET))
        return own || m_inDisabledFieldset;
    return false;
}

QString Element::value() const {
    if (is(GUMBO_TAG_INPUT)) {
        if (m_value)
            return *m_value;
        const QString type = inputType();
        const QString value = attribute(QStringLiteral("value"));
        // Without a value attribute a box or radio stands for "on"; an empty attribute stays
        // empty.
        if (type == u"checkbox" || type == u"radio")
            return value.isNull() ? u"on"_s : value;
        if (value.isNull())
            return u""_s;
        // Line breaks are dropped, not turned into spaces, so a value of two lines "a" and "b"
        // reads "ab".
        if (IsSingleLineText(type)) {
            QString line = value;
            line.remove(u'\r');
            line.remove(u'\n');
            return line;
        }
        return value;
    }
    if (is(GUMBO_TAG_TEXTAREA))
        return m_value ? *m_value : NormalizeNewlines(textContent());
    if (is(GUMBO_TAG_SELECT)) {
        const std::vector<Element*> chosen = selectedOptions();
        return chosen.empty() ? u""_s : chosen.front()->optionValue();
    }
    if (is(GUMBO_TAG_OPTION))
        return optionValue();
    const QString value = attribute(QStringLiteral("value"));
    return value.isNull() ? u""_s : value;
}

void Element::setValue(const QString& value) {
    if (is(GUMBO_TAG_INPUT)) {
        // Cleaned here the way value() cleans the attribute, since value() returns a stored text
        // as it is.
        QString sanitized = value;
        if (IsSingleLineText(inputType())) {
            sanitized.remove(u'\r');
            sanitized.remove(u'\n');
        }
        m_value = sanitized;
    } else if (is(GUMBO_TAG_TEXTAREA)) {
        m_value = NormalizeNewlines(value);
    } else if (is(GUMBO_TAG_SELECT)) {
        bool found = false;
        for (Element* option : options()) {
            // Only the first match is marked, and the others get an explicit false that outweighs
            // their selected attribute: options 1, 2, 2 set to 2 give false, true, false. Without
            // a match all are false.
            const bool match = !found && option->optionValue() == value;
            option->m_selected = match;
            found = found || match;
        }
    }
}

bool Element::checked() const {
    return m_checked.value_or(hasAttribute(QStringLiteral("checked")));
}

void Element::setChecked(bool checked) {
    m_checked = checked;
    if (!checked || inputType() != u"radio")
        return;
    const QString name = attribute(QStringLiteral("name"));
    if (name.isEmpty())
        return;
    // A radio's group is the radios with the same form and the same name. The others get a stored
    // false, so a checked attribute in the markup cannot bring them back.
    for (Element& other : m_document->m_elements) {
        if (&other != this && other.m_form == m_form && other.inputType() == u"radio" &&
            other.attribute(QStringLiteral("name")) == name)
            other.m_checked = false;
    }
}

} // namespace tickwin::browser
