/*
 * Takes a browser instance through one gateway page load or form submission and turns a failed
 * load into a short message. The settings are read and the CA file handed over by PrepareGateway.
 * LoadPage and SubmitAndWait then report success as a bool, and LoadProblem works out the reason
 * afterwards from the state left in the same instance.
 */
#include "broker/browser_session.h"

#include "browser/document.h"
#include "browser/instance.h"
#include "browser/network.h"
#include "browser/page_wait.h"
#include "common/active_window.h"
#include "common/setting_keys.h"

#include <QNetworkReply>

namespace tickwin::broker {
namespace {

// The cast drops fractions, so 1.9 ms left becomes 1 ms, and an expired deadline gives 0.
std::chrono::milliseconds Remaining(const QDeadlineTimer& deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline.remainingTimeAsDuration());
}

} // namespace

GatewayConfig PrepareGateway(const QString& folder) {
    GatewayConfig config = LoadGatewayConfig(folder);
    browser::SetExtraCaFile(config.caFile);
    return config;
}

browser::Instance* OpenInstance(const BrokerContext& context) {
    // Must be read before create(), so that the window activated again below is the one that was
    // active beforehand.
    const common::WindowHandle active = common::GetActiveWindowHandle();
    browser::Instance* instance = browser::Instance::create(context.clock);
    common::ActivateWindow(active);
    instance->setMalformedWaitSeconds(context.malformedWaitSeconds);
    return instance;
}

bool LoadPage(browser::Instance& instance, const QUrl& address, QDeadlineTimer deadline) {
    instance.navigate(address.toString(QUrl::FullyEncoded));
    // The remaining time is taken after navigate(), so whatever that call used counts against the
    // deadline.
    return browser::PageWait(instance, Remaining(deadline)) && !instance.loadFailed();
}

bool SubmitAndWait(browser::Instance& instance, int formIndex, QDeadlineTimer deadline) {
    if (!instance.submitForm(formIndex))
        return true; // nothing submitted: the page already there stays the one to read
    return browser::PageWait(instance, Remaining(deadline)) && !instance.loadFailed();
}

QString LoadProblem(const browser::Instance* instance, std::chrono::milliseconds pageTimeout) {
    if (!instance)
        return QStringLiteral("the page was closed while it loaded");
    // Comes before the failure checks: an unfinished load is reported as a timeout, with 2500 ms
    // shown as "2.5 s".
    if (instance->busy() || instance->readyState() != 4)
        return QStringLiteral("no answer within %1 (%2 s)")
            .arg(common::keys::PageTimeout.name())
            .arg(double(pageTimeout.count()) / 1000);
    if (!instance->loadFailed())
        return {};
    switch (instance->loadNetworkError()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("connection refused");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("host not found");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("certificate not trusted (%1)").arg(instance->loadError());
    default:
        break;
    }
    // Reached only for network errors not named above; a status below 400 falls through to the
    // instance's own error text.
    if (instance->httpStatus() >= 400)
        return QStringLiteral("HTTP status %1").arg(instance->httpStatus());
    return instance->loadError();
}

qsizetype BodyElementCount(const browser::Instance& instance) {
    const browser::Document* document = instance.document();
    return document ? qsizetype(document->bodyAll().size()) : 0;
}

} // namespace tickwin::broker
