#include "browser/document.h"

#include "browser/charset.h"
#include "browser/display.h"
#include "browser/parse_arena.h"
#include "browser/rendered_text.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <gumbo.h>
#include <initializer_list>
#include <limits>

namespace tickwin::browser {

using namespace Qt::StringLiterals;

struct ParsedTree {
    ParseArena arena;  // declared first: it must outlive nothing but the members below
    QByteArray source; // the output points into it
    GumboOutput* output = nullptr;
};

namespace {

bool IsHtml(const GumboNode* node, GumboTag tag) {
    return (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) &&
           node->v.element.tag == tag && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

const GumboVector* ChildrenOf(const GumboNode* node) {
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
        return &node->v.element.children;
    default:
        return nullptr; // text, comments, and template contents (not part of the document)
    }
}

const GumboNode* Child(const GumboVector& children, unsigned i) {
    return static_cast<const GumboNode*>(children.data[i]);
}

bool IsHtmlOneOf(const GumboNode* node, std::initializer_list<GumboTag> tags) {
    return node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           std::find(tags.begin(), tags.end(), node->v.element.tag) != tags.end();
}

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

class DocumentBuilder {
public:
    explicit DocumentBuilder(Document& document) : m_document(document) {}

    void build(const GumboOutput* output) {
        m_document.m_rendered = std::make_unique<RenderedText>();
        Frame root;
        root.node = output->document;
        m_stack.push_back(root);
        while (!m_stack.empty()) {
            Frame& frame = m_stack.back();
            const GumboVector* children = frame.skipChildren ? nullptr : ChildrenOf(frame.node);
            if (!children || frame.next >= children->length) {
                close(frame);
                m_stack.pop_back();
                continue;
            }
            const GumboNode* child = Child(*children, frame.next++);
            switch (child->type) {
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                open(child);
                break;
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
            case GUMBO_NODE_CDATA:
                text(frame, child);
                break;
            case GUMBO_NODE_COMMENT:
                m_skipped.push_back({qsizetype(child->v.text.start_pos.offset),
                                     qsizetype(child->v.text.start_pos.offset +
                                               child->v.text.original_text.length)});
                break;
            default:
                break;
            }
        }
        m_document.m_rendered->finish();
        collectBody();
        assignFormOwners(output);
        collectControls();
        settleRadioGroups();
    }

private:
    struct Frame {
        const GumboNode* node = nullptr;
        unsigned next = 0;
        int element = -1;
        bool skipChildren = false;
        Display display{DisplayKind::Block, 0, false, ChildBoxes::All};
        bool rendered = true;
        bool childrenRendered = true;
        bool preserveSpace = false;
        const GumboNode* firstSummary = nullptr; // closed details: the one child shown
        const GumboNode* lastCell = nullptr;     // rows: the cell that gets no tab
        int form = -1;                           // nearest form element around
        bool disabledInside = false;             // a disabled fieldset covers the children
        const GumboNode* exemptLegend = nullptr; // except this first legend child
        bool legendDisabled = false;
    };

    static bool Allows(const Frame& frame, const GumboNode* child) {
        switch (frame.display.children) {
        case ChildBoxes::All:
            return true;
        case ChildBoxes::Nothing:
            return false;
        case ChildBoxes::OptionsOnly:
            return IsHtml(child, GUMBO_TAG_OPTION) || IsHtml(child, GUMBO_TAG_OPTGROUP);
        case ChildBoxes::FirstSummaryOnly:
            return child == frame.firstSummary;
        }
        return false;
    }

    static const GumboNode* FirstChild(const GumboNode* node, GumboTag tag) {
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            if (IsHtml(Child(children, i), tag))
                return Child(children, i);
        return nullptr;
    }

    static const GumboNode* LastOfKind(const GumboNode* node, DisplayKind kind) {
        const GumboVector& children = node->v.element.children;
        for (unsigned i = children.length; i-- > 0;) {
            const GumboNode* child = Child(children, i);
            if (child->type == GUMBO_NODE_ELEMENT && DefaultDisplay(child->v.element).kind == kind)
                return child;
        }
        return nullptr;
    }

    // The table's last row box: rows may sit in row groups.
    static const GumboNode* LastRow(const GumboNode* table) {
        const GumboVector& children = table->v.element.children;
        for (unsigned i = children.length; i-- > 0;) {
            const GumboNode* child = Child(children, i);
            if (child->type != GUMBO_NODE_ELEMENT)
                continue;
            const DisplayKind kind = DefaultDisplay(child->v.element).kind;
            if (kind == DisplayKind::TableRow)
                return child;
            if (kind == DisplayKind::TableRowGroup)
                if (const GumboNode* row = LastOfKind(child, DisplayKind::TableRow))
                    return row;
        }
        return nullptr;
    }

    void open(const GumboNode* node) {
        const Frame parent = m_stack.back(); // a copy: the stack grows below
        const GumboElement& gumbo = node->v.element;
        const int index = int(m_document.m_elements.size());
        Element& element = m_document.m_elements.emplace_back();
        element.m_document = &m_document;
        element.m_node = node;
        element.m_index = index;
        element.m_parent = parent.element;
        element.m_textBegin = int(m_document.m_text.size());
        const bool inDisabledFieldset =
            node == parent.exemptLegend ? parent.legendDisabled : parent.disabledInside;
        element.m_inDisabledFieldset = inDisabledFieldset;

        Frame frame;
        frame.node = node;
        frame.element = index;
        frame.skipChildren = node->type == GUMBO_NODE_TEMPLATE;
        frame.display = DefaultDisplay(gumbo);
        frame.rendered = parent.childrenRendered && Allows(parent, node) &&
                         frame.display.kind != DisplayKind::None;
        frame.childrenRendered = frame.rendered && frame.display.children != ChildBoxes::Nothing;
        frame.preserveSpace = parent.preserveSpace || frame.display.preserveSpace;
        frame.form = parent.form;
        frame.disabledInside = inDisabledFieldset;
        if (frame.display.children == ChildBoxes::FirstSummaryOnly)
            frame.firstSummary = FirstChild(node, GUMBO_TAG_SUMMARY);
        if (IsHtml(node, GUMBO_TAG_FIELDSET) &&
            gumbo_get_attribute(&gumbo.attributes, "disabled")) {
            frame.disabledInside = true;
            frame.exemptLegend = FirstChild(node, GUMBO_TAG_LEGEND);
            frame.legendDisabled = inDisabledFieldset;
        }

        if (frame.rendered)
            openBox(frame);
        element.m_rendered = frame.rendered;
        element.m_renderBegin = m_document.m_rendered->mark();

        noteForForms(node, index, parent, frame);
        if (HasRawText(node) && gumbo.original_tag.length > 0) {
            const qsizetype end = gumbo.original_end_tag.length > 0
                                      ? qsizetype(gumbo.end_pos.offset)
                                      : std::numeric_limits<qsizetype>::max();
            m_skipped.push_back({qsizetype(gumbo.start_pos.offset), end});
        }
        m_stack.push_back(frame);
    }

    void openBox(Frame& frame) {
        RenderedText& out = *m_document.m_rendered;
        switch (frame.display.kind) {
        case DisplayKind::Table:
            m_lastRows.push_back(LastRow(frame.node));
            [[fallthrough]];
        case DisplayKind::Block:
            out.lineEnd();
            out.requiredLineBreaks(frame.display.lineBreaks);
            break;
        case DisplayKind::TableRow:
            frame.lastCell = LastOfKind(frame.node, DisplayKind::TableCell);
            out.lineEnd();
            break;
        case DisplayKind::TableRowGroup:
        case DisplayKind::TableCell:
            out.lineEnd();
            break;
        case DisplayKind::InlineBlock:
            out.openInlineBlock();
            break;
        case DisplayKind::Replaced:
            out.atom();
            break;
        case DisplayKind::LineBreak:
            out.lineEnd();
            out.literal(u"\n");
            break;
        case DisplayKind::None:
        case DisplayKind::Inline:
        case DisplayKind::TableColumn:
            break;
        }
    }

    void close(const Frame& frame) {
        if (frame.element < 0)
            return;
        Element& element = m_document.m_elements[size_t(frame.element)];
        element.m_textEnd = int(m_document.m_text.size());
        element.m_renderEnd = m_document.m_rendered->mark();
        element.m_end = int(m_document.m_elements.size());
        if (frame.rendered)
            closeBox(frame);
    }

    void closeBox(const Frame& frame) {
        RenderedText& out = *m_document.m_rendered;
        switch (frame.display.kind) {
        case DisplayKind::Table:
            m_lastRows.pop_back();
            [[fallthrough]];
        case DisplayKind::Block:
            out.lineEnd();
            out.requiredLineBreaks(frame.display.lineBreaks);
            break;
        case DisplayKind::TableRow:
            out.lineEnd();
            if (!m_lastRows.empty() && m_lastRows.back() != frame.node)
                out.literal(u"\n");
            break;
        case DisplayKind::TableCell: {
            out.lineEnd();
            const Frame& row = m_stack[m_stack.size() - 2];
            if (row.display.kind == DisplayKind::TableRow && row.lastCell != frame.node)
                out.literal(u"\t");
            break;
        }
        case DisplayKind::TableRowGroup:
            out.lineEnd();
            break;
        case DisplayKind::InlineBlock:
            out.closeInlineBlock();
            break;
        default:
            break;
        }
    }

    void text(const Frame& frame, const GumboNode* node) {
        QString& all = m_document.m_text;
        const qsizetype at = all.size();
        all.append(QString::fromUtf8(node->v.text.text));
        if (frame.childrenRendered && frame.display.children == ChildBoxes::All)
            m_document.m_rendered->text(QStringView(all).mid(at), frame.preserveSpace);
    }

    void noteForForms(const GumboNode* node, int index, const Frame& parent, Frame& frame) {
        const GumboElement& gumbo = node->v.element;
        if (IsHtml(node, GUMBO_TAG_FORM)) {
            Form form;
            form.m_document = &m_document;
            form.m_index = int(m_document.m_forms.size());
            form.m_element = index;
            frame.form = form.m_index;
            if (gumbo.original_tag.length > 0)
                m_formStarts.push_back({qsizetype(gumbo.start_pos.offset), form.m_index});
            m_document.m_forms.push_back(form);
        }
        if (node->type != GUMBO_NODE_ELEMENT || !IsListedControl(node))
            return;
        m_controls.push_back(index);
        Element& element = m_document.m_elements[size_t(index)];
        if (gumbo_get_attribute(&gumbo.attributes, "form"))
            m_byFormAttribute.push_back(index);
        else if (parent.form >= 0)
            element.m_form = parent.form;
        else if (gumbo.original_tag.length > 0)
            m_outsideForms.push_back({qsizetype(gumbo.start_pos.offset), index});
    }

    void collectBody() {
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
            m_document.m_bodyAll.reserve(size_t(body->m_end - body->m_index - 1));
            for (int i = body->m_index + 1; i < body->m_end; ++i)
                m_document.m_bodyAll.push_back(&elements[size_t(i)]);
        }
    }

    // Offsets of the "</form" end tags in the source, outside comments and raw text.
    std::vector<qsizetype> FormEndTags(const QByteArray& source) {
        std::sort(m_skipped.begin(), m_skipped.end());
        std::vector<qsizetype> ends;
        size_t skip = 0;
        qsizetype at = 0;
        while ((at = source.indexOf("</", at)) >= 0) {
            const qsizetype tag = at;
            at += 2;
            if (source.size() - at < 4 || qstrnicmp(source.constData() + at, "form", 4) != 0)
                continue;
            const char after = at + 4 < source.size() ? source[at + 4] : '>';
            if (!(after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\n' ||
                  after == '\r' || after == '\f'))
                continue;
            while (skip < m_skipped.size() && m_skipped[skip].second <= tag)
                ++skip;
            bool hidden = false;
            for (size_t s = skip; s < m_skipped.size() && m_skipped[s].first <= tag; ++s)
                hidden = hidden || tag < m_skipped[s].second;
            if (!hidden)
                ends.push_back(tag);
        }
        return ends;
    }

    void assignFormOwners(const GumboOutput*) {
        std::vector<Element>& elements = m_document.m_elements;
        if (!m_byFormAttribute.empty()) {
            QHash<QString, int> formById;
            for (const Form& form : m_document.m_forms) {
                const QString id = elements[size_t(form.m_element)].attribute(u"id"_s);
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
                if (form >= 0 && m_document.m_forms[size_t(form)].m_element == first)
                    elements[size_t(index)].m_form = form;
            }
        }
        if (m_outsideForms.empty() || m_formStarts.empty())
            return;
        // A control the parser put outside its form (a form opened inside a table is closed at
        // once) still belongs to the form whose start tag came before it until a </form>.
        const std::vector<qsizetype> ends = FormEndTags(m_document.m_tree->source);
        std::sort(m_formStarts.begin(), m_formStarts.end());
        for (const auto& [offset, index] : m_outsideForms) {
            auto form = std::upper_bound(m_formStarts.begin(), m_formStarts.end(),
                                         std::pair<qsizetype, int>{offset, INT_MAX});
            if (form == m_formStarts.begin())
                continue;
            --form;
            const auto end = std::upper_bound(ends.begin(), ends.end(), form->first);
            if (end == ends.end() || offset < *end)
                elements[size_t(index)].m_form = form->second;
        }
    }

    void collectControls() {
        for (const int index : m_controls) {
            Element& element = m_document.m_elements[size_t(index)];
            if (element.m_form >= 0)
                m_document.m_forms[size_t(element.m_form)].m_controls.push_back(&element);
        }
    }

    // Of the radio buttons of one group marked checked, the parser leaves only the last checked.
    void settleRadioGroups() {
        QHash<QPair<int, QString>, Element*> checkedInGroup;
        for (const int index : m_controls) {
            Element& element = m_document.m_elements[size_t(index)];
            if (element.inputType() != u"radio" || !element.hasAttribute(u"checked"_s))
                continue;
            const QString name = element.attribute(u"name"_s);
            if (name.isEmpty())
                continue;
            Element*& previous = checkedInGroup[{element.m_form, name}];
            if (previous)
                previous->m_checked = false;
            previous = &element;
        }
    }

    Document& m_document;
    std::vector<Frame> m_stack;
    std::vector<const GumboNode*> m_lastRows; // per open table
    std::vector<int> m_controls;
    std::vector<int> m_byFormAttribute;
    std::vector<std::pair<qsizetype, int>> m_outsideForms;  // source offset, element
    std::vector<std::pair<qsizetype, int>> m_formStarts;    // source offset, form
    std::vector<std::pair<qsizetype, qsizetype>> m_skipped; // comments and raw text
};

Document::Document() = default;
Document::~Document() = default;

std::unique_ptr<Document> Document::Parse(const QByteArray& bytes, const QString& charset,
                                          const QUrl& url) {
    std::unique_ptr<Document> document(new Document);
    document->m_url = url;
    document->m_charset = DetectCharset(bytes, charset);
    auto tree = std::make_unique<ParsedTree>();
    tree->source = Decode(bytes, document->m_charset).toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &ParseArena::Allocate;
    options.deallocator = &ParseArena::Deallocate;
    options.userdata = &tree->arena;
    options.max_errors = 0;
    tree->output =
        gumbo_parse_with_options(&options, tree->source.constData(), size_t(tree->source.size()));
    document->m_tree = std::move(tree);
    DocumentBuilder(*document).build(document->m_tree->output);
    return document;
}

std::unique_ptr<Document> Document::ParseText(const QByteArray& bytes, const QString& charset,
                                              const QUrl& url) {
    const QString detected =
        bytes.startsWith("\xEF\xBB\xBF") || CanonicalCharset(charset) == kUtf8 ? kUtf8 : kShiftJis;
    // The line feed after <pre> is eaten by the parser, so a text's own first line feed stays.
    const QString html = u"<html><head></head><body><pre>\n"_s +
                         Decode(bytes, detected).toHtmlEscaped() + u"</pre></body></html>"_s;
    std::unique_ptr<Document> document = Parse(html.toUtf8(), kUtf8, url);
    document->m_charset = detected;
    return document;
}

std::unique_ptr<Document> Document::Empty(const QUrl& url) {
    return Parse(QByteArray(), kUtf8, url);
}

Form* Document::Forms(int index) {
    return index >= 0 && index < int(m_forms.size()) ? &m_forms[size_t(index)] : nullptr;
}

Element* Document::All(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    const QByteArray wanted = name.toUtf8();
    for (Element& element : m_elements) {
        const GumboVector& attributes = element.m_node->v.element.attributes;
        for (const char* key : {"name", "id"}) {
            const GumboAttribute* attribute = gumbo_get_attribute(&attributes, key);
            if (attribute && wanted == attribute->value)
                return &element;
        }
    }
    return nullptr;
}

QString Document::title() const {
    for (const Element& element : m_elements) {
        if (element.is(GUMBO_TAG_TITLE))
            return element.textContent().simplified();
    }
    return {};
}

QUrl Document::baseUrl() const {
    for (const Element& element : m_elements) {
        if (element.is(GUMBO_TAG_BASE) && element.hasAttribute(u"href"_s)) {
            const QUrl base = m_url.resolved(QUrl(element.attribute(u"href"_s).trimmed()));
            return base.isValid() ? base : m_url;
        }
    }
    return m_url;
}

} // namespace tickwin::browser
