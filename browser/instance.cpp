#include "browser/instance.h"

#include "browser/charset.h"
#include "browser/form_submission.h"
#include "browser/markup_limits.h"
#include "browser/page_load.h"
#include "browser/window_registry.h"

#include <QCoreApplication>

namespace tickwin::browser {
namespace {

// A load may be replaced from inside its own finished signal: its transfer stops at once, the
// object goes when the event loop next runs.
void DeleteLater(PageLoad* load) {
    if (load) {
        load->cancel();
        load->disconnect();
        load->deleteLater();
    }
}

} // namespace

Instance* Instance::create(common::Clock clock) {
    auto* instance = new Instance(std::move(clock));
    RegisterWindow(instance);
    return instance;
}

Instance::Instance(common::Clock clock)
    : QObject(QCoreApplication::instance()), m_clock(std::move(clock)),
      m_document(Document::Empty(QUrl(QStringLiteral("about:blank")))),
      m_load(nullptr, &DeleteLater) {
    m_document->setInstance(this);
}

Instance::~Instance() {
    m_load.reset();
    // Quit() has already unregistered a closed window.
    if (!m_closed)
        UnregisterWindow(this);
}

void Instance::navigate(const QString& url) {
    if (m_closed)
        return;
    PageLoadRequest request;
    request.url = QUrl(url);
    startLoad(request);
}

bool Instance::submitForm(int formIndex) {
    if (m_closed)
        return false;
    const Form* form = m_document->forms(formIndex);
    if (!form)
        return false;
    const std::optional<FormSubmission> submission = BuildSubmission(*form);
    if (!submission)
        return false;
    PageLoadRequest request;
    request.method = submission->method;
    request.url = submission->url;
    request.body = submission->body;
    request.contentType = submission->contentType;
    startLoad(request);
    return true;
}

void Instance::startLoad(PageLoadRequest request) {
    request.despiteServerWait = m_despiteServerWait;
    request.malformedWaitSeconds = m_malformedWaitSeconds;
    m_load.reset(new PageLoad(std::move(request), m_clock));
    m_busy = true;
    m_readyState = 1;
    connect(m_load.get(), &PageLoad::finished, this, &Instance::onLoadFinished);
    m_load->start();
}

void Instance::onLoadFinished() {
    // Taken before the reset, which gives up the load it comes from.
    PageResponse response = m_load->response();
    m_load.reset();

    std::unique_ptr<Document> page;
    if (response.ok) {
        const QString charset = CharsetFromContentType(response.contentType);
        // Drops the parameters: "Text/Plain; charset=utf-8" compares as "text/plain".
        const QByteArray type = response.contentType.split(';').first().trimmed().toLower();
        if (type == "text/plain") {
            page = Document::ParseText(response.body, charset, response.url);
        } else if (WithinLimits(MeasureMarkup(response.body))) {
            page = Document::Parse(response.body, charset, response.url);
        } else {
            // Markup over the limits is not parsed and counts as a failed load, though the HTTP
            // status is still kept below.
            response.ok = false;
            response.error = QStringLiteral("page nested too deeply or with too many elements");
        }
    }
    // A failed load still replaces the page, with an empty one at the response's address.
    if (!page)
        page = Document::Empty(response.url);
    page->setInstance(this);
    m_document = std::move(page);
    m_loadFailed = !response.ok;
    m_loadError = response.error;
    m_loadNetworkError = response.networkError;
    if (m_keepSource)
        m_source = response.body;
    m_httpStatus = response.status;
    m_busy = false;
    m_readyState = 4;
    // Comes last, so listeners see the new state complete and may start another load or quit from
    // here.
    emit loadFinished();
}

void Instance::quit() {
    if (m_closed)
        return;
    m_closed = true;
    m_load.reset(); // no cookie of an aborted load may outlive the window
    m_busy = false;
    UnregisterWindow(this);
    emit closed();
    deleteLater();
}

} // namespace tickwin::browser
