#pragma once
// The pages elements and doctor read: a browser instance that is always quit, and the body's
// element tags.

#include "broker/browser_session.h"
#include "broker/gateway.h"
#include "broker/quote_walk.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <vector>

namespace tickwin::browser {
class Document;
class Instance;
} // namespace tickwin::browser

namespace tickwin::cli {

// One hidden browser instance, quit when it goes.
class PageWindow {
public:
    PageWindow(const broker::GatewayConfig& config, const broker::BrokerContext& context,
               bool keepSource = false);
    ~PageWindow();
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    // Each sets problem() and gives false when no page came.
    bool load(const QUrl& address);
    // Submits that form; true with the page unchanged when there is no such form.
    bool submit(int formIndex);
    QString problem() const { return m_problem; }
    browser::Instance* instance() const { return m_instance; }
    browser::Document* document() const;

private:
    bool finish(bool waited);

    broker::GatewayConfig m_config;
    QPointer<browser::Instance> m_instance;
    QString m_problem;
};

QStringList BodyTags(const browser::Document& document);

} // namespace tickwin::cli
