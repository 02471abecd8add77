#pragma once
// What the reader and the login share about driving a browser instance against the gateway.

#include "broker/gateway.h"

#include <QDeadlineTimer>
#include <QUrl>

namespace tickwin::browser {
class Instance;
}

namespace tickwin::broker {

// The gateway settings of this moment, with the browser layer told about the extra CA.
GatewayConfig PrepareGateway();
// Navigate, then wait for the page until the deadline; false when it did not complete in time
// or failed to load.
bool LoadPage(browser::Instance& instance, const QUrl& address, QDeadlineTimer deadline);
// Submit the form with that index, then wait until the deadline; true without a wait when there
// is no such form, false when no page came.
bool SubmitAndWait(browser::Instance& instance, int formIndex, QDeadlineTimer deadline);
// Members of the page body's element collection (0 when there is no page).
qsizetype BodyElementCount(const browser::Instance& instance);
// Why the instance holds no page, in a few words for a user ("connection refused", "no answer
// within PageTimeout (30 s)", "HTTP status 500", ...); empty when its page loaded. A null instance
// was quit meanwhile.
QString LoadProblem(const browser::Instance* instance, std::chrono::milliseconds pageTimeout);

} // namespace tickwin::broker
