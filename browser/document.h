#pragma once
// A parsed page: the element tree an HTML5 parser builds, the body's element collection in
// document order, the forms, and the innerText of every element computed in one pass.

#include "browser/element.h"
#include "browser/form.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <vector>

namespace tickwin::browser {

class Instance;
class RenderedText;
struct ParsedTree;

class Document {
public:
    // Pure, no network. charset is the Content-Type header's charset (may be empty); the page's
    // own <meta> declaration comes next and code page 932 last.
    static std::unique_ptr<Document> Parse(const QByteArray& bytes, const QString& charset,
                                           const QUrl& url);
    // A text/plain page: shown as preformatted text, as browsers do.
    static std::unique_ptr<Document> ParseText(const QByteArray& bytes, const QString& charset,
                                               const QUrl& url);
    // A page with no elements and no forms, what an instance shows before and after a failed load.
    static std::unique_ptr<Document> Empty(const QUrl& url);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The page's forms in document order, counted from 0; nullptr when there is no such form.
    Form* forms(int index);
    int formCount() const { return int(m_forms.size()); }
    // The first element whose name or id is that text, in document order; nullptr if none.
    Element* all(const QString& name);
    // Every element below <body>, in document order (body itself not included).
    const std::vector<Element*>& bodyAll() const { return m_bodyAll; }
    // <body> (or <frameset>), nullptr when the page has neither.
    Element* body() const { return m_body; }

    QUrl url() const { return m_url; }
    // The text of the first <title>, white space collapsed; empty when there is none.
    QString title() const;
    // The address relative links and form actions are resolved against (<base href>).
    QUrl baseUrl() const;
    // "UTF-8" or "Shift_JIS": what the page was read in, and what its forms send.
    QString charset() const { return m_charset; }

    // The instance showing this page, nullptr for a page parsed on its own.
    Instance* instance() const { return m_instance; }
    void setInstance(Instance* instance) { m_instance = instance; }

private:
    friend class Element;
    friend class DocumentBuilder;
    friend class ElementIndex;
    friend class FormOwnership;
    friend class Form;
    Document();

    QUrl m_url;
    QString m_charset;
    std::unique_ptr<ParsedTree> m_tree;
    std::vector<Element> m_elements; // the whole tree in document order
    std::vector<Element*> m_bodyAll;
    std::vector<Form> m_forms;
    Element* m_body = nullptr;
    QString m_text; // every text node, in document order
    std::unique_ptr<RenderedText> m_rendered;
    Instance* m_instance = nullptr;
};

} // namespace tickwin::browser
