/*
 * Opens one browser instance for a broker context and drives it a page at a time: load fetches an
 * address, submit sends a form of the page, and document gives what the instance then holds. Both
 * ways of getting a page end in finish, which turns a wait that failed or an instance that is gone
 * into the text of problem. The instance sits in a QPointer because it can be deleted during a
 * wait, so it is tested again afterwards.
 */
#include "cli_pages.h"

#include "broker/browser_session.h"
#include "browser/document.h"
#include "browser/element.h"
#include "browser/instance.h"

#include <QCoreApplication>

namespace tickwin::cli {

PageWindow::PageWindow(const broker::GatewayConfig& config, const broker::BrokerContext& context,
                       bool keepSource)
    : m_config(config), m_instance(broker::OpenInstance(context)) {
    m_instance->setKeepSource(keepSource);
}

PageWindow::~PageWindow() {
    if (m_instance) {
        m_instance->quit();
        // Carries out a deferred delete of the instance now, as no event loop may run again to do
        // it.
        QCoreApplication::sendPostedEvents(m_instance, QEvent::DeferredDelete);
    }
}

bool PageWindow::load(const QUrl& address) {
    if (address.isEmpty()) {
        m_problem = broker::BadHostProblem(m_config.host);
        return false;
    }
    return finish(broker::LoadPage(*m_instance, address, QDeadlineTimer(m_config.pageTimeout)));
}

bool PageWindow::submit(int formIndex) {
    return m_instance && finish(broker::SubmitAndWait(*m_instance, formIndex,
                                                      QDeadlineTimer(m_config.pageTimeout)));
}

bool PageWindow::finish(bool waited) {
    if (waited && m_instance)
        return true;
    m_problem = broker::LoadProblem(m_instance, m_config.pageTimeout);
    return false;
}

browser::Document* PageWindow::document() const {
    return m_instance ? m_instance->document() : nullptr;
}

QStringList BodyTags(const browser::Document& document) {
    QStringList tags;
    for (const browser::Element* element : document.bodyAll())
        tags << element->tagName();
    return tags;
}

} // namespace tickwin::cli
