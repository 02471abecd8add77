/*
 * Turns a page's bytes into a document that answers lookups without parsing again. Parse settles
 * the encoding, hands the text to gumbo and lets DocumentBuilder walk the tree once, filling the
 * elements, texts and forms that the other methods search. ParseText and Empty go through Parse
 * too. The elements keep pointing at gumbo's nodes, so the tree stays with the document.
 */
#include "browser/document.h"

#include "browser/charset.h"
#include "browser/element_index.h"
#include "browser/form_ownership.h"
#include "browser/gumbo_nodes.h"
#include "browser/parse_arena.h"
#include "browser/rendered_text.h"
#include "browser/text_renderer.h"

#include <gumbo.h>

namespace tickwin::browser {

using namespace Qt::StringLiterals;

struct ParsedTree {
    ParseArena arena;  // declared first: it must outlive nothing but the members below
    QByteArray source; // the output points into it
    GumboOutput* output = nullptr;
};

namespace {

// A nullptr makes the walk treat the node as a leaf: a template is opened and closed like an
// element, but nothing inside it is visited.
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

} // namespace

// One walk over the parse tree in document order that hands each node to the three parts that
// make the document: the element index, the rendered text and form ownership.
class DocumentBuilder {
public:
    explicit DocumentBuilder(Document& document) : m_document(document) {}

    void build(const ParsedTree& tree) {
        m_document.m_rendered = std::make_unique<RenderedText>();
        ElementIndex index(m_document);
        TextRenderer rendered(*m_document.m_rendered);
        FormOwnership forms(m_document);
        // The open nodes are kept on a stack of our own, so deeply nested markup cannot exhaust
        // the call stack during this walk.
        std::vector<Step> steps{{tree.output->document}};
        while (true) {
            Step& step = steps.back();
            const GumboVector* children = ChildrenOf(step.node);
            if (!children || step.next >= children->length) {
                // Only the document node was never opened, so the loop ends before a close is sent
                // for it; each other step popped here closes the element its push opened.
                steps.pop_back();
                if (steps.empty())
                    break;
                Element& element = index.close();
                rendered.close(element);
                forms.close();
                continue;
            }
            // The position moves on before the push below, which may reallocate steps and leave
            // step dangling.
            const GumboNode* child = Child(*children, step.next++);
            switch (child->type) {
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE: {
                Element& element = index.open(child);
                rendered.open(child, element);
                forms.open(child, element);
                steps.push_back({child});
                break;
            }
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
            case GUMBO_NODE_CDATA:
                rendered.text(index.text(child));
                break;
            case GUMBO_NODE_COMMENT:
                forms.comment(child);
                break;
            default:
                break;
            }
        }
        rendered.finish();
        index.finish();
        forms.finish(tree.source);
    }

private:
    struct Step {
        const GumboNode* node = nullptr;
        unsigned next = 0; // the child to visit next
    };

    Document& m_document;
};

Document::Document() = default;
Document::~Document() = default;

std::unique_ptr<Document> Document::Parse(const QByteArray& bytes, const QString& charset,
                                          const QUrl& url) {
    std::unique_ptr<Document> document(new Document);
    document->m_url = url;
    document->m_charset = DetectCharset(bytes, charset);
    auto tree = std::make_unique<ParsedTree>();
    // gumbo reads only UTF-8. The text is put in its final place before parsing, as a buffer
    // replaced later would leave the nodes' pointers dangling.
    tree->source = Decode(bytes, document->m_charset).toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &ParseArena::Allocate;
    options.deallocator = &ParseArena::Deallocate;
    options.userdata = &tree->arena;
    options.max_errors = 0;
    tree->output =
        gumbo_parse_with_options(&options, tree->source.constData(), size_t(tree->source.size()));
    document->m_tree = std::move(tree);
    DocumentBuilder(*document).build(*document->m_tree);
    return document;
}

std::unique_ptr<Document> Document::ParseText(const QByteArray& bytes, const QString& charset,
                                              const QUrl& url) {
    // No meta tag is looked for in plain text: a byte order mark or a UTF-8 header gives UTF-8,
    // and everything else, an empty header included, gives Shift_JIS.
    const QString detected =
        bytes.startsWith("\xEF\xBB\xBF") || CanonicalCharset(charset) == kUtf8 ? kUtf8 : kShiftJis;
    // The line feed after <pre> is eaten by the parser, so a text's own first line feed stays.
    const QString html = u"<html><head></head><body><pre>\n"_s +
                         Decode(bytes, detected).toHtmlEscaped() + u"</pre></body></html>"_s;
    // The page built here is UTF-8 whatever the bytes were, so Parse is told that and the detected
    // name is put back afterwards.
    std::unique_ptr<Document> document = Parse(html.toUtf8(), kUtf8, url);
    document->m_charset = detected;
    return document;
}

std::unique_ptr<Document> Document::Empty(const QUrl& url) {
    return Parse(QByteArray(), kUtf8, url);
}

Form* Document::forms(int index) {
    return index >= 0 && index < int(m_forms.size()) ? &m_forms[size_t(index)] : nullptr;
}

Element* Document::all(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    const QByteArray wanted = name.toUtf8();
    // Document order decides before the attribute does: an earlier element with the id wins over a
    // later one with the name. The comparison of values is case-sensitive.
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
    // The namespace test in is() passes over a title inside an SVG image.
    for (const Element& element : m_elements) {
        if (element.is(GUMBO_TAG_TITLE))
            return element.textContent().simplified();
    }
    return {};
}

QUrl Document::baseUrl() const {
    // The first base with an href decides. A relative href is resolved against the page's own
    // address, so "img/" on a page in /a/ gives /a/img/; a result that is not valid leaves the
    // page's address.
    for (const Element& element : m_elements) {
        if (element.is(GUMBO_TAG_BASE) && element.hasAttribute(u"href"_s)) {
            const QUrl base = m_url.resolved(QUrl(element.attribute(u"href"_s).trimmed()));
            return base.isValid() ? base : m_url;
        }
    }
    return m_url;
}

} // namespace tickwin::browser
