#include "broker/browser_session.h"

#include "browser/document.h"
#include "browser/instance.h"
#include "browser/network.h"
#include "browser/page_wait.h"
#include "common/settings.h"

namespace tickwin::broker {
namespace {

std::chrono::milliseconds Remaining(const QDeadlineTimer& deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline.remainingTimeAsDuration());
}

} // namespace

GatewayConfig PrepareGateway() {
    GatewayConfig config = LoadGatewayConfig(common::GetWindowsFolder());
    browser::SetExtraCaFile(config.caFile);
    return config;
}

bool LoadPage(browser::Instance& instance, const QUrl& address, QDeadlineTimer deadline) {
    instance.Navigate(address.toString(QUrl::FullyEncoded));
    return browser::PageWait(instance, Remaining(deadline)) && !instance.loadFailed();
}

bool SubmitAndWait(browser::Instance& instance, int formIndex, QDeadlineTimer deadline) {
    if (!instance.SubmitForm(formIndex))
        return true; // nothing submitted: the page already there stays the one to read
    return browser::PageWait(instance, Remaining(deadline)) && !instance.loadFailed();
}

qsizetype BodyElementCount(const browser::Instance& instance) {
    const browser::Document* document = instance.document();
    return document ? qsizetype(document->BodyAll().size()) : 0;
}

} // namespace tickwin::broker
